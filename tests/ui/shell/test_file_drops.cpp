// Files dropped on the windows do what their load does: a sprite file on the sprite
// editor (one undo step, after the unsaved-work question), a picture on the import
// window, a bank on the bank window, a palette on the palette editor. Anything else
// shows no drop and changes nothing.

#include "core/formats/file_formats.h"
#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/bank/form_banco.h"
#include "ui/documents/bank_document.h"
#include "ui/documents/documents.h"
#include "ui/documents/palette_document.h"
#include "ui/import/form_importar.h"
#include "ui/palette/form_paleta.h"
#include "ui/shell/picture_box.h"
#include "ui/sprite/sprite_files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

using namespace tarvo;

namespace {

// Tests reach the files under this folder through copied(), so what gets dropped is a copy in the
// test's own folder.
const QString kFixtures = QStringLiteral(TARVO_FIXTURES_DIR);

// Names starting with "http" stay remote URLs and all others become file URLs, so one list can
// stand for local and non-local drops. The caller owns the result and must keep it alive while
// events use it, because drag and drop events hold only the raw pointer.
std::unique_ptr<QMimeData> filesData(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << (p.startsWith(QLatin1String("http")) ? QUrl(p) : QUrl::fromLocalFile(p));
    data->setUrls(urls);
    return data;
}

// Whether the window shows a drop for data, as a drag entering it asks.
bool takesDrag(QWidget* window, const QMimeData* data)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // Starting from refused means that an accepted event can only be the window's own doing.
    enter.setAccepted(false);
    QApplication::sendEvent(window, &enter);
    return enter.isAccepted();
}

// Drops data on the window and lets what the drop opens run.
void drop(QWidget* window, const QStringList& paths)
{
    // Held in a local so that the same data outlives both the drag and the drop event.
    const auto data = filesData(paths);
    // A failed check in this helper returns from the helper alone: the test is marked failed, but
    // its next lines still run.
    QVERIFY2(takesDrag(window, data.get()), "the drag shows a drop");
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
    QVERIFY(event.isAccepted());
    // Runs the event loop, so that work the window puts off until after the drop, a modal question
    // included, happens before the caller checks the outcome.
    QTest::qWait(50);
}

// Returns the path even when the copy fails, with only a warning, so a missing fixture shows up in
// the caller's later checks.
QString copied(const test::FrameInFolder& f, const QString& fixture, const QString& name)
{
    const QString to = f.path(name);
    // QFile::copy does not overwrite, so an earlier file of that name has to go first.
    QFile::remove(to);
    if (!QFile::copy(kFixtures + QLatin1Char('/') + fixture, to))
        qWarning("cannot copy %s", qPrintable(fixture));
    return to;
}

// Answers the real question box with the button of that caption, once it shows.
struct BoxAnswerer
{
    QTimer timer;
    QStringList texts;

    // Polls every 20 ms, since a modal box blocks the code that opened it and only its event loop
    // still runs. Ticks before a box is visible do nothing.
    explicit BoxAnswerer(const QString& answer)
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Noted on every tick that finds a box, so a count of 1 means one question, closed at
            // the first try. If no button has the caption, the box stays open and the text is
            // added again at each tick.
            texts << box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == answer) {
                    b->click();
                    return;
                }
        });
        timer.start();
    }
};

} // namespace

