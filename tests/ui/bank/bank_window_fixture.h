/*
 * Gives a bank window test what the window needs without the application's frame: a workspace, a
 * bank document, an MDI area and a temporary folder for its files. A test writes bank text, often
 * made by bankOf, has the window read it, then clicks and reads labels, pixels and colours back.
 * The window only points at the workspace and the document, so it can be closed and replaced while
 * both keep their state. Helpers that reach the window go through form, which must not be null at
 * that moment.
 */
#pragma once
// The bank window over its own workspace and bank document, in an area of its own, with
// a bank file in the test's folder.

#include "core/bank/sprite_bank.h"
#include "support/ui_test_support.h"
#include "ui/shell/entry_picture.h"
#include "ui/bank/form_banco.h"
#include "ui/documents/bank_document.h"
#include "ui/shell/child_window.h"
#include "ui/documents/workspace.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace tarvo::test {

inline const QByteArray kInks = "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11";

// A bank of n entries; entry j is 2 x 1 cells of pen j % 16 then pen 16.
inline QByteArray bankOf(int n)
{
    // The header is the count and the ink line; each entry then adds a name, a size and one row.
    // Pens repeat after 16 entries: entry 17 has pen 17 % 16 = 1 again.
    QByteArray text = QByteArray::number(n) + "\r\n" + kInks + "\r\n";
    for (int j = 1; j <= n; ++j)
        text +=
            "e" + QByteArray::number(j) + "\r\n2,1\r\n" + QByteArray::number(j % 16) + ",16\r\n";
    return text;
}

inline qint64 rgb(Colour c)
{
    return qint64(c);
}
// Packs red into the low byte, to compare with a Colour: red 255, green 128, blue 0 give 255 + 128
// * 256 = 33023.
inline qint64 rgb(const QColor& c)
{
    return qint64(c.red() | (c.green() << 8) | (c.blue() << 16));
}

struct Bank
{
    QTemporaryDir dir;
    Workspace ws;
    BankDocument doc;
    // Refers into doc, so doc has to be declared before it.
    SpriteBank& table = doc.bankOutsideHistory();
    QMdiArea area;
    UndoKeys keys{&area};
    QPointer<FormBanco> form;

    Bank()
    {
        keys.actOn(doc.undoStack());
        area.resize(1000, 700);
        area.show();
        form = newWindow();
    }
    // The window goes first, while the workspace and the document it points at still exist.
    ~Bank() { delete form; }

    FormBanco* newWindow()
    {
        auto* f = new FormBanco(&ws, &doc);
        addChildWindow(&area, f, ChildBorder::FixedTool);
        return f;
    }
    QString path(const QString& name = QStringLiteral("banco.spb")) const
    {
        return dir.filePath(name);
    }
    // A failed QVERIFY returns from write alone; the calling test goes on.
    void write(const QByteArray& bytes, const QString& name = QStringLiteral("banco.spb")) const
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name = QStringLiteral("banco.spb")) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool load(const QByteArray& bytes)
    {
        write(bytes);
        return form->CargaBanco(path());
    }
    void click(const QString& name) { QTest::mouseClick(child(form.data(), name), Qt::LeftButton); }
    void clickPicture(int k)
    {
        QTest::mouseClick(form->picture(k), Qt::LeftButton, {}, QPoint(5, 5));
    }
    QString text(const QString& name) const { return child<QLabel>(form.data(), name)->text(); }
    const EditorModel& model() const { return ws.model(); }
    qint64 pixel(int k, int x, int y) const { return form->picture(k)->pixel(x, y); }
    QColor frameColour(int k) const
    {
        return child<QLabel>(form.data(), QStringLiteral("LabelAviso(%1)").arg(k))
            ->palette()
            .color(QPalette::Window);
    }
    // A 4 x 2 sprite in the editor: pens 3, mask, a colour of no pen, 15; then 1, 0, 0, 0.
    void drawSprite()
    {
        ws.changeSprite("draw", [](EditorModel& m) {
            m.sprite.size().setHeightText("2");
            m.sprite.size().setWidthText("4");
            m.sprite.setName("nave");
            const Colour row0[] = {m.pens.colour(3), kMaskColour, 0x00123456, m.pens.colour(15)};
            for (int c = 0; c < 4; ++c) {
                m.sprite.setCell(cellIndex(0, c), row0[c]);
                m.sprite.setCell(cellIndex(1, c), m.pens.colour(c == 0 ? 1 : 0));
            }
            return true;
        });
    }
};

} // namespace tarvo::test
