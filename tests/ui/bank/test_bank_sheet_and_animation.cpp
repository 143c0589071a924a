// The bank window's sprite sheet and animation: a picture cut on the cell fields into new
// entries, one undo step, and what it refuses; the entries played one after the other
// in the CPC's pixel shape as the timer ticks, until anything is edited.

#include "bank_window_fixture.h"
#include "ui/shell/picture_box.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUndoStack>
#include <functional>

using namespace tarvo;
using namespace tarvo::test;

namespace {

QTimer* timerOf(Bank& t)
{
    return child<QTimer>(t.form.data(), "TimerAnimacion");
}
void setField(Bank& t, const char* name, const QString& text)
{
    child<QLineEdit>(t.form.data(), name)->setText(text);
}
qint64 previewAt(Bank& t, int x, int y)
{
    return t.form->animationPicture()->pixel(x, y);
}
// One tick of the animation's own timer, as the event loop would deliver it.
void tick(Bank& t)
{
    QVERIFY(QMetaObject::invokeMethod(timerOf(t), "timeout"));
}

// A picture of cells w x 2 CPC pixels in a row, each pixel wide picture pixels, cell k in
// pens[k] (-1: see-through), the left half of each cell's bottom row in pen 16's place
// see-through too when masked.
QString sheetPicture(Bank& t, int w, int wide, const std::vector<int>& pens)
{
    QImage image(int(pens.size()) * w * wide, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (std::size_t k = 0; k < pens.size(); ++k)
        for (int x = 0; x < w * wide; ++x)
            for (int y = 0; y < 2; ++y)
                if (pens[k] >= 0) {
                    const Colour c = t.ws.model().pens.colour(pens[k]);
                    image.setPixelColor(int(k) * w * wide + x, y,
                                        QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int(c >> 16)));
                }
    const QString path = t.dir.filePath(QStringLiteral("hoja.png"));
    image.save(path);
    return path;
}

} // namespace

class TestBankSheetAndAnimation : public QObject
{
    Q_OBJECT

private slots:
    void theTimerShowsEachEntryInTurnInTheModesShape()
    {
        for (const int mode : {0, 1}) {
            Bank t;
            t.ws.selectMode(mode);
            QVERIFY(t.load(bankOf(5))); // entry j: pen j % 16, then the mask pen
            const qint64 bankView = t.pixel(0, 0, 0);
            setField(t, "TextDesde", "2");
            setField(t, "TextHasta", "4");
            setField(t, "TextFps", "10");
            t.click("CommandAnimar");
            QVERIFY(t.form->animating());
            QCOMPARE(timerOf(t)->interval(), 100);
            QCOMPARE(child<QPushButton>(t.form.data(), "CommandAnimar")->text(),
                     QStringLiteral("Parar"));
            const PenTable& pens = t.model().pens;
            // A mode 0 pixel is 4 x 2 here, a mode 1 pixel 2 x 2: x = 3 is still the first
            // in mode 0, already the second (the mask pen) in mode 1.
            for (const int entry : {2, 3, 4, 2, 3}) {
                QCOMPARE(t.form->animationEntry(), std::optional<int>(entry));
                QCOMPARE(previewAt(t, 0, 1), rgb(pens.colour(entry)));
                QCOMPARE(previewAt(t, 3, 0), rgb(pens.colour(mode == 0 ? entry : 16)));
                tick(t);
            }
            QCOMPARE(t.pixel(0, 0, 0), bankView); // the bank's own pictures are left alone
        }
    }

    void anyEditStopsIt()
    {
        const std::pair<const char*, std::function<void(Bank&)>> edits[] = {
            {"Add", [](Bank& t) { t.click("Command4"); }},
            {"Borrar",
             [](Bank& t) {
                 t.clickPicture(0);
                 t.click("Command7");
             }},
            {"an undo", [](Bank& t) { t.doc.undoStack()->undo(); }},
            {"a pen",
             [](Bank& t) {
                 PenTable pens = t.model().pens;
                 pens.setInk(2, 9);
                 t.ws.setPens(pens);
             }},
            {"the mode", [](Bank& t) { t.ws.selectMode(1); }},
        };
        for (const auto& [what, edit] : edits) {
            Bank t;
            QVERIFY(t.load(bankOf(4)));
            t.click("Command4"); // something to undo
            t.click("CommandAnimar");
            QVERIFY2(t.form->animating(), what);
            edit(t);
            QVERIFY2(!t.form->animating(), what);
            QCOMPARE(child<QPushButton>(t.form.data(), "CommandAnimar")->text(),
                     QStringLiteral("Animar"));
        }
    }

