#pragma once
// The bank's undo steps. Each keeps only what its own edit changed: the one record it
// replaced, or the order it moved, never a copy of the whole bank.

#include "core/bank/sprite_banco.h"

#include <QUndoCommand>
#include <algorithm>

namespace tarvo {

class BankDocument;
class SpriteBank;

class BankCommand : public QUndoCommand
{
protected:
    BankCommand(BankDocument& document, const QString& text);
    SpriteBank& bank();
    void entriesChanged(int first, int last);
    void countChanged();

private:
    BankDocument& m_document;
};

// One record takes other contents, keeping its place and the count: "Traer", "Borrar".
class ReplaceEntryCommand : public BankCommand
{
public:
    ReplaceEntryCommand(BankDocument& document, const QString& text, int entry,
                        SpriteBanco after);
    void undo() override;
    void redo() override;

private:
    void put(const SpriteBanco& record);

    int m_entry;
    SpriteBanco m_before;
    SpriteBanco m_after;
};

class StoreEntryCommand : public ReplaceEntryCommand
{
public:
    StoreEntryCommand(BankDocument& document, int entry, SpriteBanco after);
};

class ClearEntryCommand : public ReplaceEntryCommand
{
public:
    ClearEntryCommand(BankDocument& document, int entry, SpriteBanco after);
};

// "Add": the count grows by one; the record after the old last one becomes "None".
class AddEntryCommand : public BankCommand
{
public:
    explicit AddEntryCommand(BankDocument& document);
    void undo() override;
    void redo() override;

private:
    int m_entry;
    SpriteBanco m_before;
};

// An entry moves to another place, the ones between shifting to close the gap.
class MoveEntryCommand : public BankCommand
{
public:
    MoveEntryCommand(BankDocument& document, int from, int to);
    void undo() override;
    void redo() override;

private:
    void move(int from, int to);

    int m_from;
    int m_to;
};

} // namespace tarvo
