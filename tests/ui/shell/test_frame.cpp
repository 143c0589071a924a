// The frame: its menu, the sprite editor inside it, About, and the end of the program.

#include "core/shell/app_folder.h"
#include "support/ui_test_support.h"
#include "ui/shell/form_about.h"
#include "ui/shell/form_tarvo_mdi.h"
#include "ui/sprite/form_tarvo.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

using namespace tarvo;
using tarvo::test::child;

class TestFrame : public QObject
{
    Q_OBJECT

private slots:
    void menuEntriesInOrder()
    {
        FormTarvoMdi frame;
        QCOMPARE(frame.objectName(), QStringLiteral("FORM_TARVO_MDI"));
        QCOMPARE(frame.windowTitle(), QStringLiteral("TARVO"));
        QStringList names, captions;
        for (QAction* a : frame.menuBar()->actions()) {
            names << a->objectName();
            captions << a->text();
        }
        QCOMPARE(names,
                 (QStringList{"Tarvo", "Paleta(1)", "Mapeador(2)", "Imagen", "Salir(0)", "Ayuda"}));
        QCOMPARE(captions,
                 (QStringList{"Tarvo", "Paleta", "Mapeador", "Imagen", "Salir", "Ayuda"}));
        QMenu* help = frame.menuBar()->actions().last()->menu();
        QVERIFY(help);
        QCOMPARE(help->actions().size(), 2);
        QCOMPARE(help->actions()[0]->objectName(), QStringLiteral("Contenido"));
        QCOMPARE(help->actions()[0]->text(), QStringLiteral("Contenido"));
        QCOMPARE(help->actions()[1]->objectName(), QStringLiteral("Acerca_de_Tarvo"));
        QCOMPARE(help->actions()[1]->text(), QStringLiteral("Acerca de Tarvo"));
    }

    void restoredSizeAndApplicationFolder()
    {
        FormTarvoMdi frame;
        QCOMPARE(frame.size(), QSize(1016, 722));
        QCOMPARE(QString::fromStdString(applicationFolder()),
                 QCoreApplication::applicationDirPath());
    }

    void spriteEditorIsTheFirstChildAfterItsLoad()
    {
        FormTarvoMdi frame;
        frame.show();
        QCOMPARE(frame.area()->subWindowList().size(), 1);
        FormTarvo* editor = frame.spriteEditor();
        QCOMPARE(editor->windowTitle(), QStringLiteral("TARVO Modo 0: 16 Colores"));
        QCOMPARE(child<QLineEdit>(editor, "TextAncho")->text(), QStringLiteral("70"));
        QCOMPARE(child<QLineEdit>(editor, "TextAlto")->text(), QStringLiteral("40"));
        QCOMPARE(child<QLabel>(editor, "Label5")->text().contains("About"), true);
        QCOMPARE(child<QLabel>(editor, "Label8")->text(),
                 QStringLiteral("TARVO 3 (b14) CPC Sprites"));
    }

    void tarvoTogglesBetweenNormalAndMinimised()
    {
        FormTarvoMdi frame;
        frame.show();
        QMdiSubWindow* sub = frame.spriteEditorWindow();
        QAction* tarvo = frame.menuBar()->actions().first();
        tarvo->trigger();
        QVERIFY(sub->isMinimized());
        tarvo->trigger();
        QVERIFY(!sub->isMinimized() && !sub->isMaximized());
        sub->showMaximized();
        tarvo->trigger();
        QVERIFY(!sub->isMinimized() && !sub->isMaximized());
    }

    void aboutFromMenuAndLabel()
    {
        FormTarvoMdi frame;
        frame.show();
        QAction* about = frame.findChild<QAction*>("Acerca_de_Tarvo");
        about->trigger();
        FormAbout* form = frame.findChild<FormAbout*>("FormAbout");
        QVERIFY(form);
        QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->windowTitle(), QStringLiteral("About"));
        QCOMPARE(sub->pos(), QPoint(300, 100));
        QCOMPARE(form->size(), QSize(312, 187));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
        QStringList shown;
        for (QLabel* l : form->findChildren<QLabel*>())
            shown << l->text();
        QVERIFY(shown.contains("TARVO"));
        QVERIFY(shown.contains(
            "Creación de sprites para Amstrad CPC en Modos 0 y 1. Asistente de mapeado."));
        QCOMPARE(form->findChild<QLineEdit*>()->text(),
                 QStringLiteral("Última modificación: 07/01/2008"));
        QVERIFY(form->findChildren<QAbstractButton*>().isEmpty());

        // A second request shows the same window; after closing, the label makes a new one.
        about->trigger();
        QCOMPARE(frame.findChildren<FormAbout*>().size(), 1);
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frame.findChild<FormAbout*>());
        QTest::mouseClick(child(frame.spriteEditor(), "Label5"), Qt::LeftButton);
        QVERIFY(frame.findChild<FormAbout*>());
    }

    void contenidoDoesNothing()
    {
        FormTarvoMdi frame;
        test::MessageCatcher messages;
        const int windows = frame.area()->subWindowList().size();
        frame.findChild<QAction*>("Contenido")->trigger();
        QCOMPARE(frame.area()->subWindowList().size(), windows);
        QVERIFY(messages.texts.isEmpty());
    }

    void closingTheEditorEndsTheProgram_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close box") << "close";
        QTest::newRow("Salir") << "Salir(0)";
        QTest::newRow("exit button") << "Command5";
    }

    void closingTheEditorEndsTheProgram()
    {
        QFETCH(QString, how);
        FormTarvoMdi frame;
        frame.show();
        test::MessageCatcher messages;
        QSignalSpy ended(&frame, &FormTarvoMdi::programEnded);
        if (how == "close")
            frame.spriteEditorWindow()->close();
        else if (how == "Command5")
            QTest::mouseClick(child(frame.spriteEditor(), how), Qt::LeftButton);
        else
            frame.findChild<QAction*>(how)->trigger();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!frame.isVisible());
        QVERIFY(messages.texts.isEmpty());
    }
};

QTEST_MAIN(TestFrame)
#include "test_frame.moc"
