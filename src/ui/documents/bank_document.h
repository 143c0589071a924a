#pragma once
// The sprite bank as a document: the table, the file it came from, whether one was read,
// and its own history. It lives as long as the frame; the bank window only shows it and
// asks it for edits, so closing the window loses neither the entries nor their undo.

#include "core/bank/sprite_bank.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

namespace tarvo {

struct BankFile;
class PenTable;
class Sprite;

class BankDocument : public QObject
{
    Q_OBJECT
public:
    explicit BankDocument(QObject* parent = nullptr);

    const SpriteBank& bank() const { return m_bank; }
    // The table with no history: for what is no edit of the user's (a test's setup).
    SpriteBank& bankOutsideHistory() { return m_bank; }

    QString path() const { return m_path; }
    bool loaded() const { return m_loaded; }
    // Work since the last load or save.
    bool modified() const { return !m_undo.isClean(); }
    QUndoStack* undoStack() { return &m_undo; }

    // A bank file read from path: its entries go in, and the history starts afresh, clean.
    void load(const BankFile& file, const QString& path);
    // The bank was written to path: that is its file now, and the work is saved.
    void saved(const QString& path);

    // Each edit is one undo step; false, with no step, when it would change nothing.
    bool store(int entry, const Sprite& sprite, const PenTable& pens);
    bool clear(int entry);
    bool add();
    bool move(int from, int to);

signals:
    // Entries first to last hold something else now (undo and redo too).
    void entriesChanged(int first, int last);
    void countChanged(int count);
    // A bank file was read in: everything may differ.
    void reset();
    void modifiedChanged(bool modified);

private:
    friend class BankCommand;

    SpriteBank m_bank;
    QString m_path;
    bool m_loaded = false;
    QUndoStack m_undo;
};

} // namespace tarvo
