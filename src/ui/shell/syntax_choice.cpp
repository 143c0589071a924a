#include "ui/shell/syntax_choice.h"

#include "ui/shell/controls.h"

#include <QComboBox>

namespace tarvo {

QComboBox* syntaxChoice(const QString& name, const QString& tip, QWidget* parent, QRect labelAt,
                        QRect listAt)
{
    const QString caption = QStringLiteral("Sintaxis");
    label(QStringLiteral("LabelSintaxis"), caption, parent, labelAt);
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(listAt);
    for (const Syntax s : allSyntaxes())
        if (isTextSyntax(s) && s != Syntax::Basic)
            list->addItem(QString::fromLatin1(syntaxName(s).data(), qsizetype(syntaxName(s).size())),
                          int(s));
    list->setToolTip(tip);
    list->setAccessibleName(caption);
    list->setAccessibleDescription(tip);
    return list;
}

Syntax chosenSyntax(const QComboBox* list)
{
    return Syntax(list->currentData().toInt());
}

} // namespace tarvo
