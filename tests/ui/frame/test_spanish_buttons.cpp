// Qt's own buttons speak Spanish, as the program does: the real message boxes, answered
// by a timer while they wait.

#include "ui/shell/message_box.h"
#include "ui/shell/qt_translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

using namespace tarvo;

namespace {

// The captions of the open box's buttons, without their mnemonic marks, in the order of
// standard; then presses answer.
struct BoxReader
{
    BoxReader(QList<QMessageBox::StandardButton> buttons, QMessageBox::StandardButton press)
        : standard(std::move(buttons)), answer(press)
    {
    }
    QList<QMessageBox::StandardButton> standard;
    QMessageBox::StandardButton answer;
    QStringList captions;
    bool seen = false;

    // Called before the box is opened, because askYesNo() and showMessage() do not return until
    // the box is answered; the zero timer then fires inside the box's own event loop. The lambda
    // holds this, so the reader has to outlive the box.
    void readWhenOpen()
    {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                // The timer can fire before a message box is the active modal widget, so it arms
                // itself again until one is found.
                readWhenOpen();
                return;
            }
            seen = true;
            // button() gives null for a standard button the box does not have. Such a button adds
            // no caption, and the comparison of captions then fails.
            for (QMessageBox::StandardButton b : standard)
                if (QAbstractButton* button = box->button(b))
                    captions << button->text().remove(QLatin1Char('&'));
            // The click closes the box, which lets the blocked caller return with answer.
            box->button(answer)->click();
        });
    }
};

} // namespace

class TestSpanishButtons : public QObject
{
    Q_OBJECT

private slots:
    void withoutTheFilesTheProgramGoesOnInEnglish()
    {
        QTemporaryDir empty;
        // Has to come before the other test: Qt Test runs the slots in the order they are
        // declared, and a translator once installed stays on qApp.
        QVERIFY(!installQtTranslation(qApp, empty.path()));
        BoxReader reader{{QMessageBox::Yes, QMessageBox::No}, QMessageBox::No};
        reader.readWhenOpen();
        QVERIFY(!askYesNo(nullptr, QStringLiteral("¿Seguir?")));
        QVERIFY(reader.seen);
        QCOMPARE(reader.captions, (QStringList{"Yes", "No"}));
    }

    void theQuestionsButtonsReadSiAndNo()
    {
        QVERIFY(installQtTranslation(qApp));
        // Once is enough: a second call installs nothing more.
        QVERIFY(installQtTranslation(qApp));
        // The installed translators are counted as children of qApp, so a second one from the
        // repeated call would make this 2.
        QCOMPARE(qApp->findChildren<QTranslator*>().size(), 1);

        BoxReader question{{QMessageBox::Yes, QMessageBox::No}, QMessageBox::Yes};
        question.readWhenOpen();
        QVERIFY(askYesNo(nullptr, QStringLiteral("¿Seguir?")));
        QVERIFY(question.seen);
        QCOMPARE(question.captions, (QStringList{QStringLiteral("Sí"), "No"}));

        BoxReader message{{QMessageBox::Ok}, QMessageBox::Ok};
        message.readWhenOpen();
        showMessage(nullptr, QStringLiteral("Archivo Incorrecto"));
        QVERIFY(message.seen);
        QCOMPARE(message.captions, QStringList{"Aceptar"});

        // This box is never shown; its buttons exist with their captions as soon as it is
        // constructed, so no reader is needed.
        QMessageBox box(QMessageBox::Question, QStringLiteral("TARVO"), QStringLiteral("?"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')),
                 QStringLiteral("Cancelar"));
    }
};

QTEST_MAIN(TestSpanishButtons)
#include "test_spanish_buttons.moc"
