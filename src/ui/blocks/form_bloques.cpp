/*
 * Lets the user build map blocks out of small sprites and writes them to the map folders. A sprite
 * file goes through the editor's model into the current picture, a double click stores it in a
 * slot of the strip, a click on a quarter copies the selected slot there, and the four quarters
 * are painted together as the block that transfer() saves. m_strip holds the slot numbers and the
 * selection, m_block the numbers of the quarters, and m_quarterPictures their images. load() has
 * to follow construction for the slots to show their files. After a change of slots, quarters,
 * pens or folders, showTruePixels() renews the optional true-pixel view.
 */
#include "ui/blocks/form_bloques.h"

#include "core/blocks/block_collection.h"
#include "core/blocks/map_names.h"
#include "core/blocks/sub_block.h"
#include "core/base/file_result.h"
#include "core/encoding/sprite_file.h"
#include "ui/blocks/form_bloques_texts.h"
#include "ui/blocks/map_picture.h"
#include "ui/shell/controls.h"
#include "ui/documents/map_workspace.h"
#include "ui/shell/message_box.h"
#include "ui/shell/number_scroll_bar.h"
#include "ui/shell/syntax_choice.h"
#include "ui/shell/system_colours.h"
#include "ui/shell/tool_icons.h"
#include "ui/documents/true_block_images.h"
#include "ui/documents/workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QToolButton>

