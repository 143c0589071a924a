/*
 * Turns requested screens into lists of changed cells, pushes them as undo steps, and applies them
 * when those steps call back. Whether there is unsaved work is not stored but found by comparing
 * cells with the baseline, so functions that change either take the old answer first and pass it
 * to tellModified.
 */
#include "ui/documents/mapper_document.h"

#include "ui/documents/mapper_commands.h"


namespace tarvo {

namespace {

std::vector<int> cellsOf(const std::vector<CellEdit>& edits)
{
    std::vector<int> cells;
    cells.reserve(edits.size());
    for (const CellEdit& e : edits)
        cells.push_back(e.cell);
    return cells;
}

} // namespace

MapperDocument::MapperDocument(QObject* parent) : QObject(parent) {}

void MapperDocument::reset(const MapScreen& cells, int number)
{
    const bool was = modified();
    // The difference must be taken before m_cells is overwritten, or there would be no changed
    // cells to signal.
    const std::vector<CellEdit> edits = cellEdits(m_cells, cells);
    m_started = true;
    m_undo.clear();
    m_cells = cells;
    m_baseline = cells;
    if (!edits.empty())
        emit cellsChanged(cellsOf(edits));
    setNumber(number);
    tellModified(was);
}

void MapperDocument::placeBlock(int stroke, const std::vector<int>& cells, int block)
{
    // The block is placed in a separate screen just to find the edits; m_cells changes when the
    // push runs redo.
    std::vector<CellEdit> edits = cellEdits(m_cells, withBlockPlaced(m_cells, cells, block));
    if (edits.empty())
        return;
    m_undo.push(new PlaceBlocksCommand(this, stroke, std::move(edits)));
}

void MapperDocument::replace(const QString& text, const MapScreen& cells, int number,
                             const MapScreen& baseline)
{
    std::vector<CellEdit> edits = cellEdits(m_cells, cells);
    // A differing baseline is enough for a step, even with the same cells and number.
    if (edits.empty() && number == m_number && baseline == m_baseline)
        return;
    m_undo.push(new ReplaceScreenCommand(this, text, std::move(edits), {m_number, m_baseline},
                                         {number, baseline}));
}

// Saving moves the baseline without an undo step, so undoing a placing made before the save shows
// the screen as modified again.
void MapperDocument::markSaved()
{
    setBaseline(m_cells);
}

// The member hides the free function of the same name, hence the namespace in the call below.
void MapperDocument::applyEdits(const std::vector<CellEdit>& edits, bool undo)
{
    if (edits.empty())
        return;
    const bool was = modified();
    if (undo)
        revertEdits(m_cells, edits);
    else
        tarvo::applyEdits(m_cells, edits);
    emit cellsChanged(cellsOf(edits));
    tellModified(was);
}

void MapperDocument::setNumber(int number)
{
    if (number == m_number)
        return;
    m_number = number;
    emit numberChanged(number);
}

void MapperDocument::setBaseline(const MapScreen& baseline)
{
    const bool was = modified();
    m_baseline = baseline;
    tellModified(was);
}

// Signals only when the answer flips: a second edit to an already modified screen emits nothing.
void MapperDocument::tellModified(bool before)
{
    if (modified() != before)
        emit modifiedChanged(modified());
}

} // namespace tarvo
