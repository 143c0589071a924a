/*
 * Keeps the palette editor's working pens and makes each change of them an undo step holding the
 * whole set before and after. Colour choices, resets and loads go through edit, whose push runs
 * redo and so reaches setPens, where the pens are stored and changed is emitted. The selected pen
 * stays outside the history.
 */
#include "ui/documents/palette_document.h"

#include <QUndoCommand>

namespace tarvo {

namespace {

constexpr int kNoMerge = -1;
// Colour choices merge only with choices for the same pen; ids above this name the pen.
constexpr int kColourChoice = 100;

class WorkingPensCommand : public QUndoCommand
{
public:
    WorkingPensCommand(PaletteDocument& document, const QString& text, PaletteDocument::Pens before,
                       PaletteDocument::Pens after, int id)
        : m_document(document), m_before(std::move(before)), m_after(std::move(after)), m_id(id)
    {
        setText(text);
    }
    int id() const override { return m_id; }
    // The stack has already run the newer command's redo, so only its after is taken over; this
    // step's before stays, and one undo goes back past the whole run of choices.
    bool mergeWith(const QUndoCommand* other) override
    {
        m_after = static_cast<const WorkingPensCommand*>(other)->m_after;
        // Back to where the choices began: no step is left.
        setObsolete(m_after == m_before);
        return true;
    }
    // Puts back pens only, leaving the selection where it is.
    void undo() override { m_document.setPens(m_before); }
    void redo() override { m_document.setPens(m_after); }

private:
    PaletteDocument& m_document;
    PaletteDocument::Pens m_before;
    PaletteDocument::Pens m_after;
    int m_id;
};

} // namespace

PaletteDocument::PaletteDocument(QObject* parent) : QObject(parent)
{
    openOver(PenTable());
}

void PaletteDocument::openOver(const PenTable& pens)
{
    // The count includes undone steps, so pens are not replaced while a redo could still bring
    // back others.
    if (m_undo.count() > 0)
        return;
    // Starting from a new PaletteWork also returns the selection to its default.
    PaletteWork work;
    for (int i = 0; i < PenTable::kDrawingPens; ++i)
        work.pens[std::size_t(i)] = pens.pen(i);
    if (work == m_work)
        return;
    m_work = work;
    emit changed();
}

void PaletteDocument::selectPen(int pen)
{
    if (pen < 0 || pen >= PenTable::kDrawingPens || pen == m_work.selected)
        return;
    m_work.selected = pen;
    emit changed();
}

void PaletteDocument::chooseColour(int firmware)
{
    if (firmware < 0 || firmware >= kFirmwareColourCount)
        return;
    Pens after = m_work.pens;
    after[std::size_t(m_work.selected)] =
        Pen{kFirmwareColours[std::size_t(firmware)], std::to_string(firmware)};
    // Pen 3 gives id 103 and pen 4 gives 104, so successive choices for pen 3 merge until another
    // kind of step comes between.
    edit(QStringLiteral("color de la pluma %1").arg(m_work.selected), after,
         kColourChoice + m_work.selected);
}

void PaletteDocument::reset()
{
    edit(QStringLiteral("restablecimiento de las tintas"), pensForInks(PenTable::kInitialInks), kNoMerge);
}

void PaletteDocument::load(const PaletteInks& inks)
{
    edit(QStringLiteral("carga de la paleta"), pensForInks(inks), kNoMerge);
}

void PaletteDocument::edit(const QString& text, const Pens& after, int mergeId)
{
    // Choosing the colour a pen already has leaves no step.
    if (after == m_work.pens)
        return;
    m_undo.push(new WorkingPensCommand(*this, text, m_work.pens, after, mergeId));
}

void PaletteDocument::setPens(const Pens& pens)
{
    if (pens == m_work.pens)
        return;
    m_work.pens = pens;
    emit changed();
}

} // namespace tarvo
