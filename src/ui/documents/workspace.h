#pragma once
// The running program's one model, shared by every window. Windows change the model
// only through these methods and repaint from its signals; no window reaches into
// another window's controls.

#include "core/sprite/editor_model.h"
#include "core/sprite/sprite_change.h"

#include <QObject>
#include <QUndoStack>
#include <functional>
#include <optional>

class QWidget;

namespace tarvo {

class Workspace : public QObject
{
    Q_OBJECT
public:
    explicit Workspace(QObject* parent = nullptr);

    const EditorModel& model() const { return m_model; }
    QUndoStack* undoStack() { return &m_undo; }

    // True while the sprite holds work that its file has not: the history has moved from
    // the last load or save of a sprite file by more than switches of the mode.
    bool unsaved() const;
    // The sprite was loaded from or saved to its file.
    void markSaved();

    // What exactly the left or exactly the right button paints; nothing for any other
    // combination, both buttons included.
    std::optional<Colour> paintColour(Qt::MouseButtons buttons) const;

    // The sprite editor's load: mode 0 and the whole grid.
    void start();

    // Painting colours.
    void setLeftColour(Colour c);
    void setRightColour(Colour c);
    // A press on pen swatch i: exactly the left or the right button picks that colour.
    void pressPen(int pen, Qt::MouseButton button);

    // Size, name and mode: the size rules run in the model.
    void setWidthText(const QString& text);
    void setHeightText(const QString& text);
    void setWidthScroll(int value);
    void setHeightScroll(int value);
    void applyPreset(int width, int height);
    void setName(const QString& name);
    // The mode switch, one undo step; switches in a row are one, and none once back
    // where they began.
    void selectMode(int mode);

    // What a press on the sprite grid does: paint, open the zoom or fill.
    void setTool(SpriteTool tool);
    void toggleBorders();

    // Painting, one stroke per press, wherever the press lands. Each cell that changes
    // colour is one step of the stroke; the whole stroke undoes as one step.
    void beginStroke() { ++m_stroke; }
    void paintCell(int cell, Colour c);
    // The fill tool on cell: its area inside the sprite takes c, as one undo step.
    void fill(int cell, Colour c);

    // Whole-grid edits, each one undo step.
    void copy();
    void paste();
    void cut();
    void clear();
    void mirrorLeftRight();
    void mirrorTopBottom();

    // Applies a grid edit made by edit() as one undo step named text. Loaders use it.
    void editCells(const QString& text, const std::function<void(EditorModel&)>& edit);

    // Applies a change made by edit() to anything a load touches (cells, pens, name,
    // size) as one undo step named text; the step keeps only what edit() changed.
    // Returns false, recording nothing, when edit() returns false or changed nothing.
    // Whatever else edit() sets is dropped.
    bool changeSprite(const QString& text, const std::function<bool(EditorModel&)>& edit);

    // Sets the pens outside the undo history: opening a document (a bank) is no edit
    // of the sprite, and no undo may take its inks back.
    void setPens(const PenTable& pens);

    // For the undo commands: puts one side of a change back and tells every view.
    void applyChange(const SpriteChange& change, ChangeSide side, bool fromHistory);

    // For the undo commands: sets cells without recording. fromHistory is true for an
    // undo or a redo, as opposed to the edit being made.
    void setCells(const std::vector<int>& cells, const std::vector<Colour>& colours,
                  bool fromHistory);
    // For the mode command: the sprite's mode, layout and size as sprite has them.
    void setModeState(const Sprite& sprite);

signals:
    void cellChanged(int cell);
    void cellsChanged();
    // An undo or redo changed cells (views that keep snapshots take the new colours).
    void historyApplied();
    void sizeChanged();
    void modeChanged();
    void nameChanged();
    void pensChanged();
    void coloursChanged();
    void bordersChanged();
    void toolChanged();
    void unsavedChanged(bool unsaved);

private:
    EditorModel m_model;
    QUndoStack m_undo;
    void checkUnsaved();

    int m_stroke = 0;
    bool m_unsaved = false;
};

} // namespace tarvo
