/*
 * Carries out the bank's undo steps by writing straight into the document's table and then
 * emitting the document's signals, so views follow undo and redo alike. Pushing a step on the
 * stack runs its redo at once, so a constructor only records what the bank holds before the edit
 * and leaves it unchanged.
 */
#include "ui/documents/bank_commands.h"

#include "ui/documents/bank_document.h"

namespace tarvo {

BankCommand::BankCommand(BankDocument& document, const QString& text) : m_document(document)
{
    setText(text);
}

// BankDocument befriends BankCommand alone, and friendship is not inherited, so the derived steps
// reach the private table through here.
SpriteBank& BankCommand::bank()
{
    return m_document.m_bank;
}

void BankCommand::entriesChanged(int first, int last)
{
    emit m_document.entriesChanged(first, last);
}

void BankCommand::countChanged()
{
    emit m_document.countChanged(m_document.m_bank.count());
}

// The old record is read here, so the step must be built while the entry still holds its former
// contents.
ReplaceEntryCommand::ReplaceEntryCommand(BankDocument& document, const QString& text, int entry,
                                         SpriteBanco after)
    : BankCommand(document, text), m_entry(entry), m_before(document.bank().record(entry)),
      m_after(std::move(after))
{
}

void ReplaceEntryCommand::put(const SpriteBanco& record)
{
    bank().record(m_entry) = record;
    entriesChanged(m_entry, m_entry);
}

void ReplaceEntryCommand::undo()
{
    put(m_before);
}

void ReplaceEntryCommand::redo()
{
    put(m_after);
}

StoreEntryCommand::StoreEntryCommand(BankDocument& document, int entry, SpriteBanco after)
    : ReplaceEntryCommand(document, QStringLiteral("guardado en el banco"), entry, std::move(after))
{
}

ClearEntryCommand::ClearEntryCommand(BankDocument& document, int entry, SpriteBanco after)
    : ReplaceEntryCommand(document, QStringLiteral("borrado de la entrada"), entry, std::move(after))
{
}

// With 5 entries the step is for entry 6, whose record, still outside the count, is kept for undo.
AddEntryCommand::AddEntryCommand(BankDocument& document)
    : BankCommand(document, QStringLiteral("entrada añadida")),
      m_entry(document.bank().count() + 1), m_before(document.bank().record(m_entry))
{
}

void AddEntryCommand::undo()
{
    bank().record(m_entry) = m_before;
    bank().dropLast();
    entriesChanged(m_entry, m_entry);
    countChanged();
}

void AddEntryCommand::redo()
{
    bank().add();
    entriesChanged(m_entry, m_entry);
    countChanged();
}

MoveEntryCommand::MoveEntryCommand(BankDocument& document, int from, int to)
    : BankCommand(document, QStringLiteral("movimiento de la entrada")), m_from(from), m_to(to)
{
}

void MoveEntryCommand::move(int from, int to)
{
    bank().moveEntry(from, to);
    // Moving 5 to 2 also shifts the entries between, so 2 to 5 are signalled whichever way the
    // move goes.
    entriesChanged(std::min(from, to), std::max(from, to));
}

void MoveEntryCommand::undo()
{
    move(m_to, m_from);
}

void MoveEntryCommand::redo()
{
    move(m_from, m_to);
}

} // namespace tarvo
