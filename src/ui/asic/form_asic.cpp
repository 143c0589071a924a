/*
 * Lays out the ASIC editor window by hand and ties it to an AsicDocument, which holds the pens,
 * the levels, the listing and the paths. User input goes to the document through the on...
 * handlers and direct connections; the document's signals come back to the show... methods, which
 * read the state again and repaint. The level fields are the one loop: showing a level writes a
 * field, whose change passes through onLevelChanged to the document again. The build... methods
 * must run before any show... method, because they create the widgets those fill.
 */
#include "ui/asic/form_asic.h"

#include "core/asic/asic_files.h"
#include "ui/asic/asic_questions.h"
#include "ui/asic/form_asic_texts.h"
#include "ui/asic/level_scroll_bar.h"
#include "ui/documents/asic_document.h"
#include "ui/shell/cell_grid.h"
#include "ui/shell/clickable_label.h"
#include "ui/shell/colour_convert.h"
#include "ui/shell/controls.h"
#include "ui/shell/message_box.h"
#include "ui/shell/system_colours.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>

namespace tarvo {

namespace texts = form_asic_texts;

namespace {

// Pen rows are placed from these: pen 3 has its top at 58 + 3 * 24 = 130, and its red, green and
// blue levels start at x 72, 98 and 124.
constexpr int kPenRowsTop = 58;
constexpr int kPenRowPitch = 24;
constexpr int kPenSwatchLeft = 30;
constexpr int kPenLevelsLeft = 72;
constexpr int kPenLevelWidth = 26;
constexpr int kPixelPitch = 18;

// Swatches are filled through the palette, so they follow no style sheet.
void fill(QWidget* w, Colour c)
{
    // Starts from the widget's own palette so that its other colours stay, among them the frame
    // colour eventFilter gives a focused pen.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(c));
    w->setPalette(p);
}

QLabel* swatch(QLabel* l, const QString& name, const QString& tip, QRect at)
{
    l->setObjectName(name);
    l->setGeometry(at);
    // Without this a label does not paint its Window colour, and fill would have no visible
    // effect.
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    l->setToolTip(tip);
    l->setAccessibleName(tip);
    return l;
}

Colour blankColour()
{
    return fromQColor(systemColour(SystemColour::WindowBackground));
}

} // namespace

// Makes its own document and then builds the window through the other constructor.
FormAsic::FormAsic(const QString& fileFolder, QWidget* parent)
    : FormAsic(new AsicDocument(fileFolder, blankColour()), parent)
{
    // Only a document made here becomes a child and is deleted with the form. One passed to the
    // other constructor gets no new parent, so its owner must keep it alive as long as the form.
    m_document->setParent(this);
}

FormAsic::FormAsic(AsicDocument* document, QWidget* parent) : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("FormAsic"));
    setWindowTitle(texts::kCaption);
    setFixedSize(kWidth, kHeight);

    auto* title = label(QStringLiteral("LabelTitulo"), texts::kTitle, this, {8, 4, 330, 32});
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(15);
    title->setFont(font);

    buildPens();
    buildColourEditor();
    buildTabs();

    // The first showing is done by hand, since the document's signals are connected only further
    // down. After that each signal refreshes just its own part of the window.
    for (int i = 0; i < AsicEditorModel::kPenCount; ++i)
        showPen(i);
    showCurrentPens();
    for (int k = 0; k < 3; ++k)
        showLevel(k);
    showListing();
    showTitle();

    connect(m_document, &AsicDocument::pixelChanged, m_grid, &CellGrid::updateCell);
    connect(m_document, &AsicDocument::penChanged, this, &FormAsic::showPen);
    connect(m_document, &AsicDocument::currentPensChanged, this, &FormAsic::showCurrentPens);
    connect(m_document, &AsicDocument::levelChanged, this, &FormAsic::showLevel);
    connect(m_document, &AsicDocument::listingChanged, this, &FormAsic::showListing);
    connect(m_document, &AsicDocument::modifiedChanged, this, &FormAsic::showTitle);
}

