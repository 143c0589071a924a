#pragma once
// A scroll bar that chooses a number. Qt inverts a horizontal bar's controls so that the
// wheel runs the right way, which also makes Right step it down; here Right steps up and
// Left down (mirrored for right-to-left layouts), as a number field would.

#include <QScrollBar>

namespace tarvo {

class NumberScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    NumberScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tarvo
