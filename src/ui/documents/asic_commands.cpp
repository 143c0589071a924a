/*
 * Holds the sprite editor's edits as undo steps, each with its before and after values, and
 * applies them through the document's put methods. QUndoStack runs redo as soon as a command is
 * pushed, so the edit itself happens there. Strokes and level drags then fold into the step
 * already on top of the stack.
 */
#include "ui/documents/asic_commands.h"

#include <algorithm>

namespace tarvo {

namespace {
// The channel is used as an index unchecked, so it must be 0, 1 or 2.
QString levelName(int channel)
{
    static const QString names[3] = {QStringLiteral("nivel de rojo"),
                                     QStringLiteral("nivel de verde"),
                                     QStringLiteral("nivel de azul")};
    return names[channel];
}
} // namespace

ChangePixelsCommand::ChangePixelsCommand(AsicDocument* document, const QString& text,
                                         std::vector<AsicPixelChange> changes)
    : QUndoCommand(text), m_document(document), m_changes(std::move(changes))
{
}

void ChangePixelsCommand::undo()
{
    m_document->putPixels(m_changes, false);
}

void ChangePixelsCommand::redo()
{
    m_document->putPixels(m_changes, true);
}

PaintPixelsCommand::PaintPixelsCommand(AsicDocument* document, int stroke, AsicPixelChange change)
    : ChangePixelsCommand(document, QStringLiteral("trazo"), {std::move(change)}), m_stroke(stroke)
{
}

// The stack offers only commands with the same id, which is what makes the cast valid.
bool PaintPixelsCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const PaintPixelsCommand*>(other);
    if (next->m_stroke != m_stroke)
        return false;
    const AsicPixelChange& change = next->m_changes.front();
    // A pixel crossed twice keeps its first before and takes the last after: 3 to 5, then 5 to 7,
    // becomes 3 to 7, so undo brings back 3.
    const auto it = std::find_if(m_changes.begin(), m_changes.end(),
                                 [&](const AsicPixelChange& c) { return c.pixel == change.pixel; });
    if (it == m_changes.end())
        m_changes.push_back(change);
    else
        it->after = change.after;
    return true;
}

ChangePensCommand::ChangePensCommand(AsicDocument* document, const QString& text,
                                     std::vector<AsicPenChange> changes)
    : QUndoCommand(text), m_document(document), m_changes(std::move(changes))
{
}

void ChangePensCommand::undo()
{
    m_document->putPens(m_changes, false);
}

void ChangePensCommand::redo()
{
    m_document->putPens(m_changes, true);
}

SetLevelCommand::SetLevelCommand(AsicDocument* document, int channel, AsicLevel before,
                                 AsicLevel after, int gesture)
    : QUndoCommand(levelName(channel)), m_document(document), m_channel(channel),
      m_before(std::move(before)), m_after(std::move(after)), m_gesture(gesture)
{
}

bool SetLevelCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const SetLevelCommand*>(other);
    // Gesture 0 marks a change that stands alone: it never merges, even with another 0.
    if (m_gesture == 0 || next->m_gesture != m_gesture || next->m_channel != m_channel)
        return false;
    // Only the end value moves on; m_before stays at the level where the drag began.
    m_after = next->m_after;
    // A drag that ends where it began leaves nothing to undo.
    setObsolete(m_after == m_before);
    return true;
}

void SetLevelCommand::undo()
{
    m_document->putLevel(m_channel, m_before);
}

void SetLevelCommand::redo()
{
    m_document->putLevel(m_channel, m_after);
}

} // namespace tarvo