const AsicEditorModel& FormAsic::model() const
{
    return m_document->model();
}

void FormAsic::buildPens()
{
    const QString heads[3] = {texts::kRed, texts::kGreen, texts::kBlue};
    for (int k = 0; k < 3; ++k) {
        auto* head =
            label(QStringLiteral("LabelNivel(%1)").arg(k), heads[k], this,
                  {kPenLevelsLeft + k * kPenLevelWidth, kPenRowsTop - 18, kPenLevelWidth, 16});
        head->setAlignment(Qt::AlignCenter);
    }
    const char* columns[3] = {"r", "g", "b"};
    for (int i = 0; i < AsicEditorModel::kPenCount; ++i) {
        const int y = kPenRowsTop + i * kPenRowPitch;
        auto* number = label(QStringLiteral("LabelPluma(%1)").arg(i), QString::number(i), this,
                             {8, y, 20, 20});
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* pen = new ClickableLabel({}, this);
        swatch(pen, QStringLiteral("Label1(%1)").arg(i), texts::kTipPen.arg(i),
               {kPenSwatchLeft, y, 36, 20});
        pen->setFocusPolicy(Qt::TabFocus);
        // Lets eventFilter see the pen gain and lose the keyboard focus, which it shows by a
        // thicker frame.
        pen->installEventFilter(this);
        // The handlers get the pen's index by value: i belongs to the loop and is gone when the
        // signal comes.
        connect(pen, &ClickableLabel::pressed, this,
                [this, i](Qt::MouseButton b) { onPenPressed(i, b); });
        connect(pen, &ClickableLabel::doubleClicked, this, [this, i] { onPenDoubleClicked(i); });
        m_pens[std::size_t(i)] = pen;
        for (int k = 0; k < 3; ++k) {
            auto* level = label(QStringLiteral("%1(%2)").arg(QLatin1String(columns[k])).arg(i), {},
                                this, {kPenLevelsLeft + k * kPenLevelWidth, y, kPenLevelWidth, 20});
            level->setAlignment(Qt::AlignCenter);
            m_penLevels[std::size_t(i)][std::size_t(k)] = level;
        }
    }
    label(QStringLiteral("LabelTransparente"), texts::kTransparent, this,
          {kPenLevelsLeft + 3 * kPenLevelWidth + 8, kPenRowsTop, 130, 20});
}

void FormAsic::buildColourEditor()
{
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("FrameColor"));
    box->setGeometry(162, 96, 172, 186);
    struct Channel
    {
        const char* field;
        const char* scroll;
        const QString& caption;
        const QString& tip;
    };
    const Channel channels[3] = {{"T_R", "VScroll_R", texts::kRed, texts::kTipRed},
                                 {"T_G", "VScroll_G", texts::kGreen, texts::kTipGreen},
                                 {"T_B", "VScroll_B", texts::kBlue, texts::kTipBlue}};
    for (int k = 0; k < 3; ++k) {
        const Channel& c = channels[k];
        // Each channel takes 54 pixels: the fields stand at x 10, 64 and 118, and each scroll bar
        // 32 to the right of its field.
        const int x = 10 + k * 54;
        label(QStringLiteral("LabelColor(%1)").arg(k), c.caption, box, {x, 28, 30, 18})
            ->setAlignment(Qt::AlignCenter);
        auto* field = new QLineEdit(box);
        field->setObjectName(QLatin1String(c.field));
        field->setGeometry(x, 50, 30, 24);
        field->setToolTip(c.tip);
        field->setAccessibleName(c.tip);
        // Typing, the scroll bar and showLevel all end in this signal, so the check and the
        // handing over to the document are in one place.
        connect(field, &QLineEdit::textChanged, this, [this, k] { onLevelChanged(k); });
        m_levels[std::size_t(k)] = field;

        auto* scroll = new LevelScrollBar(kMaxAsicLevel, box);
        scroll->setObjectName(QLatin1String(c.scroll));
        scroll->setGeometry(x + 32, 14, 16, 96);
        scroll->setToolTip(c.tip);
        scroll->setAccessibleName(c.tip);
        // The bar writes only the field, and the field's own signal does the rest. Nothing is
        // connected the other way, so typing does not move the bar through this form.
        connect(scroll, &QScrollBar::valueChanged, field,
                [field](int v) { field->setText(QString::number(v)); });
        // Each press gets a new gesture number, which onLevelChanged passes on while the bar is
        // held. Keeping the old number would tie two separate presses together.
        connect(scroll, &LevelScrollBar::pressStarted, this,
                [this] { m_levelGesture = m_document->beginLevelGesture(); });
        m_levelScrolls[std::size_t(k)] = scroll;
    }
    m_preview =
        swatch(new QLabel(box), QStringLiteral("Text2"), texts::kTipPreview, {10, 122, 152, 52});
}

