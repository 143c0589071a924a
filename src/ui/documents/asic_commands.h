#pragma once
// Undoable edits of the ASIC sprite. Each keeps only the pixels, pens or level it changed;
// their texts read after "Deshacer " and "Rehacer ".

#include "ui/documents/asic_document.h"

#include <QUndoCommand>
#include <vector>

namespace tarvo {

// Pixels taking new pens and colours: a sprite load or the image import.
class ChangePixelsCommand : public QUndoCommand
{
public:
    ChangePixelsCommand(AsicDocument* document, const QString& text,
                        std::vector<AsicPixelChange> changes);
    void undo() override;
    void redo() override;

protected:
    AsicDocument* m_document;
    std::vector<AsicPixelChange> m_changes;
};

// One stroke of the mouse: pixel after pixel, merged into one step while the press lasts.
class PaintPixelsCommand : public ChangePixelsCommand
{
public:
    PaintPixelsCommand(AsicDocument* document, int stroke, AsicPixelChange change);
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    int m_stroke;
};

// Pens taking new levels and colours: a double click on a swatch, or a palette load.
class ChangePensCommand : public QUndoCommand
{
public:
    ChangePensCommand(AsicDocument* document, const QString& text,
                      std::vector<AsicPenChange> changes);
    void undo() override;
    void redo() override;

private:
    AsicDocument* m_document;
    std::vector<AsicPenChange> m_changes;
};

// One level of the colour editor; the changes of one held scroll bar merge.
class SetLevelCommand : public QUndoCommand
{
public:
    SetLevelCommand(AsicDocument* document, int channel, AsicLevel before, AsicLevel after,
                    int gesture);
    int id() const override { return 2; }
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;
    void redo() override;

private:
    AsicDocument* m_document;
    int m_channel;
    AsicLevel m_before;
    AsicLevel m_after;
    int m_gesture;
};

} // namespace tarvo
