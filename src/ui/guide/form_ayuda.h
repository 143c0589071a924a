#pragma once
// The guide: the pages of docs/guide, compiled into the program, in a browser window.

#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace tarvo {

class FormAyuda : public QWidget
{
    Q_OBJECT
public:
    explicit FormAyuda(QWidget* parent = nullptr);

    // The child window's place and size in the frame.
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 560;
    static constexpr int kLeft = 60;
    static constexpr int kTop = 20;

    // Where the pages are, and the first of them.
    static QString root();
    static QUrl indexPage();

    QTextBrowser* browser() const { return m_browser; }
    void showPage(const QString& name);

private:
    QTextBrowser* m_browser;
};

} // namespace tarvo
