/*
 * Undo steps for the mapper's screen, which hand their cell edits back to MapperDocument to apply
 * or revert. Pushing runs redo, so the document itself changes nothing before the push. The
 * placings of one stroke fold into a single step, while a screen replacement stays a step of its
 * own.
 */
#include "ui/documents/mapper_commands.h"

#include "ui/documents/mapper_document.h"

#include <algorithm>

namespace tarvo {

namespace {
const QString kPlaceText = QStringLiteral("colocación de bloques");
} // namespace

PlaceBlocksCommand::PlaceBlocksCommand(MapperDocument* document, int stroke,
                                       std::vector<CellEdit> edits)
    : QUndoCommand(kPlaceText), m_document(document), m_stroke(stroke),
      m_edits(std::move(edits))
{
}

// QUndoStack offers only commands with the same id, which makes the cast valid;
// ReplaceScreenCommand keeps the default -1, which does not merge.
bool PlaceBlocksCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const PlaceBlocksCommand*>(other);
    if (next->m_stroke != m_stroke)
        return false;
    // Keeps the first before and takes the latest after: a cell going 0 to 3, then 3 to 5, becomes
    // 0 to 5, and undo gives 0.
    for (const CellEdit& e : next->m_edits) {
        const auto same = std::find_if(m_edits.begin(), m_edits.end(),
                                       [&](const CellEdit& mine) { return mine.cell == e.cell; });
        if (same == m_edits.end())
            m_edits.push_back(e);
        else
            same->after = e.after;
    }
    return true;
}

void PlaceBlocksCommand::undo()
{
    m_document->applyEdits(m_edits, true);
}

void PlaceBlocksCommand::redo()
{
    m_document->applyEdits(m_edits, false);
}

ReplaceScreenCommand::ReplaceScreenCommand(MapperDocument* document, const QString& text,
                                           std::vector<CellEdit> edits, Side before, Side after)
    : QUndoCommand(text), m_document(document), m_edits(std::move(edits)),
      m_before(std::move(before)), m_after(std::move(after))
{
}

// The edits may be empty when only the number or baseline differed; applyEdits then returns at
// once and the setters do the rest.
void ReplaceScreenCommand::undo()
{
    m_document->applyEdits(m_edits, true);
    m_document->setBaseline(m_before.baseline);
    m_document->setNumber(m_before.number);
}

void ReplaceScreenCommand::redo()
{
    m_document->applyEdits(m_edits, false);
    m_document->setBaseline(m_after.baseline);
    m_document->setNumber(m_after.number);
}

} // namespace tarvo
