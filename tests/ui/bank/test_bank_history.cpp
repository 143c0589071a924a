// The bank's history: every edit of the bank window is one undo step giving back exactly
// the bank before it, the history outlives the window, entries reorder by keys and by
// drag, and unsaved work is offered for saving before it is lost.

#include "bank/bank_window_fixture.h"
#include "support/frame_in_folder.h"
#include "ui/frame/form_tarvo_mdi.h"
#include "ui/shell/message_box.h"
#include "ui/sprite/form_tarvo.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <functional>
#include <map>

using namespace tarvo;
using tarvo::test::SaveAnswers;
using namespace tarvo::test;

namespace {

// Every record (cells, names, sizes) and the count.
struct BankState
{
    std::vector<SpriteBanco> records;
    int count = 0;
    bool operator==(const BankState&) const = default;
};

BankState stateOf(const SpriteBank& bank)
{
    BankState s;
    for (int i = 0; i < SpriteBank::kRecords; ++i)
        s.records.push_back(bank.record(i));
    s.count = bank.count();
    return s;
}

// A key in the window, as its shortcuts see it: in the active window, the focus inside it.
void key(FormBanco* form, int k, Qt::KeyboardModifiers modifiers)
{
    QApplication::setActiveWindow(form->window());
    QVERIFY(QTest::qWaitForWindowActive(form->window()));
    form->picture(0)->setFocus();
    QTest::keyClick(form->picture(0), Qt::Key(k), modifiers);
}

// A left press on picture from, a move and the release over picture to.
void dragPicture(FormBanco* form, int from, int to)
{
    EntryPicture* source = form->picture(from);
    const QPoint start(20, 20);
    const QPoint end = source->mapFrom(form, form->picture(to)->geometry().topLeft() + start);
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, end, source->mapToGlobal(end), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(source, &move);
    QTest::mouseRelease(source, Qt::LeftButton, {}, end);
}

// One row for each answer to the save question.
void answerRows()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Guardar") << int(SaveAnswer::Save);
    QTest::newRow("Descartar") << int(SaveAnswer::Discard);
    QTest::newRow("Cancelar") << int(SaveAnswer::Cancel);
}

} // namespace

