#include "ui/documents/bank_document.h"

#include "ui/documents/bank_commands.h"

#include <functional>
#include <optional>
#include <utility>

namespace tarvo {

namespace {
// What entry becomes under one of the bank's own rules, which work on the record in
// place; the record is left as it was, for the step to make the change. Nothing when
// the rule would change nothing.
std::optional<SpriteBanco> outcome(SpriteBank& bank, int entry, const std::function<void()>& rule)
{
    if (!SpriteBank::isEntry(entry))
        return std::nullopt;
    SpriteBanco& record = bank.record(entry);
    const SpriteBanco before = record;
    rule();
    SpriteBanco after = std::exchange(record, before);
    if (after == before)
        return std::nullopt;
    return after;
}
} // namespace

BankDocument::BankDocument(QObject* parent) : QObject(parent)
{
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

void BankDocument::load(const BankFile& file, const QString& path)
{
    // Reading a file is no edit of this bank: the old history means nothing for the new one.
    m_undo.clear();
    m_bank.apply(file);
    m_path = path;
    m_loaded = true;
    emit reset();
}

void BankDocument::saved(const QString& path)
{
    m_path = path;
    m_undo.setClean();
}

bool BankDocument::store(int entry, const Sprite& sprite, const PenTable& pens)
{
    auto after = outcome(m_bank, entry, [&] { m_bank.storeSprite(entry, sprite, pens); });
    if (!after)
        return false;
    m_undo.push(new StoreEntryCommand(*this, entry, std::move(*after)));
    return true;
}

bool BankDocument::clear(int entry)
{
    auto after = outcome(m_bank, entry, [&] { m_bank.clearEntry(entry); });
    if (!after)
        return false;
    m_undo.push(new ClearEntryCommand(*this, entry, std::move(*after)));
    return true;
}

bool BankDocument::add()
{
    if (m_bank.count() >= SpriteBank::kMaxEntries)
        return false;
    m_undo.push(new AddEntryCommand(*this));
    return true;
}

bool BankDocument::move(int from, int to)
{
    const int count = m_bank.count();
    if (from == to || from < 1 || to < 1 || from > count || to > count)
        return false;
    m_undo.push(new MoveEntryCommand(*this, from, to));
    return true;
}

} // namespace tarvo