namespace tarvo {

namespace texts = form_bloques_texts;

namespace {

// The user's settings, never "tarvo.cfg", whose format stays.
const QString kTruePixelsKey = QStringLiteral("bloques/pixelesReales");

constexpr QSize kFirstSlotSize(16, 16);
constexpr QSize kSlotSize(16, 19);
constexpr QSize kQuarterSize(16, 16);
// Smaller than two quarters side by side: the second one starts at 14 and is 16 wide, so it ends
// at 14 + 16 = 30, and neighbours share two rows or columns.
constexpr QSize kBlockSize(30, 30);
// Where each quarter's picture goes in the block picture.
constexpr std::array<QPoint, kQuarterCount> kQuarterOffsets = {QPoint(0, 0), QPoint(14, 0),
                                                               QPoint(0, 14), QPoint(14, 14)};

// The strip inside its frame: slot 0 is shorter than the six below it.
constexpr int kSlotLeft = 10;
constexpr int kSlotTop = 22;
// Gives the top of slot k in the frame. Slot 0 is at 22, slot 1 at 22 + 20 = 42 and slot 6 at 42 +
// 5 * 23 = 157; both steps leave 4 pixels free under a slot, 16 + 4 and 19 + 4.
int slotTop(int k)
{
    return k == 0 ? kSlotTop : kSlotTop + 20 + (k - 1) * 23;
}

QColor slotBackground()
{
    return systemColour(SystemColour::WindowBackground);
}

} // namespace

FormBloques::FormBloques(Workspace* workspace, MapWorkspace* maps, QWidget* parent)
    : QWidget(parent), m_workspace(workspace), m_maps(maps)
{
    setObjectName(QStringLiteral("FormBloques"));
    setWindowTitle(texts::kCaption);
    setFixedSize(kWidth, kHeight);
    // The three build steps come before the tab order, which uses their member pointers and looks
    // up some buttons by object name.
    buildStrip();
    buildComposition();
    buildCommands();
    setTabOrderOfControls();
    showFolders();
    // The signal tells of later changes only, hence the direct call to showFolders() above. The
    // true-pixel pictures are read from the map folders and coloured with the pens, so a change of
    // either one redraws them.
    connect(m_maps, &MapWorkspace::foldersChanged, this, &FormBloques::showFolders);
    connect(m_maps, &MapWorkspace::foldersChanged, this, &FormBloques::showTruePixels);
    connect(m_workspace, &Workspace::pensChanged, this, &FormBloques::showTruePixels);
}

void FormBloques::buildStrip()
{
    auto* strip = frame(QStringLiteral("FrameSP"), texts::kSprites, this, {86, 2, 166, 190});

    // The bar runs from the top of slot 0 to the bottom of the last slot: 157 + 19 - 22 = 154
    // pixels high with seven slots.
    m_firstScroll = numberScrollBar(QStringLiteral("VScroll1"), Qt::Vertical,
                                    SubBlockStrip::kMaxFirst, texts::kFirstSlot, strip,
                                    {68, kSlotTop, 17, slotTop(kSlots - 1) + 19 - kSlotTop});
    // The two hidden fields mirror the first number and the selection as text. Decisions are taken
    // from m_strip, so a change has to go through it and then be copied here.
    m_firstText = hiddenField(QStringLiteral("TextIndiceContador"), QStringLiteral("0"), strip);
    m_selection = hiddenField(QStringLiteral("TextSeleccion"), texts::kNoSelection, strip);

    for (int k = 0; k < kSlots; ++k) {
        const QSize size = k == 0 ? kFirstSlotSize : kSlotSize;
        auto* slot = new MapPicture(size, true, strip);
        slot->setObjectName(QStringLiteral("PictureSp(%1)").arg(k));
        slot->move(kSlotLeft, slotTop(k));
        slot->clear(slotBackground());
        slot->setToolTip(texts::kTipSlot);
        // The handlers capture k by value, because they run long after the loop has ended. A
        // double click reaches selectSlot() first through its opening click, and storeSubBlock()
        // selects again by itself.
        connect(slot, &MapPicture::clicked, this, [this, k] { selectSlot(k); });
        connect(slot, &MapPicture::doubleClicked, this, [this, k] { storeSubBlock(k); });
        m_slots[std::size_t(k)] = slot;

        QLineEdit* number = field(QStringLiteral("TextNumeroSub(%1)").arg(k), QStringLiteral("0"),
                                  strip, {30, slotTop(k), 34, 19}, texts::kSlotNumber.arg(k + 1));
        m_slotNumbers[std::size_t(k)] = number;
    }
    // Connected after the loop because setFirst() refreshes the whole strip and needs the slots
    // and their number fields to exist.
    connect(m_firstScroll, &QScrollBar::valueChanged, this, &FormBloques::setFirst);

    label(QStringLiteral("LabelActual"), texts::kSprite, strip, {96, kSlotTop, 60, 16});
    m_current = new MapPicture(kFirstSlotSize, false, strip);
    m_current->setObjectName(QStringLiteral("PictureActual"));
    m_current->move(96, 42);
    m_current->clear(slotBackground());
    m_current->setAccessibleName(texts::kSprite);

    struct Tool
    {
        const char* name;
        ToolIcon icon;
        const QString& tip;
        int x;
    };
    const Tool tools[] = {
        {"Command3", ToolIcon::Open, texts::kTipLoadSprite, 96},
        {"Command4", ToolIcon::Save, texts::kTipNoAction, 128},
    };
    for (const Tool& t : tools)
        toolButton(QLatin1String(t.name), t.icon, t.tip, strip, {t.x, 70, 28, 28});
    // The button reads nothing itself: it emits the tag of the operation, and CargaSpriteSub()
    // does the loading once there is a path.
    connect(findChild<QToolButton*>(QStringLiteral("Command3")), &QToolButton::clicked, this,
            [this] { emit fileRequested(QStringLiteral("CargaSpriteSub")); });
}

void FormBloques::buildComposition()
{
    for (int q = 0; q < kQuarterCount; ++q) {
        auto* quarter = new MapPicture(kQuarterSize, true, this);
        quarter->setObjectName(QStringLiteral("PictureSub(%1)").arg(q));
        // Quarters go two to a row, edge to edge: q = 3 lands at 26 + 16 = 42, 12 + 16 = 28. The
        // overlap exists only in the block picture below them.
        quarter->move(26 + (q % 2) * kQuarterSize.width(), 12 + (q / 2) * kQuarterSize.height());
        quarter->clear(slotBackground());
        quarter->setToolTip(texts::kTipQuarter);
        quarter->setAccessibleName(texts::kQuarter.arg(
            QString::fromUtf8(quarterName(q).data(), qsizetype(quarterName(q).size()))));
        connect(quarter, &MapPicture::clicked, this, [this, q] { fillQuarter(q); });
        m_quarters[std::size_t(q)] = quarter;
        // Starts empty, not at 0, since 0 would read as the number of a sub-block already chosen.
        m_quarterNumbers[std::size_t(q)] =
            hiddenField(QStringLiteral("TextNSub(%1)").arg(q), {}, this);
    }

    m_blockPicture = new MapPicture(kBlockSize, true, this);
    m_blockPicture->setObjectName(QStringLiteral("PictureBloque(0)"));
    m_blockPicture->move(27, 54);
    m_blockPicture->clear(slotBackground());
    m_blockPicture->setToolTip(texts::kTipBlock);
    m_blockPicture->setAccessibleName(texts::kBlock);
    connect(m_blockPicture, &MapPicture::doubleClicked, this, [this] { transfer(); });

    m_blockNumber = field(QStringLiteral("TextBloque"), QStringLiteral("0"), this, {8, 96, 70, 20},
                          texts::kBlockNumber);
    m_blockNumber->setToolTip(texts::kBlockNumber);
    m_blockScroll =
        numberScrollBar(QStringLiteral("HScroll1"), Qt::Horizontal, SubBlockStrip::kMaxFirst,
                        texts::kBlockNumber, this, {8, 120, 70, 17});
    // Typing a number moves nothing; only the scroll bar moves the mapper's list.
    connect(m_blockScroll, &QScrollBar::valueChanged, this, [this](int value) {
        // Each move of the bar replaces whatever was typed: with 50 typed and the bar at 0, one
        // step leaves 1 in the field.
        m_blockNumber->setText(QString::number(value));
        m_maps->setBlockListFirst(value);
    });
}

void FormBloques::buildCommands()
{
    // In the free row between the strip's frame and the buttons it belongs to.
    m_syntax = syntaxChoice(QStringLiteral("ComboSintaxis"), texts::kTipSyntax, this,
                            {8, 194, 48, 18}, {58, 192, 100, 22});
    // The results of both commands are dropped here because the methods tell the user about
    // failures themselves, through report().
    connect(button(QStringLiteral("Command7"), texts::kGenerateSubBlocks,
                   texts::kTipGenerateSubBlocks, this, {8, 214, 240, 28}),
            &QPushButton::clicked, this, [this] { collectSubBlocks(); });
    connect(button(QStringLiteral("Command6"), texts::kGenerateBlocks, texts::kTipGenerateBlocks,
                   this, {8, 250, 240, 28}),
            &QPushButton::clicked, this, [this] { collectBlocks(); });

    // In the free row between the buttons and the notice, so nothing else moves.
    m_truePixels = new QCheckBox(texts::kTruePixels, this);
    m_truePixels->setObjectName(QStringLiteral("CheckPixelesReales"));
    m_truePixels->setToolTip(texts::kTipTruePixels);
    m_truePixels->setAccessibleName(texts::kTruePixels);
    m_truePixels->setGeometry(8, 280, 240, 18);
    // Set before the connection below, so restoring the saved choice neither writes it back to the
    // settings nor starts a redraw.
    m_truePixels->setChecked(QSettings().value(kTruePixelsKey, false).toBool());
    connect(m_truePixels, &QCheckBox::toggled, this, [this](bool on) {
        QSettings().setValue(kTruePixelsKey, on);
        showTruePixels();
    });

    QLabel* beta = label(QStringLiteral("Label1"), texts::kBeta, this, {8, 300, 240, 30});
    QFont bold = beta->font();
    bold.setBold(true);
    beta->setFont(bold);
    beta->setAlignment(Qt::AlignCenter);
    // Without this a child label does not paint its own background, and the Window colour set
    // below would not show.
    beta->setAutoFillBackground(true);
    QPalette palette = beta->palette();
    palette.setColor(QPalette::Window, systemColour(SystemColour::Desktop));
    beta->setPalette(palette);
}

// Chains the controls into one focus order. It runs after the build steps, as it finds the Command
// buttons by their object names; a renamed button has to be renamed here as well.
void FormBloques::setTabOrderOfControls()
{
    // The order of the work: load a sprite, store it in the strip, fill the quarters,
    // number and transfer the block, collect.
    QList<QWidget*> order{findChild<QWidget*>(QStringLiteral("Command3")),
                          findChild<QWidget*>(QStringLiteral("Command4")), m_firstScroll};
    for (int k = 0; k < kSlots; ++k)
        order << m_slots[std::size_t(k)] << m_slotNumbers[std::size_t(k)];
    for (MapPicture* q : m_quarters)
        order << q;
    order << m_blockNumber << m_blockScroll << m_blockPicture
          << m_syntax << findChild<QWidget*>(QStringLiteral("Command7"))
          << findChild<QWidget*>(QStringLiteral("Command6")) << m_truePixels;
    // setTabOrder() places the second widget right after the first, so the pairs have to be linked
    // from the front of the list to its end.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// leerRutaMapa() runs before the refresh because the picture paths of the slots are built from
// m_maps->folders().
void FormBloques::load()
{
    m_maps->leerRutaMapa();
    refresca_subbloques();
}

// Puts the image and assembler folders in the tooltip of the window itself; Qt also shows it over
// child controls that have no tip of their own.
void FormBloques::showFolders()
{
    const MapFolderPaths& folders = m_maps->folders();
    setToolTip(texts::kFolders.arg(QString::fromStdString(folders.prefix(MapFolder::Images)),
                                   QString::fromStdString(folders.prefix(MapFolder::Assembler))));
}

// When m_strip answers false, the text field and the slots stay as they were.
void FormBloques::setFirst(int first)
{
    if (!m_strip.setFirst(first))
        return;
    m_firstText->setText(QString::number(first));
    refresca_subbloques();
}

// Renumbers the slots from m_strip, discarding anything typed in their fields, then reloads their
// pictures. The true-pixel view comes last, since it covers the pictures just loaded.
void FormBloques::refresca_subbloques()
{
    for (int k = 0; k < kSlots; ++k) {
        const int number = m_strip.slotNumber(k);
        m_slotNumbers[std::size_t(k)]->setText(QString::number(number));
        m_slots[std::size_t(k)]->setAccessibleName(texts::kSlot.arg(number));
    }
    for (int k = 0; k < kSlots; ++k)
        loadSlot(k);
    showTruePixels();
}

void FormBloques::loadSlot(int k)
{
    // A slot never keeps the picture of another number: its own picture, else the blank
    // one, else nothing.
    const MapFolderPaths& folders = m_maps->folders();
    MapPicture* slot = m_slots[std::size_t(k)];
    const auto path = [&](const std::string& name) {
        return QString::fromStdString(folders.file(MapFolder::Images, name));
    };
    bool shown = slot->loadPicture(path(subBlockPictureName(m_strip.slotNumber(k))));
    if (!shown)
        shown = slot->loadPicture(path(std::string(kBlankPictureName)));
    if (!shown)
        slot->clear(slot->background());
    // True for the slot's own picture and for the blank one alike, false only when neither could
    // be loaded. fillQuarter() relies on it to tell a picture from bare background.
    m_slotShown[std::size_t(k)] = shown;
}

// Loads a sprite file into the editor's model as a named undo step. The lambda returns the outcome
// to changeSprite() and also keeps it in ok for the message; on failure the current picture stays
// as it was.
void FormBloques::CargaSpriteSub(const QString& path)
{
    bool ok = false;
    const std::string file = path.toStdString();
    m_workspace->changeSprite(texts::kUndoLoadSprite, [&](EditorModel& m) {
        ok = tarvo::CargaSprite(file, m).ok();
        return ok;
    });
    if (!ok) {
        showMessage(this, QString::fromLatin1(kArchivoIncorrecto));
        return;
    }
    // Cleared first, so without a preview source the previous sprite does not remain on show.
    m_current->clear(m_current->background());
    if (m_previewSource)
        m_current->setPicture(m_previewSource());
}

// Selects slot k and puts the strip's own number back in its field, over anything typed. It
// indexes the fields without a check of its own and counts on select() to refuse a k outside the
// strip, as storeSubBlock() calls it before testing the range.
void FormBloques::selectSlot(int k)
{
    if (!m_strip.select(k))
        return;
    m_slotNumbers[std::size_t(k)]->setText(QString::number(m_strip.slotNumber(k)));
    m_selection->setText(QString::number(k));
}

bool FormBloques::storeSubBlock(int k)
{
    // The click before a double click renumbers the slot; so does a double click alone.
    selectSlot(k);
    if (k < 0 || k >= kSlots)
        return false;
    const int number = m_strip.slotNumber(k);
    const EditorModel& model = m_workspace->model();
    // Checked before the slot is touched, so a refusal needs nothing undone.
    const MapResult check = checkSubBlock(number, model);
    if (!check.ok()) {
        report(check);
        return false;
    }
    MapPicture* slot = m_slots[std::size_t(k)];
    // The bytes to save come from the slot, so the slot has to take the new picture before the
    // files are written. The old image is kept to put back if the writing fails; otherwise the
    // slot would show a sprite that was not stored.
    const QImage before = slot->picture();
    slot->setPicture(m_current->picture());
    const QByteArray picture = slot->bmpBytes();
    const MapResult stored =
        saveSubBlock(m_maps->folders(), number, model,
                     std::string_view(picture.constData(), std::size_t(picture.size())));
    if (!stored.ok()) {
        slot->setPicture(before);
        report(stored);
        return false;
    }
    m_slotShown[std::size_t(k)] = true;
    showTruePixels();
    return true;
}

// Copies the selected slot into quarter q: the number from the slot's text field, the image from
// its picture. The quarter keeps its own copy of the image, so scrolling the strip later does not
// alter it.
void FormBloques::fillQuarter(int q)
{
    if (q < 0 || q >= kQuarterCount)
        return;
    // Before any slot is chosen the click only repaints the block.
    if (const std::optional<int> s = m_strip.selected()) {
        const QString text = m_slotNumbers[std::size_t(*s)]->text();
        m_quarterNumbers[std::size_t(q)]->setText(text);
        m_block.quarters[std::size_t(q)] = mapNumberFromText(text.toStdString());
        QImage& picture = m_quarterPictures[std::size_t(q)];
        // A slot that shows nothing gives a null image, which leaves the quarter at its background
        // and is skipped when the block is painted.
        picture = m_slotShown[std::size_t(*s)] ? m_slots[std::size_t(*s)]->picture() : QImage();
        MapPicture* quarter = m_quarters[std::size_t(q)];
        quarter->clear(quarter->background());
        if (!picture.isNull())
            quarter->setPicture(picture);
    }
    recomposeBlock();
    showTruePixels();
}

// Switches the slots, quarters and block between their stored pictures and ones made from the
// sub-block files with the current pens. The pictures underneath are not changed, so unticking the
// box only has to withdraw the replacements with nullopt.
void FormBloques::showTruePixels()
{
    // The checkbox is the last of these controls to be built, so a null pointer means the window
    // is still under construction, and the block picture may be missing too.
    if (!m_truePixels || !m_truePixels->isChecked()) {
        for (MapPicture* p : m_slots)
            p->showInstead(std::nullopt);
        for (MapPicture* p : m_quarters)
            p->showInstead(std::nullopt);
        if (m_blockPicture)
            m_blockPicture->showInstead(std::nullopt);
        return;
    }
    const PenColours pens = penColoursOf(m_workspace->model().pens);
    const auto subBlock = [&](std::optional<int> n) {
        return n ? readTrueSubBlock(m_maps->folders(), *n, pens) : std::nullopt;
    };
    // A sub-block that cannot be read becomes a null QImage, which still reaches showInstead() as
    // a value; nullopt is kept for turning the replacement off.
    const auto image = [](const std::optional<TruePicture>& p) {
        return p ? trueImage(*p) : QImage();
    };
    for (int k = 0; k < kSlots; ++k)
        m_slots[std::size_t(k)]->showInstead(image(subBlock(m_strip.slotNumber(k))));
    std::array<std::optional<TruePicture>, kQuarterCount> quarters;
    // These pointers look into the quarters array above, which therefore has to outlive the
    // composeBlock() call and stay unchanged after they are taken. A null pointer marks a quarter
    // without a true picture.
    std::array<const TruePicture*, kQuarterCount> parts{};
    for (int q = 0; q < kQuarterCount; ++q) {
        quarters[std::size_t(q)] = subBlock(m_block.quarters[std::size_t(q)]);
        m_quarters[std::size_t(q)]->showInstead(image(quarters[std::size_t(q)]));
        parts[std::size_t(q)] = quarters[std::size_t(q)] ? &*quarters[std::size_t(q)] : nullptr;
    }
    m_blockPicture->showInstead(trueImage(composeBlock(parts)));
}

void FormBloques::recomposeBlock()
{
    // Painted over what the block shows, never cleared: a quarter without a picture adds
    // nothing, and a later quarter covers an earlier one where they overlap.
    m_blockPicture->draw([this](QPainter& p) {
        // The order decides the shared pixels: quarter 1 is drawn at x = 14 after quarter 0, so
        // columns 14 and 15 of the upper half come from quarter 1, unless it has no picture.
        for (int q = 0; q < kQuarterCount; ++q) {
            const QImage& picture = m_quarterPictures[std::size_t(q)];
            if (!picture.isNull())
                p.drawImage(kQuarterOffsets[std::size_t(q)], picture);
        }
    });
}

// Saves the composed block under the typed number and returns true only when it was written.
// m_maps is notified with -1 for text that is no number, and with the number itself after a
// refused check or an attempt to write; answering No ends without a notice.
bool FormBloques::transfer()
{
    const QString typed = m_blockNumber->text();
    const std::optional<int> number = mapNumberFromText(typed.toStdString());
    if (!number) {
        showMessage(this, texts::kNotANumber.arg(typed));
        m_maps->notifyBlockStored(-1);
        return false;
    }
    // Checked before the question, so the user is not asked to confirm a block that would then be
    // refused.
    const MapResult check = checkBlock(*number, m_block);
    if (!check.ok()) {
        report(check);
        m_maps->notifyBlockStored(*number);
        return false;
    }
    // The question names the number the files are written for.
    if (!askYesNo(this, texts::kTransferQuestion.arg(*number)))
        return false;
    const QByteArray picture = m_blockPicture->bmpBytes();
    const MapResult stored =
        saveBlock(m_maps->folders(), *number, m_block,
                  std::string_view(picture.constData(), std::size_t(picture.size())));
    if (!stored.ok())
        report(stored);
    m_maps->notifyBlockStored(*number);
    return stored.ok();
}

// Works from the map folders and the chosen syntax alone; what the window shows at the moment
// plays no part, so a sub-block has to be stored first to be collected.
bool FormBloques::collectSubBlocks()
{
    const MapResult written = writeCollectedSubBlocks(m_maps->folders(), chosenSyntax(m_syntax));
    // Reported even on success, because a collection that was written may still have skipped some
    // sources.
    report(written);
    return written.ok();
}

bool FormBloques::collectBlocks()
{
    const MapResult written = writeCollectedBlocks(m_maps->folders(), chosenSyntax(m_syntax));
    report(written);
    return written.ok();
}

// A write failure is worded with its path, while other problems show their error text alone. The
// skipped files follow after an empty line, or stand alone when the command succeeded.
void FormBloques::report(const MapResult& result)
{
    // One message for the command: what went wrong, then what was left out.
    QString text;
    if (!result.ok()) {
        const QString error = QString::fromStdString(result.error);
        text = result.problem == MapProblem::CannotWrite
                   ? texts::kCannotWrite.arg(QString::fromStdString(result.path), error)
                   : error;
    }
    if (!result.skipped.empty()) {
        QStringList files;
        for (const SkippedSource& s : result.skipped)
            files << texts::kSkippedFile.arg(QString::fromStdString(s.path),
                                             QString::fromStdString(s.why));
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += texts::kSkipped.arg(files.join(QLatin1Char('\n')));
    }
    // A success with nothing skipped leaves the text empty and shows no message.
    if (!text.isEmpty())
        showMessage(this, text);
}

} // namespace tarvo
