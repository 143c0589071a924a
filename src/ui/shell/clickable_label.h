#pragma once
// A label that reports mouse presses with their buttons, clicks and double clicks:
// swatches, size presets and link-like captions.

#include <QLabel>

namespace tarvo {

class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickableLabel(const QString& text = {}, QWidget* parent = nullptr);

signals:
    // button is the one pressed; buttons all those held at that moment.
    void pressed(Qt::MouseButton button, Qt::MouseButtons buttons);
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tarvo
