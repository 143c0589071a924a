// "Píxeles reales" in the block editor: the slots, the quarters and the block show the
// sub-blocks' data in the sprite's pens; the pictures the editor saves stay as they were.

#include "core/mapper/true_blocks.h"
#include "support/frame_in_folder.h"
#include "support/test_settings.h"
#include "support/ui_test_support.h"
#include "ui/blocks/form_bloques.h"
#include "ui/blocks/map_picture.h"
#include "ui/documents/map_workspace.h"
#include "ui/documents/true_block_images.h"

#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QSettings>
#include <QTest>

using namespace tarvo;

namespace {

// Builds the expected picture straight from the text that the test writes to disk, without going
// through the editor, so it can be compared with what the editor paints.
TruePicture subBlock(int s, const PenColours& pens)
{
    // Held in a named local because the string_view below only points into its bytes.
    const QByteArray text = test::subBlockAsm(s);
    return *subBlockPicture(std::string_view(text.constData(), std::size_t(text.size())), pens)
                .value;
}

// What the picture shows inside its border, as large as want.
QImage shownArea(MapPicture* picture, QSize size)
{
    // The copy starts at (1, 1) to leave out the one-pixel border. The format matches the one
    // expected() paints in, as images of different formats would not compare equal.
    return picture->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(
        QRect(QPoint(1, 1), size));
}

// p over the picture's background, cut at its drawing area.
QImage expected(const TruePicture& p, const MapPicture* on)
{
    QImage image(on->drawingSize(), QImage::Format_RGB32);
    image.fill(on->background());
    // The temporary painter is destroyed at the end of this statement, so it no longer holds the
    // image when that is returned.
    QPainter(&image).drawImage(0, 0, trueImage(p));
    return image;
}

} // namespace

class TestBlockTruePixels : public QObject
{
    Q_OBJECT

    test::TestSettings m_settings;

private slots:
    // The check box state is kept in the settings, so without this a choice made by one test would
    // reach the next, which needs the box to start unchecked.
    void init() { test::TestSettings::clear(); }

    void showsTheDataInTheCurrentPens()
    {
        test::FrameInFolder f;
        const QDir data(f.path(QStringLiteral("mapa/asm")));
        QVERIFY(QDir().mkpath(data.path()));
        for (int s = 0; s < 2; ++s)
            test::writeAll(data.filePath(QStringLiteral("subb00%1.asm").arg(s)), test::subBlockAsm(s));
        FormBloques* editor = f.frame.showBlockEditor();
        QCheckBox* box = test::child<QCheckBox>(editor, "CheckPixelesReales");
        QVERIFY(box && !box->isChecked());
        // Quarters 0 and 3 from sub-block 1, quarter 1 from sub-block 0, quarter 2 none.
        for (const auto& [slot, quarter] : {std::pair{1, 0}, {0, 1}, {1, 3}}) {
            editor->selectSlot(slot);
            editor->fillQuarter(quarter);
        }
        // Taken before the box is clicked, as the reference for the comparison after the pens have
        // changed.
        const QImage saved = editor->blockPicture()->picture();
        box->click();

        // The inks change while the box is already on, so the pictures have to follow the new pens
        // and not those they had at the click.
        PenTable table = f.ws->model().pens;
        QVERIFY(table.setInk(0, 6));
        QVERIFY(table.setInk(1, 18));
        f.ws->setPens(table);
        const PenColours pens = penColoursOf(f.ws->model().pens);
        const TruePicture zero = subBlock(0, pens);
        const TruePicture one = subBlock(1, pens);

        // Position i stands for quarter i; the null pointer is quarter 2, which was left unfilled.
        const TruePicture block = composeBlock({&one, &zero, nullptr, &one});
        const std::pair<MapPicture*, const TruePicture*> shown[] = {
            {editor->slot(0), &zero}, {editor->slot(1), &one}, {editor->quarter(0), &one},
            {editor->quarter(1), &zero}, {editor->blockPicture(), &block}};
        for (const auto& [picture, want] : shown)
            QCOMPARE(shownArea(picture, picture->drawingSize()), expected(*want, picture));
        QCOMPARE(editor->blockPicture()->picture(), saved);

        box->click();
        QVERIFY(shownArea(editor->blockPicture(), editor->blockPicture()->drawingSize()) !=
                expected(block, editor->blockPicture()));
    }

    void theChoiceIsRemembered()
    {
        {
            // The inner scope destroys the first frame, so the second can learn of the choice only
            // from what was stored.
            test::FrameInFolder f;
            f.frame.showBlockEditor()->truePixelsBox()->click();
        }
        test::FrameInFolder f;
        QVERIFY(f.frame.showBlockEditor()->truePixelsBox()->isChecked());
    }
};

QTEST_MAIN(TestBlockTruePixels)
#include "test_block_true_pixels.moc"
