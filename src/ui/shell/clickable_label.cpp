/*
 * Turns mouse and key events on a label into signals. A mouse press emits pressed at once, while
 * clicked waits for the release.
 */
#include "ui/shell/clickable_label.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tarvo {

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button(), event->buttons());
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the label cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt sends the second press here instead of to mousePressEvent, so it emits no pressed.
    emit doubleClicked();
}

// Keyboard users reach a focusable label with Tab and press it with Space or Enter.
void ClickableLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        emit pressed(Qt::LeftButton, Qt::LeftButton);
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

} // namespace tarvo
