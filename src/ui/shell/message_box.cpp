#include "ui/shell/message_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace tarvo {

namespace {
MessageHandler& handler()
{
    static MessageHandler h;
    return h;
}
SaveHandler& saveHandler()
{
    static SaveHandler h;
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

void setSaveHandler(SaveHandler h)
{
    saveHandler() = std::move(h);
}

SaveAnswer askSaveDiscardCancel(QWidget* parent, const QString& text)
{
    if (saveHandler())
        return saveHandler()(text);
    // Tests that answer only messages go on as they did before there was this question.
    if (handler())
        return SaveAnswer::Discard;
    QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QStringLiteral("Guardar"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Descartar"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveAnswer::Save;
    if (box.clickedButton() == discard)
        return SaveAnswer::Discard;
    return SaveAnswer::Cancel;
}

bool mayGoOnAfterAsking(QWidget* parent, const QString& text, const std::function<bool()>& save)
{
    switch (askSaveDiscardCancel(parent, text)) {
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        return false;
    case SaveAnswer::Save:
        break;
    }
    return save();
}

} // namespace tarvo