    void fieldsThatMakeNoAnimationAreTold()
    {
        const struct
        {
            const char *from, *to, *fps;
        } cases[] = {{"0", "2", "8"}, {"2", "6", "8"},  {"3", "2", "8"},
                     {"1", "2", "0"}, {"1", "2", "51"}, {"a", "2", "8"}};
        for (const auto& c : cases) {
            Bank t;
            QVERIFY(t.load(bankOf(5)));
            setField(t, "TextDesde", c.from);
            setField(t, "TextHasta", c.to);
            setField(t, "TextFps", c.fps);
            MessageCatcher messages;
            t.click("CommandAnimar");
            QVERIFY2(!t.form->animating(), c.from);
            QCOMPARE(messages.texts.size(), 1);
        }
    }

    void aSheetBecomesNewEntriesInOneUndoStep()
    {
        Bank t;
        QVERIFY(t.load(bankOf(3)));
        // Three cells of 4 x 2 CPC pixels drawn two picture pixels wide; the middle one
        // see-through.
        const QString path = sheetPicture(t, 4, 2, {5, -1, 9});
        setField(t, "TextCeldaAncho", "8");
        setField(t, "TextCeldaAlto", "2");
        child<QCheckBox>(t.form.data(), "CheckHojaAncha")->setChecked(true);
        QSignalSpy asked(t.form.data(), &FormBanco::fileRequested);
        t.click("CommandHoja");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0][0].toString(), QStringLiteral("CargaHojaBanco"));

        const int steps = t.doc.undoStack()->count();
        QVERIFY(t.form->importSheet(path));
        QCOMPARE(t.table.count(), 5);
        QCOMPARE(t.text("LabelNumeroSprites"), QStringLiteral("5"));
        const struct
        {
            int entry;
            const char* name;
            const char* row;
        } wanted[] = {{4, "hoja_0", "5,5,5,5"}, {5, "hoja_2", "9,9,9,9"}};
        for (const auto& w : wanted) {
            const SpriteBanco& e = t.table.record(w.entry);
            QCOMPARE(QString::fromStdString(e.Nombre), QLatin1String(w.name));
            QCOMPARE(e.Ancho, 4);
            QCOMPARE(e.Alto, 2);
            QCOMPARE(QString::fromStdString(e.Filas[1]), QLatin1String(w.row));
        }
        QCOMPARE(t.doc.undoStack()->count(), steps + 1);
        t.doc.undoStack()->undo();
        QCOMPARE(t.table.count(), 3);
    }

    void sheetsItCannotTakeAreToldAndChangeNothing()
    {
        // Cell fields no grid can have: no chooser.
        const struct
        {
            const char *width, *height;
            bool wide;
        } cells[] = {{"0", "2", false}, {"71", "2", false}, {"4", "41", false},
                     {"7", "2", true},  {"-4", "2", false}, {"x", "2", false}};
        for (const auto& c : cells) {
            Bank t;
            QVERIFY(t.load(bankOf(3)));
            setField(t, "TextCeldaAncho", c.width);
            setField(t, "TextCeldaAlto", c.height);
            child<QCheckBox>(t.form.data(), "CheckHojaAncha")->setChecked(c.wide);
            QSignalSpy asked(t.form.data(), &FormBanco::fileRequested);
            MessageCatcher messages;
            t.click("CommandHoja");
            QCOMPARE(asked.size(), 0);
            QCOMPARE(messages.texts.size(), 1);
        }
        // Pictures it cannot take: a message, the bank as it was.
        const std::pair<const char*, std::function<QString(Bank&)>> sheets[] = {
            {"no picture",
             [](Bank& t) {
                 t.write("no es una imagen", QStringLiteral("hoja.png"));
                 return t.path(QStringLiteral("hoja.png"));
             }},
            {"no whole cell", [](Bank& t) { return sheetPicture(t, 2, 1, {5}); }},
            {"nothing drawn",
             [](Bank& t) {
                 return sheetPicture(t, 4, 1, {-1, -1});
             }},
            {"more than the room",
             [](Bank& t) {
                 return sheetPicture(t, 4, 1, {1, 2, 3});
             }},
        };
        for (const auto& [what, make] : sheets) {
            Bank t;
            QVERIFY(t.load(bankOf(98)));
            setField(t, "TextCeldaAncho", "4");
            setField(t, "TextCeldaAlto", "2");
            const QString path = make(t);
            MessageCatcher messages;
            QVERIFY2(!t.form->importSheet(path), what);
            QCOMPARE(messages.texts.size(), 1);
            QCOMPARE(t.table.count(), 98);
            QVERIFY2(!t.doc.modified(), what);
        }
    }
};

QTEST_MAIN(TestBankSheetAndAnimation)
#include "test_bank_sheet_and_animation.moc"
