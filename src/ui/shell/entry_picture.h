#pragma once
// One of the bank window's entry pictures: a picture that keeps its drawing and reports
// clicks and double clicks. From the keyboard, Space picks it and Enter also opens it.
// It shows exactly its drawing, focused or not: colours are judged on it, so whoever
// places it shows the focus around it (see focusChanged).

#include "ui/shell/picture_box.h"

namespace tarvo {

class EntryPicture : public PictureBox
{
    Q_OBJECT
public:
    // The drawing takes its size at once, so that a picture drawn before the window is
    // first shown keeps what was drawn.
    explicit EntryPicture(QSize size, QWidget* parent = nullptr);

signals:
    void clicked();
    void doubleClicked();
    void focusChanged(bool focused);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace tarvo
