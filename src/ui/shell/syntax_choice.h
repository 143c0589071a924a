#pragma once
// The "Sintaxis" choice of the windows that write data for a toolchain: its caption and a
// list of every syntax that is text (raw bytes are for tarvo-convert), the program's own
// form first and chosen. The syntax goes with each item, so that the list's order is
// only the one place that knows the syntaxes.

#include "core/export/syntax.h"

#include <QRect>
#include <QString>

class QComboBox;
class QWidget;

namespace tarvo {

// The caption "Sintaxis" (named LabelSintaxis) at labelAt and the list at listAt, named name;
// tip says what the syntax is for in this window.
QComboBox* syntaxChoice(const QString& name, const QString& tip, QWidget* parent, QRect labelAt,
                        QRect listAt);

// The syntax chosen in such a list.
Syntax chosenSyntax(const QComboBox* list);

} // namespace tarvo
