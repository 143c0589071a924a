// The guide window: reached from "Contenido" and F1, and every page and picture it names
// is inside the program.

#include "support/frame_in_folder.h"
#include "support/ui_test_support.h"
#include "ui/frame/form_about.h"
#include "ui/guide/form_ayuda.h"
#include "ui/shell/child_window.h"

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QtTest>

using namespace tarvo;
using test::child;

namespace {

// Every link and picture of a Markdown page: [text](target) and ![text](target).
QStringList targets(const QString& page)
{
    // An unreadable page gives an empty list, the same as a page without links, so the caller
    // checks first that the file exists.
    QFile file(FormAyuda::root() + '/' + page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Captures what stands between "](" and ")", so "![x](a.png)" gives "a.png". A target followed
    // by a space and a title does not match at all.
    static const QRegularExpression link(QStringLiteral(R"(\]\(([^)\s]+)\))"));
    QStringList found;
    for (const auto& match : link.globalMatch(QString::fromUtf8(file.readAll())))
        found << match.captured(1);
    return found;
}

// The match is case-sensitive: a target ending in ".PNG" would be taken for a page and fail the
// ".md" check.
bool isPicture(const QString& target)
{
    return target.endsWith(QLatin1String(".png"));
}

} // namespace

// The first test goes through the frame, since it is about how the guide is reached. The other two
// build a FormAyuda alone, as pages and history need no frame.
class TestGuide : public QObject
{
    Q_OBJECT
private slots:
    void opensFromContenidoAndF1_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Contenido") << false;
        QTest::newRow("F1") << true;
    }

    void opensFromContenidoAndF1()
    {
        QFETCH(bool, byKey);
        test::FrameInFolder f;
        test::MessageCatcher messages;
        // Qt shortcuts answer only in an active window, so a key sent earlier could be lost.
        QVERIFY(QTest::qWaitForWindowActive(&f.frame));
        // Both ways share the checks below. F1 is sent to the editor, so it has to work from there
        // and not just from the frame itself.
        const auto open = [&] {
            if (byKey)
                QTest::keyClick(f.editor, Qt::Key_F1);
            else
                child<QAction>(&f.frame, "Contenido")->trigger();
        };
        open();
        auto* guide = f.frame.findChild<FormAyuda*>("FormAyuda");
        QVERIFY(guide);
        QVERIFY(childWindowOf(guide)->isVisible());
        QCOMPARE(f.frame.area()->activeSubWindow(), childWindowOf(guide));
        QCOMPARE(guide->browser()->source(), FormAyuda::indexPage());
        QVERIFY(guide->browser()->toPlainText().contains("Guía de TARVO"));
        // F1 is the guide's, no longer the About window's.
        QVERIFY(!f.frame.findChild<FormAbout*>());
        // Asked again, the same window comes to the front.
        f.frame.area()->setActiveSubWindow(f.frame.spriteEditorWindow());
        // The editor was brought to the front just before. Otherwise the guide would still be
        // active, and the check after this call would pass even if the call did nothing.
        open();
        QCOMPARE(f.frame.findChildren<FormAyuda*>().size(), 1);
        QCOMPARE(f.frame.area()->activeSubWindow(), childWindowOf(guide));
        QVERIFY(messages.texts.isEmpty());
    }

    // From the index, every page is reached and every page and picture named is there.
    void everyPageAndPictureNamedExists()
    {
        FormAyuda guide;
        // Pages still to visit, by path from the guide's root. A page may be queued several times,
        // and the set of pages read drops the repeats, so pages that link to each other do not
        // loop forever.
        QStringList toRead{QStringLiteral("index.md")};
        QSet<QString> pages;
        QSet<QString> pictures;
        while (!toRead.isEmpty()) {
            const QString page = toRead.takeFirst();
            if (pages.contains(page))
                continue;
            pages << page;
            // Checked before the links are read, because targets() would give an empty list for an
            // absent page and hide the failure.
            QVERIFY2(QFile::exists(FormAyuda::root() + '/' + page), qPrintable(page));
            // Must come before the pictures are checked: their targets are resolved against the
            // browser's current source.
            guide.showPage(page);
            for (const QString& target : targets(page)) {
                // Also covers https. Web links are neither followed nor checked.
                if (target.startsWith(QLatin1String("http")))
                    continue;
                if (isPicture(target)) {
                    pictures << target;
                    // Shown as the browser loads it, not only present.
                    const QImage shown = qvariant_cast<QImage>(guide.browser()->loadResource(
                        QTextDocument::ImageResource, guide.browser()->source().resolved(target)));
                    QVERIFY2(!shown.isNull(), qPrintable(page + ": " + target));
                } else {
                    QVERIFY2(target.endsWith(QLatin1String(".md")), qPrintable(page + ": " + target));
                    // Joined to the root and not to the folder of the page, so links between pages
                    // have to be written from the root. One with an anchor, such as "zoom.md#top",
                    // already fails the ".md" check.
                    QVERIFY2(QFile::exists(FormAyuda::root() + '/' + target),
                             qPrintable(page + ": " + target));
                    toRead << target;
                }
            }
        }
        // No page or picture of the guide is left where no link reaches it.
        QDirIterator all(FormAyuda::root(), QDirIterator::Subdirectories);
        while (all.hasNext()) {
            // Cuts the root and the slash after it, leaving a path in the form the targets are
            // written in. With a root of 6 characters, mid(7) starts at the file's own path.
            const QString path = all.next().mid(FormAyuda::root().size() + 1);
            // The iterator also returns folders, which no link names.
            if (all.fileInfo().isFile())
                QVERIFY2(pages.contains(path) || pictures.contains(path), qPrintable(path));
        }
        // The walk alone would not notice a page that is absent and linked from nowhere, so the
        // pages that must exist are listed by name.
        for (const char* window : {"editor.md", "zoom.md", "paleta.md", "archivo.md", "banco.md",
                                   "bloques.md", "mapeador.md", "importar.md", "imagen.md",
                                   "asic.md", "about.md", "marco.md"})
            QVERIFY2(pages.contains(QLatin1String(window)), window);
    }

    void backAndIndexButtons()
    {
        FormAyuda guide;
        auto* back = child<QPushButton>(&guide, "CommandAtras");
        // A new guide has no earlier page, so there is nothing to go back to.
        QVERIFY(!back->isEnabled());
        guide.showPage(QStringLiteral("editor.md"));
        QVERIFY(back->isEnabled());
        // Going to the index adds a step to the history instead of clearing it, which is why back
        // then leads to editor.md.
        QTest::mouseClick(child<QPushButton>(&guide, "CommandIndice"), Qt::LeftButton);
        QCOMPARE(guide.browser()->source(), FormAyuda::indexPage());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(guide.browser()->source().fileName(), QStringLiteral("editor.md"));
    }
};

QTEST_MAIN(TestGuide)
#include "test_guide.moc"