void FormAsic::buildTabs()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setGeometry(342, 8, 370, 454);

    auto* graphic = new QWidget;
    graphic->setObjectName(QStringLiteral("TabGrafico"));
    m_grid = new CellGrid(graphic);
    m_grid->setObjectName(QStringLiteral("Pixel"));
    m_grid->setAccessibleName(texts::kGridAccessible);
    m_grid->move(10, 12);
    m_grid->setLayout({AsicEditorModel::kSide, AsicEditorModel::kSide, kPixelPitch, kPixelPitch,
                       kPixelPitch + 1, kPixelPitch + 1});
    // The grid asks for a cell's colour through this function, which reads the model at that
    // moment. When a pixel changes, pixelChanged has the grid update that cell.
    m_grid->setColourSource([this](int n) { return toQColor(model().pixel(n).colour).rgb(); });
    // A stroke is announced to the document on its own, apart from the pixels, which reach it
    // through onPixel for the first press and for the drag alike.
    connect(m_grid, &CellGrid::strokeStarted, m_document, &AsicDocument::beginStroke);
    connect(m_grid, &CellGrid::cellPressed, this, &FormAsic::onPixel);
    connect(m_grid, &CellGrid::cellDragged, this, &FormAsic::onPixel);
    m_front = swatch(new QLabel(graphic), QStringLiteral("Label_Front"), texts::kTipFront,
                     {312, 20, 40, 40});
    m_back = swatch(new QLabel(graphic), QStringLiteral("Label_Back"), texts::kTipBack,
                    {312, 88, 40, 40});
    label(QStringLiteral("LabelFrontCaption"), texts::kFrontCaption, graphic, {304, 62, 56, 18})
        ->setAlignment(Qt::AlignCenter);
    label(QStringLiteral("LabelBackCaption"), texts::kBackCaption, graphic, {304, 130, 56, 18})
        ->setAlignment(Qt::AlignCenter);
    m_tabs->addTab(graphic, texts::kTabGraphic);

    auto* hex = new QWidget;
    hex->setObjectName(QStringLiteral("TabHex"));
    m_listing = new QPlainTextEdit(hex);
    m_listing->setObjectName(QStringLiteral("T_Sprite"));
    m_listing->setAccessibleName(texts::kListingAccessible);
    m_listing->setGeometry(8, 8, 350, 368);
    m_listing->setReadOnly(true);
    m_listing->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_listing->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* refresh = button(QStringLiteral("Command1"), texts::kRefresh, texts::kTipRefresh, hex,
                           {8, 384, 100, 28});
    // Neither button on this tab writes the text box: they call the document, and showListing
    // fills the box from the model.
    connect(refresh, &QPushButton::clicked, m_document, &AsicDocument::appendSpriteLines);
    auto* words = button(QStringLiteral("C_PaletaASM"), texts::kPaletteAsm, texts::kTipPaletteAsm,
                         hex, {116, 384, 110, 28});
    connect(words, &QPushButton::clicked, m_document, &AsicDocument::appendPaletteWords);
    m_tabs->addTab(hex, texts::kTabHex);

    auto* disk = new QWidget;
    disk->setObjectName(QStringLiteral("TabDisco"));
    struct File
    {
        const char* label;
        const QString& caption;
        const char* field;
        const QString& tip;
        const QString& path;
        const char* save;
        const QString& saveTip;
        const char* load;
        const QString& loadTip;
    };
    const File files[2] = {
        {"LabelSprite", texts::kSprite, "T_direcc_sprite", texts::kTipSpritePath,
         m_document->spritePath(), "Command2", texts::kTipSaveSprite, "Command3",
         texts::kTipLoadSprite},
        {"LabelPaleta", texts::kPalette, "T_direcc_paleta", texts::kTipPalettePath,
         m_document->palettePath(), "Command4", texts::kTipSavePalette, "Command5",
         texts::kTipLoadPalette},
    };
    QPushButton* made[2][2] = {};
    for (int f = 0; f < 2; ++f) {
        const File& file = files[f];
        const int y = 12 + f * 110;
        label(QLatin1String(file.label), file.caption, disk, {8, y, 340, 20});
        // The field is filled from the document before textChanged is connected below, so building
        // the form does not send the path back as if the user had typed it.
        auto* path = new QLineEdit(file.path, disk);
        path->setObjectName(QLatin1String(file.field));
        path->setGeometry(8, y + 22, 350, 24);
        path->setToolTip(file.tip);
        path->setAccessibleName(file.caption);
        path->setAccessibleDescription(file.tip);
        (f == 0 ? m_spritePath : m_palettePath) = path;
        // The first index is the file, 0 for the sprite and 1 for the palette; the second is 0 for
        // save and 1 for load. The connections below rely on that order.
        made[f][0] =
            button(QLatin1String(file.save), texts::kSave, file.saveTip, disk, {8, y + 52, 90, 28});
        made[f][1] = button(QLatin1String(file.load), texts::kLoad, file.loadTip, disk,
                            {104, y + 52, 90, 28});
    }
    connect(m_spritePath, &QLineEdit::textChanged, m_document, &AsicDocument::setSpritePath);
    connect(m_palettePath, &QLineEdit::textChanged, m_document, &AsicDocument::setPalettePath);
    connect(made[0][0], &QPushButton::clicked, this, &FormAsic::saveSprite);
    connect(made[0][1], &QPushButton::clicked, this, &FormAsic::loadSprite);
    connect(made[1][0], &QPushButton::clicked, this, &FormAsic::savePalette);
    connect(made[1][1], &QPushButton::clicked, this, &FormAsic::loadPalette);
    m_tabs->addTab(disk, texts::kTabDisk);
}

