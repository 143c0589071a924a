#include "ui/shell/message_box.h"

#include <QMessageBox>

namespace tarvo {

namespace {
MessageHandler& handler()
{
    static MessageHandler h;
    return h;
}
const QString kTitle = QStringLiteral("TARVO");
} // namespace

void setMessageHandler(MessageHandler h)
{
    handler() = std::move(h);
}

void showMessage(QWidget* parent, const QString& text)
{
    if (handler()) {
        handler()(text, false);
        return;
    }
    QMessageBox::information(parent, kTitle, text, QMessageBox::Ok);
}

bool askYesNo(QWidget* parent, const QString& text)
{
    if (handler())
        return handler()(text, true);
    return QMessageBox::question(parent, kTitle, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

} // namespace tarvo
