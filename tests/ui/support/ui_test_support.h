#pragma once
// Helpers shared by the window tests: find controls by name, press cells, catch messages.

#include "ui/shell/cell_grid.h"
#include "ui/shell/message_box.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QStyle>
#include <QStringList>
#include <QTest>
#include <QUndoGroup>
#include <QWidget>

class QScrollBar;

namespace tarvo {
class ChooserService;
}

namespace tarvo::test {

// The named child of root, failing the test when it is missing.
template <class T = QWidget> T* child(const QObject* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    if (!found)
        qWarning("no control named %s", qPrintable(name));
    return found;
}

// Presses, holding buttons, at the middle of a cell.
void pressCell(CellGrid* grid, int cell, Qt::MouseButton button = Qt::LeftButton);
// Presses button at a point while buttons are held (both, for a second button pressed).
void pressAt(CellGrid* grid, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons);
// Moves to a cell's middle with buttons held (a move event, not a press).
void moveToCell(CellGrid* grid, int cell, Qt::MouseButtons buttons);
void moveTo(CellGrid* grid, QPoint at, Qt::MouseButtons buttons);
void release(CellGrid* grid, int cell, Qt::MouseButton button = Qt::LeftButton);
// A whole stroke: press on the first cell, move through the rest, release.
void drag(CellGrid* grid, const QList<int>& cells, Qt::MouseButton button = Qt::LeftButton);

// A file's bytes, empty when it cannot be read.
// Where a scroll bar draws one of its parts (an arrow, SC_ScrollBarAddLine / SubLine; the
// thumb, SC_ScrollBarSlider), to press it there as a person would.
QPoint scrollBarPartCentre(QScrollBar* bar, QStyle::SubControl part);

QByteArray readAll(const QString& path);
// Writes bytes to a file, failing the test when it cannot.
void writeAll(const QString& path, const QByteArray& bytes);
// A picture file read by its content, whatever its name says.
QImage readPicture(const QString& path);

// Picks name in folder in the open file chooser and presses "Aceptar"; fails the test
// when no chooser is open.
void acceptInChooser(const ChooserService* chooser, const QString& folder, const QString& name);

// Collects every message box text instead of showing it; answers Yes/No with answer.
class MessageCatcher
{
public:
    explicit MessageCatcher(bool answer = true);
    ~MessageCatcher();
    QStringList texts;
};

// Answers every Guardar / Descartar / Cancelar question with answer, keeping its texts.
class SaveAnswers
{
public:
    explicit SaveAnswers(SaveAnswer answer);
    ~SaveAnswers();
    QStringList texts;
};

// The program's undo keys as the frame gives them, for a window a test shows outside the
// frame: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y on the stack set last.
class UndoKeys
{
public:
    explicit UndoKeys(QWidget* host);
    void actOn(QUndoStack* stack);

private:
    QUndoGroup m_group;
};

} // namespace tarvo::test
