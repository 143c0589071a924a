#pragma once
// The sprite bank table: up to 100 numbered sprites sharing one set of inks. It lives for
// the whole run; the bank window shows it and edits it, and is closed and opened again
// around it.

#include "core/bank/sprite_banco.h"
#include "core/sprite/editor_model.h"

#include <array>

namespace tarvo {

struct BankFile;

class SpriteBank
{
public:
    static constexpr int kRecords = 101; // record 0 is never read or saved
    static constexpr int kMaxEntries = 100;

    static bool isEntry(int e) { return e >= 1 && e <= kMaxEntries; }

    const SpriteBanco& record(int i) const { return m_records.at(std::size_t(i)); }
    SpriteBanco& record(int i) { return m_records.at(std::size_t(i)); }

    // How many entries the bank file holds: 0..100.
    int count() const { return m_count; }

    // Puts a file read into records 1..n and takes its count. Every other record, and the
    // rows of a record at and beyond its new height, keep what they held.
    void apply(const BankFile& file);

    // Appends an empty entry named "None"; its rows keep their old texts. False, changing
    // nothing, when the bank is full.
    bool add();

    // Empties entry e and names it "vacio"; it keeps its place and number.
    bool clearEntry(int e);

    // Copies the sprite's rectangle into entry e, each cell as the pen BuscaColor finds
    // for it. Rows at and beyond the sprite's height keep their old texts; the count
    // does not change.
    bool storeSprite(int e, const Sprite& sprite, const PenTable& pens);

    // Takes back the last entry: the count shrinks by one, the record keeps what it holds.
    // False on an empty bank.
    bool dropLast();

    // Moves entry from to place to, the entries between shifting one place to close the
    // gap; both must be entries of the count. Moving it back from to to from undoes it.
    bool moveEntry(int from, int to);

private:
    std::array<SpriteBanco, kRecords> m_records{};
    int m_count = 0;
};

// Brings an entry into the editor: the height field, then the width field (the size rules
// run on both), then each cell from the current colour of its pen, column by column.
// Name and pens stay. Returns false when it stopped early at a field that is no pen or
// at a cell beyond the grid; the cells set before it stay.
bool loadIntoEditor(const SpriteBanco& entry, EditorModel& model);

} // namespace tarvo