class TestFileDrops : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so a handler set by one does
    // not carry over to the next.
    void init() { setMessageHandler({}); }

    void spriteFileOnTheEditorLoadsItAsOneStep()
    {
        test::FrameInFolder f;
        const QString spt = copied(f, QStringLiteral("export/flips/m0_v.spt"),
                                   QStringLiteral("dropped.spt"));
        // A second frame loads the same file through CargaSprite, which gives the expected state
        // without naming any pixel.
        test::FrameInFolder reference;
        sprite_files::CargaSprite(reference.ws, reference.editor, spt);
        const SpriteSnapshot before = f.ws->model().snapshot();
        // Without this the comparison after the drop could pass with nothing loaded.
        QVERIFY(before != reference.ws->model().snapshot());

        const int steps = f.ws->undoStack()->count();
        drop(f.editor, {spt});
        QCOMPARE(f.ws->model().snapshot(), reference.ws->model().snapshot());
        QCOMPARE(f.ws->undoStack()->count(), steps + 1);
        QVERIFY(!f.ws->unsaved());
        f.ws->undoStack()->undo();
        QCOMPARE(f.ws->model().snapshot(), before);
    }

    void unsavedSpriteIsAskedAboutFirst()
    {
        test::FrameInFolder f;
        const QString spt = copied(f, QStringLiteral("export/flips/m0_v.spt"),
                                   QStringLiteral("dropped.spt"));
        // No answerer is in place here: a fresh editor has no unsaved work to ask about.
        drop(f.editor, {spt});
        f.ws->undoStack()->undo(); // unsaved work again
        QVERIFY(f.ws->unsaved());
        const SpriteSnapshot unsaved = f.ws->model().snapshot();
        {
            // Each answerer lives in its own block, so its timer is gone before the next question
            // and cannot press the wrong button.
            BoxAnswerer cancel(QStringLiteral("Cancelar"));
            drop(f.editor, {spt});
            QCOMPARE(cancel.texts.size(), 1);
        }
        QCOMPARE(f.ws->model().snapshot(), unsaved);
        {
            BoxAnswerer discard(QStringLiteral("Descartar"));
            drop(f.editor, {spt});
            QCOMPARE(discard.texts.size(), 1);
        }
        // Cancelling left the snapshot equal to the unsaved one; discarding must change it.
        QVERIFY(f.ws->model().snapshot() != unsaved);
        QVERIFY(!f.ws->unsaved());
    }

    void otherFilesShowNoDrop_data()
    {
        QTest::addColumn<QStringList>("names");
        // The content is a real sprite file copied under this name, so the ending alone is what
        // rules it out.
        QTest::newRow("another ending") << QStringList{QStringLiteral("paleta.pal")};
        QTest::newRow("missing file") << QStringList{QStringLiteral("missing.spt")};
        QTest::newRow("two files")
            << QStringList{QStringLiteral("a.spt"), QStringLiteral("b.spt")};
        QTest::newRow("not local") << QStringList{QStringLiteral("http://example.org/a.spt")};
    }
    void otherFilesShowNoDrop()
    {
        QFETCH(QStringList, names);
        test::FrameInFolder f;
        QStringList paths;
        for (const QString& name : names) {
            if (name.startsWith(QLatin1String("http"))) {
                paths << name;
                continue;
            }
            // Every other local name gets a real file; this one is only a path.
            if (name != QLatin1String("missing.spt"))
                copied(f, QStringLiteral("export/flips/m0_v.spt"), name);
            paths << f.path(name);
        }
        const auto data = filesData(paths);
        QVERIFY(!takesDrag(f.editor, data.get()));
        const SpriteSnapshot before = f.ws->model().snapshot();
        // Sent although the drag was refused, because sendEvent bypasses the platform's drag
        // handling: the drop itself must be turned down too.
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton,
                         Qt::NoModifier);
        event.setAccepted(false);
        QApplication::sendEvent(f.editor, &event);
        QTest::qWait(50);
        QVERIFY(!event.isAccepted());
        QCOMPARE(f.ws->model().snapshot(), before);
        QCOMPARE(f.ws->undoStack()->count(), 0);
    }

    void paletteFileOnThePaletteEditorLoadsIt()
    {
        test::FrameInFolder f;
        const QString pal = copied(f, QStringLiteral("import/golden/warm-floyd/expected.pal"),
                                   QStringLiteral("dropped.pal"));
        test::FrameInFolder reference;
        reference.frame.palette(true)->cargapaleta(pal);
        FormPaleta* window = f.frame.palette(true);
        QVERIFY(f.frame.documents()->palette()->pens() !=
                reference.frame.documents()->palette()->pens());
        // The temporary data lives until the end of the full expression, long enough for the call
        // that uses its raw pointer.
        QVERIFY(!takesDrag(window, filesData({copied(f, QStringLiteral("export/flips/m0_v.spt"),
                                                     QStringLiteral("a.spt"))})
                                       .get()));
        drop(window, {pal});
        QCOMPARE(f.frame.documents()->palette()->pens(),
                 reference.frame.documents()->palette()->pens());
    }

    void pictureOnTheImportWindowLoadsTheDrawing()
    {
        test::FrameInFolder f;
        const QString png = copied(f, QStringLiteral("import/landscape.png"),
                                   QStringLiteral("dropped.png"));
        FormImportar* window = f.frame.showImport();
        QVERIFY(window->sourcePixels().width == 0);
        // Has to exist before the drop, as the message comes while the picture loads.
        test::MessageCatcher messages;
        drop(window, {png});
        QCOMPARE(window->drawingPath(), png);
        QCOMPARE(window->sourcePixels().width, QImage(png).width());
        QCOMPARE(messages.texts.size(), 1); // the reminder "Cargar" gives
    }

    void bankFileOnTheBankWindowOpensIt()
    {
        test::FrameInFolder f;
        const QString first = copied(f, QStringLiteral("bank/nave.spb"), QStringLiteral("a.spb"));
        // Both copies have the same content, so only the path can tell which bank is open.
        const QString second = copied(f, QStringLiteral("bank/nave.spb"), QStringLiteral("b.spb"));
        // The path is set before the request is emitted, and the checks below expect the bank
        // window to have opened that file.
        f.editor->setBankPath(first);
        emit f.editor->bankRequested();
        FormBanco* window = f.frame.bankWindow();
        QVERIFY(window);
        QCOMPARE(f.frame.bankDocument()->path(), first);
        QVERIFY(!takesDrag(window, filesData({f.path(QStringLiteral("a.spt"))}).get()));
        drop(window, {second});
        QCOMPARE(f.frame.bankDocument()->path(), second);
        // The editor's own bank path must follow the drop as well, not just the document's.
        QCOMPARE(f.editor->bankPath(), second);
    }
};

QTEST_MAIN(TestFileDrops)
#include "test_file_drops.moc"