// Marks the pen with the focus by a frame 3 wide in the highlight colour. Losing the focus puts
// back a width of 1 and the form's own text colour. The event is not swallowed: it goes on to the
// base class, and the label still handles it.
bool FormAsic::eventFilter(QObject* watched, QEvent* event)
{
    const bool in = event->type() == QEvent::FocusIn;
    if (in || event->type() == QEvent::FocusOut) {
        if (auto* pen = qobject_cast<ClickableLabel*>(watched)) {
            // A copy of the pen's palette keeps the swatch colour that fill put there.
            QPalette p = pen->palette();
            p.setColor(QPalette::WindowText,
                       in ? p.color(QPalette::Highlight) : palette().color(QPalette::WindowText));
            pen->setPalette(p);
            pen->setLineWidth(in ? 3 : 1);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Runs at every change of a level field. Text that asicNibble refuses is replaced before it can
// reach the document, so setLevel gets only accepted levels.
void FormAsic::onLevelChanged(int channel)
{
    QLineEdit* field = m_levels[std::size_t(channel)];
    if (!asicNibble(field->text().toStdString())) {
        // Setting it runs this check again, which then shows the preview.
        field->setText(QStringLiteral("0"));
        return;
    }
    // The text and the bar's position are stored together because they may differ after typing;
    // showLevel needs both to restore them. Outside a press the gesture is 0, so a number left
    // from an earlier press is not used again.
    LevelScrollBar* scroll = m_levelScrolls[std::size_t(channel)];
    // The values one press of its scroll bar runs through undo as one step.
    m_document->setLevel(channel, {field->text(), scroll->value()},
                         scroll->pressHeld() ? m_levelGesture : 0);
    showPreview();
}

void FormAsic::onPenPressed(int pen, Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        m_document->choosePen(pen, AsicButton::Front);
    else if (button == Qt::RightButton)
        m_document->choosePen(pen, AsicButton::Back);
}

void FormAsic::onPenDoubleClicked(int pen)
{
    m_document->takeLevels(pen);
}

void FormAsic::onPixel(int pixel, Qt::MouseButtons buttons)
{
    // The set of held buttons must be exactly one button: with left and right down together
    // neither test holds and nothing is painted.
    if (buttons == Qt::LeftButton)
        m_document->paint(pixel, AsicButton::Front);
    else if (buttons == Qt::RightButton)
        m_document->paint(pixel, AsicButton::Back);
}

void FormAsic::saveSprite()
{
    // The path is taken once, so the message names the same file that was passed to the save.
    const QString path = m_spritePath->text();
    reportAsicFile(this, m_document->saveSprite(path), path, false);
}

void FormAsic::loadSprite()
{
    // The question comes before the load, since the load replaces the sprite. False, from a cancel
    // or a failed save, leaves the document untouched. An unsaved palette is not asked about here.
    if (!offerSaveAsic(this, *m_document, AsicWork::Sprite))
        return;
    const QString path = m_spritePath->text();
    reportAsicFile(this, m_document->loadSprite(path), path, false);
}

void FormAsic::savePalette()
{
    const QString path = m_palettePath->text();
    reportAsicFile(this, m_document->savePalette(path), path, true);
}

void FormAsic::loadPalette()
{
    if (!offerSaveAsic(this, *m_document, AsicWork::Palette))
        return;
    const QString path = m_palettePath->text();
    reportAsicFile(this, m_document->loadPalette(path), path, true);
}

void FormAsic::showPen(int pen)
{
    const AsicPen& p = model().pen(pen);
    fill(m_pens[std::size_t(pen)], p.colour);
    for (std::size_t k = 0; k < 3; ++k)
        m_penLevels[std::size_t(pen)][k]->setText(QString::fromStdString(p.levels[k]));
}

void FormAsic::showCurrentPens()
{
    fill(m_front, model().current(AsicButton::Front).colour);
    fill(m_back, model().current(AsicButton::Back).colour);
}

// Puts a stored level back into its bar and its field. The bar must come first: setting the text
// runs onLevelChanged, which reads the bar's value and would otherwise hand the old position to
// the document.
void FormAsic::showLevel(int channel)
{
    const AsicLevel& level = m_document->level(channel);
    {
        // An undone level puts the bar back without writing the field from it.
        const QSignalBlocker quiet(m_levelScrolls[std::size_t(channel)]);
        m_levelScrolls[std::size_t(channel)]->setValue(level.scroll);
    }
    m_levels[std::size_t(channel)]->setText(level.text);
}

// Mixes the colour from the three fields as they stand and changes no pen. It follows the fields
// through onLevelChanged, so showLevel needs no call of its own.
void FormAsic::showPreview()
{
    int level[3];
    for (std::size_t k = 0; k < 3; ++k)
        level[k] = asicColourLevel(m_levels[k]->text().toStdString());
    fill(m_preview, asicLevelsColour(level[0], level[1], level[2]));
}

void FormAsic::showListing()
{
    QString text = QString::fromStdString(model().listing());
    // The text box gives its lines back with a bare newline, so without this the comparison below
    // would never match a listing of several lines.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Setting the same text again would lose the reader's selection and jump to the end. With new
    // text the jump is wanted, as it brings the last lines into view.
    if (m_listing->toPlainText() == text)
        return;
    m_listing->setPlainText(text);
    m_listing->moveCursor(QTextCursor::End);
    m_listing->ensureCursorVisible();
}

// An asterisk after the caption marks unsaved changes.
void FormAsic::showTitle()
{
    setWindowTitle(m_document->modified() ? texts::kCaption + QLatin1Char('*') : texts::kCaption);
}

} // namespace tarvo
