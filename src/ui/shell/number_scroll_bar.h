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

// A named bar from 0 to max that steps one at a time, page keys included.
NumberScrollBar* numberScrollBar(const QString& name, Qt::Orientation orientation, int max,
                                 const QString& accessible, QWidget* parent, QRect at);

} // namespace tarvo
