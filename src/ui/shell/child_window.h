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
// takes the content's object name with "Window" appended, and follows its caption. Each
// time it is shown it is brought into the area's view (see fitIntoArea).
QMdiSubWindow* addChildWindow(QMdiArea* area, QWidget* content, ChildBorder border,
                              ChildStart start = ChildStart::Shown);

// Shows the child window that holds content, in front and active.
void showChildWindow(QWidget* content);

// Closes (and so destroys) the child window that holds content: a window's own
// "Salir" or "Cerrar" button.
void closeChildWindow(QWidget* content);

// The subwindow that holds a child's content, or nullptr.
QMdiSubWindow* childWindowOf(const QWidget* content);

// Where a window of size may stand in an area of room, as near as it can to wanted: moved
// left and up until it fits, and never past the top-left corner, so that a window larger
// than the area still shows its top left.
QPoint fittedPosition(QPoint wanted, QSize size, QSize room);

// Moves a normal subwindow into the visible part of its area, where it does not fit; one
// that fits, or an area not shown yet, is left where it is.
void fitIntoArea(QMdiSubWindow* sub);

} // namespace tarvo