class TestBankHistory : public QObject
{
    Q_OBJECT

private slots:
    // First: a program ended by an earlier test leaves its exit pending, and a modal box's
    // own loop would end at once.
    void theRealQuestionOpenedFromTheOpenBankButtonIsAnswered()
    {
        FrameInFolder f;
        writeAll(f.path("banco.spb"), bankOf(2));
        writeAll(f.path("otro.spb"), bankOf(1));
        f.editor->setBankPath(f.path("banco.spb"));
        f.frame.openBank();
        FormBanco* bank = f.frame.bankWindow();
        QTest::mouseClick(child(bank, "Command4"), Qt::LeftButton);
        QTest::mouseClick(child(bank, "Command3"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.editor->setBankPath(f.path("otro.spb"));

        QString asked;
        // Answered once it is open, whenever that is after the click.
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            asked = box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("Cancelar"))
                    b->click();
        });
        answer.start(10);
        QTest::mouseClick(child(f.editor, "Command11"), Qt::LeftButton);
        QVERIFY2(asked.contains(QStringLiteral("cambios sin guardar")), qPrintable(asked));
        // Cancelar: the bank and its work stay, nothing is read.
        QCOMPARE(f.frame.bankDocument()->bank().count(), 3);
        QVERIFY(f.frame.bankDocument()->modified());
    }

    void eachEditUndoesAndRedoesToTheExactBank_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("step");
        QTest::newRow("Traer") << "Traer" << "guardado en el banco";
        QTest::newRow("Borrar") << "Borrar" << "borrado de la entrada";
        QTest::newRow("Add") << "Add" << "entrada añadida";
        QTest::newRow("Alt+Down") << "Alt+Down" << "movimiento de la entrada";
        QTest::newRow("Alt+Up") << "Alt+Up" << "movimiento de la entrada";
        QTest::newRow("drag") << "drag" << "movimiento de la entrada";
    }

    void eachEditUndoesAndRedoesToTheExactBank()
    {
        QFETCH(QString, edit);
        QFETCH(QString, step);
        Bank t;
        QVERIFY(t.load(bankOf(5)));
        t.form->activateWindow();
        t.drawSprite();
        t.click("Command1"); // entries 2 to 4 shown
        t.clickPicture(1);   // entry 3
        const BankState before = stateOf(t.table);
        const std::map<QString, std::function<void()>> edits = {
            {"Traer", [&] { t.click("Command5(0)"); }},
            {"Borrar", [&] { t.click("Command7"); }},
            {"Add", [&] { t.click("Command4"); }},
            {"Alt+Down", [&] { key(t.form, Qt::Key_Down, Qt::AltModifier); }},
            {"Alt+Up", [&] { key(t.form, Qt::Key_Up, Qt::AltModifier); }},
            {"drag", [&] { dragPicture(t.form, 1, 2); }},
        };
        edits.at(edit)();
        const BankState after = stateOf(t.table);
        QVERIFY(after != before);
        QCOMPARE(t.doc.undoStack()->count(), 1);
        QCOMPARE(t.doc.undoStack()->undoText(), step);
        QCOMPARE(t.form->windowTitle(), QStringLiteral("BancosSprites*"));

        key(t.form, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(stateOf(t.table) == before);
        QCOMPARE(t.form->windowTitle(), QStringLiteral("BancosSprites"));
        QCOMPARE(t.text("LabelNumeroSprites"), QString::number(before.count));
        key(t.form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(stateOf(t.table) == after);
        key(t.form, Qt::Key_Z, Qt::ControlModifier);
        key(t.form, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(stateOf(t.table) == after);
        QCOMPARE(t.text("LabelNumeroSprites"), QString::number(after.count));
        // The window shows the bank as it stands after the step.
        const int first = t.text("Label1").toInt();
        for (int k = 0; k < FormBanco::kPictures; ++k) {
            const SpriteBanco& e = t.table.record(first + k);
            QCOMPARE(t.text(QStringLiteral("LabelNombre(%1)").arg(k)),
                     QStringLiteral("%1: %2").arg(first + k).arg(QString::fromStdString(e.Nombre)));
        }
    }

    void theSelectedEntryMovesByAltArrowsAndTheViewFollowsIt()
    {
        Bank t;
        QVERIFY(t.load(bankOf(5)));
        t.form->activateWindow();
        t.clickPicture(2); // entry 3
        key(t.form, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(t.table.record(4).Nombre, std::string("e3"));
        QCOMPARE(t.table.record(3).Nombre, std::string("e4"));
        QCOMPARE(t.text("Label1"), QStringLiteral("2"));
        QCOMPARE(t.form->selection(), std::optional<int>(2));
        key(t.form, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(t.table.record(5).Nombre, std::string("e3"));
        // The last entry goes no further, and nothing is a step.
        key(t.form, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(t.table.record(5).Nombre, std::string("e3"));
        QCOMPARE(t.doc.undoStack()->count(), 2);
        for (int i = 0; i < 4; ++i)
            key(t.form, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(t.table.record(1).Nombre, std::string("e3"));
        QCOMPARE(t.text("Label1"), QStringLiteral("1"));
        QCOMPARE(t.form->selection(), std::optional<int>(0));
        QCOMPARE(t.table.record(2).Nombre, std::string("e1"));
        QCOMPARE(t.table.record(5).Nombre, std::string("e5"));
        // Nothing selected: the keys move nothing.
        Bank fresh;
        QVERIFY(fresh.load(bankOf(3)));
        key(fresh.form, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(fresh.doc.undoStack()->count(), 0);
    }

    void aDragMovesTheEntryOntoTheOtherPlace()
    {
        Bank t;
        QVERIFY(t.load(bankOf(3)));
        dragPicture(t.form, 2, 0);
        QCOMPARE(t.table.record(1).Nombre, std::string("e3"));
        QCOMPARE(t.table.record(2).Nombre, std::string("e1"));
        QCOMPARE(t.table.record(3).Nombre, std::string("e2"));
        QCOMPARE(t.form->selection(), std::optional<int>(0));
        QCOMPARE(t.text("LabelNombre(0)"), QStringLiteral("1: e3"));
        QCOMPARE(t.pixel(0, 0, 0), rgb(t.model().pens.colour(3)));
        // A click is no drag, and a drag onto a place past the count moves nothing.
        t.clickPicture(1);
        QCOMPARE(t.doc.undoStack()->count(), 1);
        Bank two;
        QVERIFY(two.load(bankOf(2)));
        dragPicture(two.form, 0, 2);
        QCOMPARE(two.doc.undoStack()->count(), 0);
    }

    void loadingOverUnsavedWorkAsksFirst_data()
    {
        answerRows();
    }

    void loadingOverUnsavedWorkAsksFirst()
    {
        QFETCH(int, answer);
        Bank t;
        QVERIFY(t.load(bankOf(3)));
        {
            // Work that is saved asks nothing.
            SaveAnswers none(SaveAnswer::Cancel);
            QVERIFY(t.form->CargaBanco(t.path()));
            QVERIFY(none.texts.isEmpty());
        }
        t.click("Command4");
        t.write(bankOf(1), QStringLiteral("otro.spb"));
        const BankState edited = stateOf(t.table);

        SaveAnswers asked{SaveAnswer(answer)};
        const bool read = t.form->CargaBanco(t.path(QStringLiteral("otro.spb")));
        QCOMPARE(asked.texts.size(), 1);
        QVERIFY(asked.texts[0].contains(t.path()));
        QVERIFY(asked.texts[0].contains(QStringLiteral("cambios sin guardar")));
        switch (SaveAnswer(answer)) {
        case SaveAnswer::Save:
            QVERIFY(read);
            QCOMPARE(t.read(), "4" + bankOf(3).mid(1) + "None\r\n0,0\r\n");
            QCOMPARE(t.table.count(), 1);
            break;
        case SaveAnswer::Discard:
            QVERIFY(read);
            QCOMPARE(t.read(), bankOf(3));
            QCOMPARE(t.table.count(), 1);
            break;
        case SaveAnswer::Cancel:
            QVERIFY(!read);
            QCOMPARE(t.read(), bankOf(3));
            QVERIFY(stateOf(t.table) == edited);
            QCOMPARE(t.doc.undoStack()->count(), 1);
            QCOMPARE(t.form->windowTitle(), QStringLiteral("BancosSprites*"));
            return;
        }
        // The bank read is a new document: clean, with no history.
        QCOMPARE(t.doc.undoStack()->count(), 0);
        QCOMPARE(t.form->windowTitle(), QStringLiteral("BancosSprites"));
    }

    void endingTheProgramOffersTheBanksUnsavedWork_data()
    {
        // "Salir", or the sprite editor's close box, which ends the program too.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("byEditor");
        for (const bool byEditor : {false, true}) {
            const char* way = byEditor ? "editor closed" : "Salir";
            QTest::newRow(qPrintable(QStringLiteral("%1, Guardar").arg(way)))
                << int(SaveAnswer::Save) << byEditor;
            QTest::newRow(qPrintable(QStringLiteral("%1, Descartar").arg(way)))
                << int(SaveAnswer::Discard) << byEditor;
            QTest::newRow(qPrintable(QStringLiteral("%1, Cancelar").arg(way)))
                << int(SaveAnswer::Cancel) << byEditor;
        }
    }

    void endingTheProgramOffersTheBanksUnsavedWork()
    {
        QFETCH(int, answer);
        QFETCH(bool, byEditor);
        FrameInFolder f;
        writeAll(f.path("banco.spb"), bankOf(2));
        f.editor->setBankPath(f.path("banco.spb"));
        f.frame.openBank();
        FormBanco* bank = f.frame.bankWindow();
        QVERIFY(bank && bank->loaded() == 1);
        QTest::mouseClick(child(bank, "Command4"), Qt::LeftButton);

        // Closed, the window leaves the bank and its history with the frame.
        QTest::mouseClick(child(bank, "Command3"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.frame.bankWindow());
        QVERIFY(f.frame.bankDocument()->modified());

        SaveAnswers asked{SaveAnswer(answer)};
        QSignalSpy ended(&f.frame, &FormTarvoMdi::programEnded);
        if (byEditor)
            childWindowOf(f.editor)->close();
        else
            f.frame.findChild<QAction*>("Salir(0)")->trigger();
        QCOMPARE(asked.texts.size(), 1);
        QCOMPARE(ended.count(), SaveAnswer(answer) == SaveAnswer::Cancel ? 0 : 1);
        QCOMPARE(readAll(f.path("banco.spb")).startsWith("3\r\n"),
                 SaveAnswer(answer) == SaveAnswer::Save);
        if (SaveAnswer(answer) != SaveAnswer::Cancel)
            return;
        // Kept: the bank opens again as it was left, and Ctrl+Z still takes the entry back.
        QVERIFY(f.frame.isVisible());
        f.frame.openBank();
        bank = f.frame.bankWindow();
        QVERIFY(bank && bank->isVisible());
        QCOMPARE(child<QLabel>(bank, "LabelNumeroSprites")->text(), QStringLiteral("3"));
        QCOMPARE(childWindowOf(bank)->windowTitle(), QStringLiteral("BancosSprites*"));
        key(bank, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.frame.bankDocument()->bank().count(), 2);
        QCOMPARE(childWindowOf(bank)->windowTitle(), QStringLiteral("BancosSprites"));
    }

};

QTEST_MAIN(TestBankHistory)
#include "test_bank_history.moc"
