#pragma once
// The palette editor's working pens as a document: the 16 pens being chosen until they are
// applied, the selected one, and the history of the choices. It lives as long as the
// frame, so closing the palette window loses neither the pens nor their undo.

#include "core/palette/palette_file.h"
#include "core/sprite/editor_model.h"

#include <QObject>
#include <QUndoStack>

namespace tarvo {

class PaletteDocument : public QObject
{
    Q_OBJECT
public:
    using Pens = std::array<Pen, PenTable::kDrawingPens>;

    explicit PaletteDocument(QObject* parent = nullptr);

    const PaletteWork& work() const { return m_work; }
    const Pens& pens() const { return m_work.pens; }
    QUndoStack* undoStack() { return &m_undo; }

    // The window opening over the sprite's pens: with no history the working pens become a
    // copy of them, selection on pen 0, outside the history; pens the person chose are kept.
    void openOver(const PenTable& pens);

    // Moving the selection is no edit.
    void selectPen(int pen);
    // Each edit is one undo step, none when it would change nothing. Colours chosen in a
    // row for the same pen are one step.
    void chooseColour(int firmware);
    void reset();
    void load(const PaletteInks& inks);

    // For the undo steps: the working pens as they stand on one side of a step.
    void setPens(const Pens& pens);

signals:
    void changed();

private:
    void edit(const QString& text, const Pens& after, int mergeId);

    PaletteWork m_work;
    QUndoStack m_undo;
};

} // namespace tarvo
