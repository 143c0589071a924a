#pragma once
// The About window: the program's name, what it is for, and when it last changed.

#include <QWidget>

namespace tarvo {

class FormAbout : public QWidget
{
    Q_OBJECT
public:
    explicit FormAbout(QWidget* parent = nullptr);

    static constexpr int kWidth = 312;
    static constexpr int kHeight = 187;
    static constexpr int kLeft = 300;
    static constexpr int kTop = 100;
};

} // namespace tarvo
