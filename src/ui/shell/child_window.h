#pragma once
// Child windows of the frame: how each kind of border maps onto an MDI subwindow.

#include <QMdiSubWindow>

class QMdiArea;

namespace tarvo {

enum class ChildBorder
{
    Sizable,     // normal window with minimise and maximise
    FixedSingle, // fixed size, minimise and maximise buttons too
    FixedTool,   // fixed size, close box only
};

// Whether the new subwindow shows with the area, or stays hidden until shown: a window
// that another one fills before anybody sees it.
enum class ChildStart
{
    Shown,
    Hidden,
};

// Wraps content in a subwindow of area that is destroyed when closed. The subwindow
// takes the content's object name with "Window" appended, and follows its caption.
QMdiSubWindow* addChildWindow(QMdiArea* area, QWidget* content, ChildBorder border,
                              ChildStart start = ChildStart::Shown);

// Shows the child window that holds content, in front and active.
void showChildWindow(QWidget* content);

// Closes (and so destroys) the child window that holds content: a window's own
// "Salir" or "Cerrar" button.
void closeChildWindow(QWidget* content);

// The subwindow that holds a child's content, or nullptr.
QMdiSubWindow* childWindowOf(const QWidget* content);

} // namespace tarvo
