/*
 * Brings a picture into the sprite being edited, either by matching its colours to the pens or by
 * a full conversion with its own inks. A loaded or pasted picture becomes the source; a load also
 * draws it into the small working picture. The colour map is filled from the source or the pens
 * and steers the transfer by map, while the nearest-colour transfers read the working picture. The
 * conversion keeps a preview that is remade when settings, size, mode or relevant pens change,
 * once a first one exists. Changes to the sprite go through the workspace's changeSprite, and
 * paths are asked for by emitting fileRequested with a tag.
 */
#include "ui/import/form_importar.h"

#include "core/files/field_reader.h"
#include "core/import/colour_search.h"
#include "core/import/import_geometry.h"
#include "core/import/picture_import.h"
#include "core/palette/palette_file.h"
#include "core/screen/screen_conversion.h"
#include "picture/picture_reader.h"
#include "ui/import/form_importar_texts.h"
#include "ui/import/import_pictures.h"
#include "ui/shell/colour_convert.h"
#include "ui/shell/controls.h"
#include "ui/shell/file_drops.h"
#include "ui/shell/message_box.h"
#include "ui/shell/picture_box.h"
#include "ui/shell/system_colours.h"
#include "ui/documents/workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

namespace tarvo {

namespace texts = form_importar_texts;

namespace {

// The two buttons that tell the pink "Transferir a TARVO" apart from the plain one.
constexpr Colour kPinkButton = 0x00FFC0FF;
const QString kResizeFile = QStringLiteral("myfile.bmp");

// The working picture's box: its drawing area inside a one-pixel border.
constexpr int kBorder = 1;
// The border is added on both sides: a 70 x 40 drawing area needs a 72 x 42 box.
QSize workingBoxSize(int width, int height)
{
    return {width + 2 * kBorder, height + 2 * kBorder};
}

constexpr QPoint kWorkingAt(8, 264);
constexpr int kRight = 344;
constexpr int kCommandsLeft = 512;
constexpr int kCommandWidth = 144;

// Filled through the palette, so it follows no style sheet.
void fill(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
}

// A map entry: its colour behind a caption that stays readable on it.
void fillEntry(QLabel* l, const QColor& colour)
{
    fill(l, colour);
    QPalette p = l->palette();
    // Lightness runs from 0 to 255, so the darker half gets white text and the lighter half black.
    p.setColor(QPalette::WindowText, colour.lightness() < 128 ? Qt::white : Qt::black);
    l->setPalette(p);
}

QColor windowBackground()
{
    return systemColour(SystemColour::WindowBackground);
}

constexpr QRect kConversionAt(8, 452, 648, 152);
// The combo box stores these values as item data and they are read back from there, so the order
// of the list's items carries no meaning.
enum class PaletteChoice
{
    Current,
    File,
    Automatic,
};

QComboBox* combo(const QString& name, const QString& title, const QString& tip, QWidget* parent,
                 QRect at)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(at);
    c->setToolTip(tip);
    c->setAccessibleName(title);
    c->setAccessibleDescription(tip);
    return c;
}

// Measured leaves the switch and shares the last return, which also gives the function a valid
// reference for a value outside the enumeration.
const QString& tableCaption(ColourTable table)
{
    switch (table) {
    case ColourTable::Tarvo:
        return texts::kTableTarvo;
    case ColourTable::Ideal:
        return texts::kTableIdeal;
    case ColourTable::Plus:
        return texts::kTablePlus;
    case ColourTable::Measured:
        break;
    }
    return texts::kTableMeasured;
}

// A pen's ink as its label holds it.
int inkOfPen(const PenTable& pens, int pen)
{
    // The inks of pens 0 to pen are fetched and the last one taken: pen 3 asks for four inks and
    // uses the fourth. The pen must not be negative, or the list would have no last element.
    return inksOfPens(pens, pen + 1).back();
}

} // namespace

// The order of these calls matters. buildConversion connects to the size fields that buildSizes
// makes, setTabOrderOfControls looks the controls up by name and so needs them all built, and
// showMap writes into the labels from buildMap.
FormImportar::FormImportar(Workspace* workspace, QWidget* parent)
    : QWidget(parent), m_workspace(workspace)
{
    setObjectName(QStringLiteral("FormImportar"));
    // A dropped picture is the drawing, loaded as "Cargar" loads it.
    acceptFileDrops(this, pictureFormats(), [this](const QString& path) {
        setDrawingPath(path);
        loadDrawing();
    });
    setWindowTitle(texts::kCaption);
    setFixedSize(kWidth, kHeight);
    buildPictures();
    buildPaths();
    buildSizes();
    buildMap();
    buildCommands();
    buildTabs();
    buildConversion();
    setTabOrderOfControls();
    showMap();
}

void FormImportar::buildPictures()
{
    // A picture shows at its own size; a large one scrolls inside its place.
    m_sourceArea = new QScrollArea(this);
    m_sourceArea->setObjectName(QStringLiteral("ScrollPicture2"));
    m_sourceArea->setGeometry(8, 8, 328, 248);
    m_sourceArea->setWidgetResizable(false);
    // Made without a parent, since setWidget below gives it to the scroll area.
    m_sourceBox = new PictureBox;
    m_sourceBox->setObjectName(QStringLiteral("Picture2"));
    m_sourceBox->setFixedSize(64, 64);
    m_sourceBox->clear(windowBackground());
    m_sourceBox->setToolTip(texts::kSourcePicture);
    m_sourceBox->setAccessibleName(texts::kSourcePicture);
    m_sourceArea->setWidget(m_sourceBox);
    m_sourceArea->setAccessibleName(texts::kSourcePicture);
    m_sourceBox->installEventFilter(this);
    // The picture is often smaller than its place, and a click beside it lands on the viewport
    // instead of the box. Both are watched, so the paste menu opens either way.
    m_sourceArea->viewport()->installEventFilter(this);

    m_pasteMenu = new QMenu(this);
    m_pasteMenu->setObjectName(QStringLiteral("menu_copiar_pegar"));
    QAction* pasteAction = m_pasteMenu->addAction(texts::kPasteMenu);
    pasteAction->setObjectName(QStringLiteral("Pegar"));
    connect(pasteAction, &QAction::triggered, this, [this] { paste(); });

    m_working = new PictureBox(this);
    m_working->setObjectName(QStringLiteral("Picture3"));
    m_working->setFlatBorder(palette().color(QPalette::Dark));
    m_working->move(kWorkingAt);
    m_working->setFixedSize(workingBoxSize(kWorkingWidth, kWorkingHeight));
    m_working->clear(windowBackground());
    m_working->setToolTip(texts::kWorkingPicture);
    m_working->setAccessibleName(texts::kWorkingPicture);
}

void FormImportar::buildPaths()
{
    struct Path
    {
        const char* frame;
        const QString& title;
        const char* field;
        // Address of the member that receives the field, so one loop can set both m_palettePath
        // and m_drawingPath.
        QLineEdit** target;
        const char* browse;
        const QString& browseTip;
        // Sent with fileRequested to tell the receiver which path is wanted.
        const char* tag;
        int y;
    };
    const Path paths[] = {
        {"FramePaleta", texts::kPalette, "Text1", &m_palettePath, "Command12",
         texts::kTipChoosePalette, "CargaPaletaImg", 4},
        {"FrameDibujo", texts::kDrawing, "Text4", &m_drawingPath, "Command13",
         texts::kTipChooseDrawing, "CargaSptImg", 58},
    };
    for (const Path& p : paths) {
        QGroupBox* box = frame(QLatin1String(p.frame), p.title, this, {kRight, p.y, 312, 52});
        *p.target =
            field(QLatin1String(p.field), texts::kInitialPath, box, {8, 20, 168, 24}, p.title);
        QPushButton* browse =
            button(QLatin1String(p.browse), texts::kBrowse, p.browseTip, box, {180, 20, 28, 24});
        browse->setAccessibleName(p.browseTip);
        // Copied into a string of its own, because the handler outlives this function and its
        // table of paths.
        const QString tag = QLatin1String(p.tag);
        connect(browse, &QPushButton::clicked, this, [this, tag] { emit fileRequested(tag); });
    }
    // The loop kept no pointers to its frames, so they are found again by the names given in the
    // table.
    auto* paletteBox = findChild<QGroupBox*>(QStringLiteral("FramePaleta"));
    auto* drawingBox = findChild<QGroupBox*>(QStringLiteral("FrameDibujo"));
    QPushButton* set = button(QStringLiteral("Command18"), texts::kSet, texts::kTipSet, paletteBox,
                              {212, 20, 92, 24});
    connect(set, &QPushButton::clicked, this, [this] { establecer(); });
    m_load = button(QStringLiteral("Command8"), texts::kLoad, texts::kTipLoad, drawingBox,
                    {212, 20, 92, 24});
    // Stays disabled until establecer has read a palette picture. A drawing dropped on the window
    // calls loadDrawing directly and does not wait for this button.
    m_load->setEnabled(false);
    connect(m_load, &QPushButton::clicked, this, [this] { loadDrawing(); });
}

void FormImportar::buildSizes()
{
    constexpr int y = 116;
    label(QStringLiteral("LabelAncho"), texts::kWidth, this, {kRight, y, 40, 22});
    m_width = field(QStringLiteral("ancho_imagen"), texts::kInitialSize, this,
                    {kRight + 42, y, 36, 22}, texts::kWidth);
    label(QStringLiteral("LabelAlto"), texts::kHeight, this, {kRight + 84, y, 32, 22});
    m_height = field(QStringLiteral("Alto_imagen"), texts::kInitialSize, this,
                     {kRight + 118, y, 36, 22}, texts::kHeight);

    struct Preset
    {
        const char* name;
        const QString& caption;
        const QString& tip;
        int width;
        int height;
        int x;
    };
    const Preset presets[] = {
        {"Command10", texts::k8x16, texts::kTip8x16, 8, 16, kRight + 160},
        {"Command11", texts::k16x16, texts::kTip16x16, 16, 16, kRight + 210},
    };
    for (const Preset& p : presets) {
        QPushButton* b = button(QLatin1String(p.name), p.caption, p.tip, this, {p.x, y, 48, 22});
        // Width and height are captured by value, since the table of presets is gone when the
        // button is clicked.
        connect(b, &QPushButton::clicked, this, [this, w = p.width, h = p.height] {
            m_width->setText(QString::number(w));
            m_height->setText(QString::number(h));
        });
    }
    QPushButton* paste = button(QStringLiteral("Command2"), texts::kPaste, texts::kTipPaste, this,
                                {kRight + 264, y, 48, 22});
    paste->setAccessibleName(texts::kTipPaste);
    connect(paste, &QPushButton::clicked, this, [this] { this->paste(); });
}

void FormImportar::buildMap()
{
    QGroupBox* box =
        frame(QStringLiteral("FrameMapa"), texts::kMapTitle, this, {kRight, 144, 160, 244});
    // The labels after the map's own entries end with the reserved one, at index kEntries. For the
    // others the column is i / 8 and the row i % 8: entry 10 is in column 1, row 2, at x = 8 + 74
    // = 82 and y = 20 + 48 = 68.
    for (int i = 0; i < kMapLabels; ++i) {
        auto* entry = new QLabel(box);
        entry->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        // Two columns of eight, 0..7 on the left; the reserved entry under them.
        if (i < ColourMap::kEntries)
            entry->setGeometry(8 + (i / 8) * 74, 20 + (i % 8) * 24, 70, 20);
        else
            entry->setGeometry(8, 20 + 8 * 24 + 8, 144, 20);
        // A label does not paint its palette's window colour by itself; without this the entry
        // colours set by fillEntry would not show.
        entry->setAutoFillBackground(true);
        entry->setFrameShape(QFrame::Box);
        entry->setAlignment(Qt::AlignCenter);
        m_mapLabels[std::size_t(i)] = entry;
    }
    // Filled once here. showMap stops before this index, so the reserved entry keeps its colour
    // and text whatever the map holds.
    QLabel* reserved = m_mapLabels[ColourMap::kEntries];
    fillEntry(reserved, toQColor(kReservedColour));
    reserved->setText(QString::number(kReservedColour));
    reserved->setToolTip(texts::kReservedEntry);
    reserved->setAccessibleName(texts::kReservedEntry);
}

void FormImportar::buildCommands()
{
    struct Command
    {
        const char* name;
        const QString& caption;
        const QString& tip;
        bool pink;
        int y;
    };
    const Command commands[] = {
        {"Command14", texts::kCopyPalette, texts::kTipCopyPalette, true, 148},
        {"Command15", texts::kTransfer, texts::kTipTransferReserved, true, 182},
        {"Command19", texts::kResize, texts::kTipResize, false, 216},
        {"Command21", texts::kSearchColours, texts::kTipSearchColours, false, 250},
        {"Command20", texts::kTransfer, texts::kTipTransferAll, false, 284},
    };
    for (const Command& c : commands) {
        QPushButton* b = button(QLatin1String(c.name), c.caption, c.tip, this,
                                {kCommandsLeft, c.y, kCommandWidth, 28});
        if (c.pink)
            fill(b, toQColor(kPinkButton));
    }
    // Finds a button by the name the table above gave it. The two must agree: an unknown name
    // gives a null sender, and Qt then prints a warning and makes no connection.
    const auto on = [this](const char* name, auto run) {
        connect(findChild<QPushButton*>(QLatin1String(name)), &QPushButton::clicked, this, run);
    };
    on("Command14", [this] { copyPalette(); });
    on("Command15", [this] { transferKeepingReserved(); });
    on("Command19", [this] { resizeWorking(); });
    on("Command21", [this] { searchDrawingColours(); });
    on("Command20", [this] { transferAllPens(); });

    // Never enabled: the window closes by its frame's close box.
    QPushButton* exit = button(QStringLiteral("Command1"), texts::kExit, texts::kTipExit, this,
                               {kCommandsLeft, 414, kCommandWidth, 28});
    exit->setEnabled(false);
}

void FormImportar::buildTabs()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setGeometry(8, 336, 328, 108);

    auto* cpc = new QWidget;
    cpc->setObjectName(QStringLiteral("TabCPC"));
    m_searchRow = button(QStringLiteral("Command7"), texts::kSearchPalette,
                         texts::kTipSearchPaletteRow, cpc, {8, 16, 144, 28});
    // Enabled, like the square search on the other tab, by establecer and loadDrawing once a
    // picture has been read.
    m_searchRow->setEnabled(false);
    connect(m_searchRow, &QPushButton::clicked, this, [this] { searchPaletteRow(); });
    QPushButton* transferSprite = button(QStringLiteral("Command9"), texts::kTransferSprite,
                                         texts::kTipTransferSprite, cpc, {160, 16, 144, 28});
    connect(transferSprite, &QPushButton::clicked, this, [this] { transferByMap(); });
    m_tabs->addTab(cpc, texts::kTabCpc);

    auto* plus = new QWidget;
    plus->setObjectName(QStringLiteral("TabCPCPlus"));
    QPushButton* toAsic = button(QStringLiteral("Command4"), texts::kSearchColours,
                                 texts::kTipExportToAsic, plus, {8, 16, 100, 28});
    connect(toAsic, &QPushButton::clicked, this, [this] { sendToAsic(); });
    // Does nothing: the export is the button beside it.
    button(QStringLiteral("Command5"), texts::kExportAsic, texts::kTipExportAsic, plus,
           {112, 16, 96, 28});
    m_searchSquare = button(QStringLiteral("Command6"), texts::kSearchPalette,
                            texts::kTipSearchPaletteSquare, plus, {212, 16, 100, 28});
    m_searchSquare->setEnabled(false);
    connect(m_searchSquare, &QPushButton::clicked, this, [this] { searchPaletteSquare(); });
    m_tabs->addTab(plus, texts::kTabCpcPlus);
}

// Builds the conversion's settings, commands and preview. The change signals of the lists, the
// strength, the file field, the sizes and the workspace are connected at the end, when the
// controls their handlers read exist.
void FormImportar::buildConversion()
{
    QGroupBox* box = frame(QStringLiteral("FrConversion"), texts::kConversion, this, kConversionAt);

    label(QStringLiteral("LabelTabla"), texts::kTable, box, {8, 20, 40, 24});
    m_table = combo(QStringLiteral("ComboTabla"), texts::kTable, texts::kTipTable, box,
                    {50, 20, 120, 24});
    // Each item carries its enumerator as data, and conversionSettings casts that back, so
    // captions and order can change without touching the conversion.
    for (ColourTable t : allColourTables())
        m_table->addItem(tableCaption(t), int(t));

    label(QStringLiteral("LabelDistancia"), texts::kDistance, box, {178, 20, 60, 24});
    m_distance = combo(QStringLiteral("ComboDistancia"), texts::kDistance, texts::kTipDistance, box,
                       {240, 20, 96, 24});
    m_distance->addItem(texts::kDistanceCiede, int(ColourDistance::Ciede2000));
    m_distance->addItem(texts::kDistanceOkLab, int(ColourDistance::OkLab));
    m_distance->addItem(texts::kDistanceRgb, int(ColourDistance::Rgb));

    label(QStringLiteral("LabelTramado"), texts::kDither, box, {344, 20, 56, 24});
    m_dither = combo(QStringLiteral("ComboTramado"), texts::kDither, texts::kTipDither, box,
                     {402, 20, 136, 24});
    m_dither->addItem(texts::kDitherNone, int(Dither::None));
    m_dither->addItem(texts::kDitherFloyd, int(Dither::FloydSteinberg));
    m_dither->addItem(texts::kDitherAtkinson, int(Dither::Atkinson));
    m_dither->addItem(texts::kDitherSierra, int(Dither::SierraLite));
    m_dither->addItem(texts::kDitherBayer.arg(2), int(Dither::Bayer2));
    m_dither->addItem(texts::kDitherBayer.arg(4), int(Dither::Bayer4));
    m_dither->addItem(texts::kDitherBayer.arg(8), int(Dither::Bayer8));

    label(QStringLiteral("LabelIntensidad"), texts::kStrength, box, {8, 52, 64, 24});
    m_strength = new QSpinBox(box);
    m_strength->setObjectName(QStringLiteral("SpinIntensidad"));
    m_strength->setGeometry(74, 52, 96, 24);
    m_strength->setRange(0, 100);
    m_strength->setValue(100);
    m_strength->setSuffix(QStringLiteral(" %"));
    m_strength->setToolTip(texts::kTipStrength);
    m_strength->setAccessibleName(texts::kStrength);
    m_strength->setAccessibleDescription(texts::kTipStrength);
    // A typed strength waits for Enter or the focus leaving; an arrow step redraws at once.
    m_strength->setKeyboardTracking(false);

    label(QStringLiteral("LabelPaletaConversion"), texts::kConversionPalette, box,
          {178, 52, 60, 24});
    m_paletteChoice = combo(QStringLiteral("ComboPaleta"), texts::kConversionPalette,
                            texts::kTipConversionPalette, box, {240, 52, 150, 24});
    m_paletteChoice->addItem(texts::kPaletteCurrent, int(PaletteChoice::Current));
    m_paletteChoice->addItem(texts::kPaletteFile, int(PaletteChoice::File));
    m_paletteChoice->addItem(texts::kPaletteAutomatic, int(PaletteChoice::Automatic));
    m_paletteFile = field(QStringLiteral("TextPaletaConversion"), {}, box, {398, 52, 108, 24},
                          texts::kTipPaletteFile);
    m_paletteFile->setToolTip(texts::kTipPaletteFile);
    QPushButton* browse = button(QStringLiteral("CommandPaletaConversion"), texts::kBrowse,
                                 texts::kTipBrowsePaletteFile, box, {510, 52, 28, 24});
    browse->setAccessibleName(texts::kTipBrowsePaletteFile);
    connect(browse, &QPushButton::clicked, this,
            [this] { emit fileRequested(QStringLiteral("CargaPaletaConversion")); });

    label(QStringLiteral("LabelFijar"), texts::kLocks, box, {8, 120, 80, 24});
    // The boxes stand side by side, x moving on by each one's width: pens 0 to 9 take 30 each from
    // 92, so pen 10 starts at 392 and each later pen 38 further on.
    for (int pen = 0, x = 92; pen < PenTable::kDrawingPens; ++pen) {
        // Two-digit pens need the wider place.
        const int width = pen < 10 ? 30 : 38;
        auto* lock = new QCheckBox(QString::number(pen), box);
        lock->setObjectName(QStringLiteral("CheckFijar(%1)").arg(pen));
        lock->setGeometry(x, 120, width, 24);
        x += width;
        lock->setAccessibleName(texts::kLock.arg(pen));
        connect(lock, &QCheckBox::toggled, this, [this] { followSettings(); });
        m_locks[std::size_t(pen)] = lock;
    }

    m_maskAlpha = new QCheckBox(texts::kMaskAlpha, box);
    m_maskAlpha->setObjectName(QStringLiteral("CheckMascara"));
    m_maskAlpha->setGeometry(398, 86, 160, 28);
    m_maskAlpha->setToolTip(texts::kTipMaskAlpha);
    m_maskAlpha->setAccessibleName(texts::kMaskAlpha);
    m_maskAlpha->setAccessibleDescription(texts::kTipMaskAlpha);
    connect(m_maskAlpha, &QCheckBox::toggled, this, [this] { followSettings(); });

    QPushButton* convertButton = button(QStringLiteral("CommandConvertir"), texts::kConvert,
                                        texts::kTipConvert, box, {8, 86, 162, 28});
    connect(convertButton, &QPushButton::clicked, this, [this] { convert(); });
    m_transferConversion =
        button(QStringLiteral("CommandTransferirConversion"), texts::kTransferConversion,
               texts::kTipTransferConversion, box, {178, 86, 212, 28});
    // Disabled until convertPreview has succeeded once, since before that there is no result to
    // place.
    m_transferConversion->setEnabled(false);
    connect(m_transferConversion, &QPushButton::clicked, this, [this] { transferConversion(); });
    QPushButton* screenButton = button(QStringLiteral("CommandPantalla"), texts::kScreen,
                                       texts::kTipScreen, box, {562, 86, 78, 28});
    connect(screenButton, &QPushButton::clicked, this, [this] { convertScreen(); });

    m_conversion = new PictureBox(box);
    m_conversion->setObjectName(QStringLiteral("PictureConversion"));
    m_conversion->setFlatBorder(palette().color(QPalette::Dark));
    // Sets the preview against the right side: 648 less a margin of 8 less the box's 72 gives x =
    // 568, so it ends at 640. The height passed as 0 plays no part, as only the width is used.
    m_conversion->move(kConversionAt.width() - 8 - workingBoxSize(kWorkingWidth, 0).width(), 20);
    m_conversion->setFixedSize(workingBoxSize(kWorkingWidth, kWorkingHeight));
    m_conversion->clear(windowBackground());
    m_conversion->setToolTip(texts::kConversionPicture);
    m_conversion->setAccessibleName(texts::kConversionPicture);

    // A preview once shown keeps to the settings, so it always shows what the transfer
    // takes. The file field waits for Enter or the focus leaving, not each keystroke.
    for (QComboBox* c : {m_table, m_distance, m_dither, m_paletteChoice})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            // Connected after the lists are filled, because adding the first item to an empty
            // combo box already changes its index, and showConversionChoices would then reach for
            // lock boxes not yet made. The file field and locks are brought in line with the
            // choice before the preview is remade.
            showConversionChoices();
            followSettings();
        });
    connect(m_strength, &QSpinBox::valueChanged, this, [this] { followSettings(); });
    connect(m_paletteFile, &QLineEdit::editingFinished, this, [this] { followSettings(); });
    for (QLineEdit* side : {m_width, m_height})
        connect(side, &QLineEdit::editingFinished, this, [this] { followSettings(); });
    // Another mode can mean another number of pens, so the locks are enabled afresh and the
    // preview is remade.
    connect(m_workspace, &Workspace::modeChanged, this, [this] {
        showConversionChoices();
        followSettings();
    });
    connect(m_workspace, &Workspace::pensChanged, this, [this] {
        // The lock tooltips name each pen's ink and are refreshed on any pen change. The preview
        // is remade only if its inks depend on the pens, which saves a conversion that would
        // choose the same inks.
        showConversionChoices();
        if (followsPens())
            followSettings();
    });
    // No signal has fired for the initial selection, so the file field, the locks and their
    // tooltips are set up here.
    showConversionChoices();
}

void FormImportar::setTabOrderOfControls()
{
    // The order of the work: palette, drawing, size, then the searches and transfers.
    const char* names[] = {"Text1",
                           "Command12",
                           "Command18",
                           "Text4",
                           "Command13",
                           "Command8",
                           "ancho_imagen",
                           "Alto_imagen",
                           "Command10",
                           "Command11",
                           "Command2",
                           "Command14",
                           "Command15",
                           "Command19",
                           "Command21",
                           "Command20",
                           "SSTab1",
                           "ComboTabla",
                           "ComboDistancia",
                           "ComboTramado",
                           "SpinIntensidad",
                           "ComboPaleta",
                           "TextPaletaConversion",
                           "CommandPaletaConversion"};
    // Then the pens the automatic inks keep, and the conversion's commands.
    QList<QWidget*> order;
    for (const char* name : names)
        order << findChild<QWidget*>(QLatin1String(name));
    for (QCheckBox* lock : m_locks)
        order << lock;
    order << m_maskAlpha << findChild<QWidget*>(QStringLiteral("CommandConvertir"))
          << m_transferConversion << findChild<QWidget*>(QStringLiteral("CommandPantalla"));
    QWidget* previous = nullptr;
    // Each widget is linked to the last one found. A name that finds no widget is passed over, so
    // the chain closes around the gap instead of breaking there.
    for (QWidget* w : order) {
        if (previous && w)
            setTabOrder(previous, w);
        if (w)
            previous = w;
    }
}

void FormImportar::setPalettePath(const QString& path)
{
    m_palettePath->setText(path);
}

void FormImportar::setDrawingPath(const QString& path)
{
    m_drawingPath->setText(path);
}

QString FormImportar::palettePath() const
{
    return m_palettePath->text();
}

QString FormImportar::drawingPath() const
{
    return m_drawingPath->text();
}

// The path is written before the choice is switched, because the switch calls followSettings,
// which reads the field. When the file choice is already set no index change comes, and setText
// does not raise editingFinished, so the preview has to be remade by a direct call.
void FormImportar::setConversionPalettePath(const QString& path)
{
    m_paletteFile->setText(path);
    const int file = m_paletteChoice->findData(int(PaletteChoice::File));
    if (m_paletteChoice->currentIndex() != file)
        m_paletteChoice->setCurrentIndex(file); // the change makes the preview again
    else
        followSettings();
}

ImportFolder FormImportar::folder() const
{
    // Without a folder source a default ImportFolder is handed to the save.
    return m_folderSource ? m_folderSource() : ImportFolder{};
}

// Common path for the palette picture and the drawing. A screen file is read in the sprite's mode
// with the inks from screenFileInks; other paths are read as pictures. A failure is shown and
// leaves the source, the working picture and the preview untouched, whereas a warning is shown and
// the load goes on.
bool FormImportar::loadPicture(const QString& path)
{
    QString warning;
    const TakenPicture taken =
        isScreenFilePath(path)
            ? takeScreenFile(path, m_workspace->model().sprite.mode(), screenFileInks(), warning)
            : takePictureFile(path);
    if (!taken.ok()) {
        showMessage(this, QString::fromStdString(taken.error));
        return false;
    }
    if (!warning.isEmpty())
        showMessage(this, warning);
    showSource(*taken.value, taken.withAlpha);
    drawWorking();
    return true;
}

// Keeps two forms of one picture. withAlpha may be null; fittedPicture and convertScreen then fall
// back to the plain image. Both members are replaced together, or a conversion would use the
// transparency of an earlier picture.
void FormImportar::showSource(const QImage& image, const QImage& withAlpha)
{
    m_source = image;
    m_sourceAlpha = withAlpha;
    m_sourceBox->setFixedSize(image.size());
    m_sourceBox->setPicture(image);
}

// Run after showSource, since it draws from m_source. It also remakes the conversion preview,
// which would otherwise still show the picture before this load.
void FormImportar::drawWorking()
{
    // A load always draws the full 70 x 40, whatever size "resize" left the box at.
    m_working->setFixedSize(workingBoxSize(kWorkingWidth, kWorkingHeight));
    m_working->drawStretched(m_source, QRect(0, 0, kWorkingWidth, kWorkingHeight));
    followSettings();
}

bool FormImportar::cargar()
{
    return loadPicture(palettePath());
}

// Reads the palette picture as the source and fills the colour map from it with the row search.
// The map is kept when loadDrawing later replaces the source, which lets transferByMap match a
// drawing against colours taken from another picture. The buttons enabled here stay enabled
// afterwards.
bool FormImportar::establecer()
{
    if (!cargar())
        return false;
    m_load->setEnabled(true);
    m_searchRow->setEnabled(true);
    m_searchSquare->setEnabled(true);
    searchPaletteRow();
    return true;
}

// Replaces the source and the working picture but not the colour map. The size message comes after
// a successful load, as a reminder before a transfer.
bool FormImportar::loadDrawing()
{
    if (!loadPicture(drawingPath()))
        return false;
    m_searchRow->setEnabled(true);
    m_searchSquare->setEnabled(true);
    showMessage(this, texts::kCheckSize);
    return true;
}

// Replaces the source but, unlike a file load, does not draw it into the working picture. The
// searches, transferByMap and the conversion see the pasted picture at once; the two
// nearest-colour transfers see it after resizeWorking has drawn it.
bool FormImportar::paste()
{
    const TakenPicture taken = takeClipboardPicture();
    if (!taken.ok()) {
        showMessage(this, QString::fromStdString(taken.error));
        return false;
    }
    showSource(*taken.value, taken.withAlpha);
    followSettings();
    return true;
}

// Fills the map from the sprite's pens, the opposite direction to the searches, which fill it from
// the source picture. The sprite itself is not changed.
void FormImportar::copyPalette()
{
    const EditorModel& model = m_workspace->model();
    m_map.copyPens(model.pens, model.sprite.mode());
    showMap();
}

// Redraws the working picture for the size in the fields and saves it into the import folder. A
// bad size is told by transferSize and changes nothing. Without a source the box is still resized
// and saved, with nothing new drawn into it.
bool FormImportar::resizeWorking()
{
    const std::optional<TransferSize> size = transferSize();
    if (!size)
        return false;
    const ResizeGeometry g = resizeGeometry(*size);
    m_working->setFixedSize(workingBoxSize(g.boxWidth, g.boxHeight));
    if (!m_source.isNull())
        m_working->drawStretched(m_source, QRect(0, 0, g.areaWidth, g.areaHeight));
    const Result<QString> saved = saveIntoImportFolder(folder(), kResizeFile, *m_working);
    if (!saved.ok())
        showMessage(this, texts::kCannotSave.arg(QString::fromStdString(saved.path),
                                                 QString::fromStdString(saved.error)));
    // Runs whether or not the save worked, because the size fields may have changed since the last
    // preview. The returned value speaks for the save alone.
    followSettings();
    return saved.ok();
}

// Changes the map alone, as the square search does; the sprite's pens stay as they are. Points
// looked up beyond the picture's edge end up as outside entries, which showMap draws without a
// colour.
void FormImportar::searchPaletteRow()
{
    m_map.searchRow(sourcePixels());
    showMap();
}

void FormImportar::searchPaletteSquare()
{
    m_map.searchSquare(sourcePixels());
    showMap();
}

// Searches once and applies the same result twice: to the window's map, and to the sprite's pens
// inside changeSprite. The map is written outside that edit, so it keeps the found colours even if
// changeSprite returns false.
bool FormImportar::searchDrawingColours()
{
    const ColourSearchResult found = searchColours(sourcePixels());
    applyColourSearch(found, m_map);
    showMap();
    return m_workspace->changeSprite(texts::kUndoColourSearch, [&found](EditorModel& m) {
        applyColourSearch(found, m.pens);
        return true;
    });
}

// Reads the source picture at its own scale and goes by the colour map, so the map should be
// filled first by a search or by copyPalette. The working picture plays no part.
bool FormImportar::transferByMap()
{
    const std::optional<TransferSize> size = transferSize();
    if (!size)
        return false;
    return applyTransfer(
        tarvo::transferByColourMap(sourcePixels(), m_map, m_workspace->model().pens, *size));
}

// Reads the working picture, not the source, and compares it with the pens themselves, so the
// colour map is not used. The mode is passed along here, while transferAllPens works without it.
bool FormImportar::transferKeepingReserved()
{
    const std::optional<TransferSize> size = transferSize();
    if (!size)
        return false;
    const EditorModel& model = m_workspace->model();
    return applyTransfer(tarvo::transferNearestKeepingReserved(workingPixels(), model.pens,
                                                               model.sprite.mode(), *size));
}

bool FormImportar::transferAllPens()
{
    const std::optional<TransferSize> size = transferSize();
    if (!size)
        return false;
    return applyTransfer(
        tarvo::transferNearestAllPens(workingPixels(), m_workspace->model().pens, *size));
}

// The cell writes are worked out beforehand from the unchanged sprite and then applied together in
// a single changeSprite call, which gives the three transfers one shared undo text.
bool FormImportar::applyTransfer(const std::vector<CellWrite>& writes)
{
    return m_workspace->changeSprite(texts::kUndoTransfer, [&writes](EditorModel& m) {
        applyCellWrites(writes, m.sprite.cells());
        return true;
    });
}

void FormImportar::sendToAsic()
{
    emit asicExported(exportToAsic(sourcePixels(), m_map));
}

int FormImportar::conversionPens() const
{
    return importPenCount(m_workspace->model().sprite.mode());
}

// Brings the controls in line with the palette choice, the mode and the pens. A lock can be set
// only for automatic inks and a pen the mode has. Disabling does not uncheck it: a lock on pen 7
// set in mode 0 is greyed in mode 1, where lockedInks stops at the mode's pen count, and counts
// again once mode 0 returns.
void FormImportar::showConversionChoices()
{
    const auto choice = PaletteChoice(m_paletteChoice->currentData().toInt());
    m_paletteFile->setEnabled(choice == PaletteChoice::File);
    const int count = conversionPens();
    const PenTable& pens = m_workspace->model().pens;
    for (int pen = 0; pen < PenTable::kDrawingPens; ++pen) {
        QCheckBox* lock = m_locks[std::size_t(pen)];
        lock->setEnabled(choice == PaletteChoice::Automatic && pen < count);
        lock->setToolTip(texts::kTipLock.arg(pen).arg(inkOfPen(pens, pen)));
    }
}

// One place per pen, empty where the ink is free to choose. With four pens and a lock on pen 2,
// places 0, 1 and 3 are empty and place 2 holds the ink that pen has now.
std::vector<std::optional<int>> FormImportar::lockedInks(int count) const
{
    std::vector<std::optional<int>> locked(static_cast<std::size_t>(count));
    for (int pen = 0; pen < count; ++pen)
        if (m_locks[std::size_t(pen)]->isChecked())
            locked[std::size_t(pen)] = inkOfPen(m_workspace->model().pens, pen);
    return locked;
}

// Tells whether a pen change can alter the inks of the conversion. The current palette is the pens
// themselves; automatic inks depend on them through locked pens, so one lock within the mode's
// pens is enough; a palette file brings its own.
bool FormImportar::followsPens() const
{
    const auto choice = PaletteChoice(m_paletteChoice->currentData().toInt());
    if (choice == PaletteChoice::Current)
        return true;
    if (choice != PaletteChoice::Automatic)
        return false;
    for (const std::optional<int>& ink : lockedInks(conversionPens()))
        if (ink)
            return true;
    return false;
}

// Meeting point of the change signals. It remakes the preview quietly: a size that cannot be read,
// perhaps half typed, is not reported, and a palette problem is told once rather than at each
// change.
void FormImportar::followSettings()
{
    // Before the first "Convertir" there is nothing to follow.
    if (!m_converted)
        return;
    // Picking the file choice before its path is written is no request to read nothing.
    if (PaletteChoice(m_paletteChoice->currentData().toInt()) == PaletteChoice::File &&
        m_paletteFile->text().isEmpty())
        return;
    convertPreview(Asked::BySettings);
}

// With an unreadable palette file chosen, changing the dither three times shows the message once,
// while pressing the convert button shows it again each time. The last message is remembered in
// both cases, so a change of settings right after a button press does not repeat it.
void FormImportar::tellPaletteProblem(const QString& message, Asked asked)
{
    if (asked == Asked::ByPerson || message != m_toldPaletteProblem)
        showMessage(this, message);
    m_toldPaletteProblem = message;
}

// Gives the inks for the first count pens: copied from the sprite's pens, left to the conversion
// except for locked pens, or read from the palette file. The file is read again on each call, so
// an edited file is picked up by the next conversion. No value means the problem has already gone
// through tellPaletteProblem.
std::optional<InkChoice> FormImportar::conversionInks(int count, Asked asked)
{
    switch (PaletteChoice(m_paletteChoice->currentData().toInt())) {
    case PaletteChoice::Current:
        return InkChoice::of(inksOfPens(m_workspace->model().pens, count));
    case PaletteChoice::Automatic:
        return InkChoice::automaticKeeping(lockedInks(count));
    case PaletteChoice::File:
        break;
    }
    const QString path = m_paletteFile->text();
    const Result<PaletteInks> loaded = readPaletteFile(path.toStdString());
    if (!loaded.ok()) {
        // A file that is there but far too big is no palette file either.
        const bool unreadable = loaded.error != kNotAPaletteFile &&
                                loaded.error != tooLargeText(kMaxPaletteFileBytes);
        tellPaletteProblem(
            (unreadable ? texts::kPaletteFileMissing : texts::kPaletteFileBad).arg(path), asked);
        return std::nullopt;
    }
    // Takes the leading inks of the file: with a count of 4, its first four. The count must not be
    // larger than the number of inks a palette file holds.
    return InkChoice::of(std::vector<int>(loaded.value->begin(), loaded.value->begin() + count));
}

bool FormImportar::convert()
{
    return convertPreview(Asked::ByPerson);
}

// Returns the source scaled for the transfer box, keeping the last result. A change of dither,
// distance or inks reuses it and repeats only the colour conversion; another picture, mode or box
// scales anew. The pointer leads into m_fitted, so it holds until a later call replaces that. Null
// means there is no source or no usable size.
const FormImportar::Fitted* FormImportar::fittedPicture(TransferSize box)
{
    // The form with transparency is preferred, because the mask setting has nothing to work on in
    // the plain image.
    const QImage& image = m_sourceAlpha.isNull() ? m_source : m_sourceAlpha;
    if (image.isNull())
        return nullptr;
    const int mode = m_workspace->model().sprite.mode();
    // cacheKey identifies the image's content, so a newly loaded picture misses here even when its
    // size is the same.
    if (m_fitted && m_fitted->picture == image.cacheKey() && m_fitted->mode == mode &&
        m_fitted->box == box)
        return &*m_fitted;
    // Dropped before the new one is made, so a failure below leaves no entry behind and the large
    // old picture is not held during scaling.
    m_fitted.reset();
    Picture picture = pictureFromImage(image);
    const PixelSize drawn =
        fittedInside(picture.width, picture.height, mode, box.width(), box.height());
    // Inside a box of the grid the even width always fits the grid.
    const std::optional<ConversionSize> size = conversionSize(drawn, mode, ConversionTarget::Grid);
    if (!size)
        return nullptr;
    m_fitted = Fitted{image.cacheKey(), mode, box, *size,
                      fitPicture(std::move(picture), drawn, ResampleFilter::Area)};
    return &*m_fitted;
}

// Converts the source for the grid and shows the result. The steps that can fail come first, and
// the members are replaced at the end, so a failure leaves the old preview together with the
// m_converted it was drawn from. asked decides which problems are told.
bool FormImportar::convertPreview(Asked asked)
{
    // A bad size is reported only when the button was pressed.
    const std::optional<TransferSize> box = transferSize(asked == Asked::ByPerson);
    if (!box)
        return false;
    const Fitted* fitted = fittedPicture(*box);
    if (!fitted)
        return false;
    const int mode = m_workspace->model().sprite.mode();
    PictureImport import{mode, conversionSettings(), {}};
    std::optional<InkChoice> inks = conversionInks(conversionPens(), asked);
    if (!inks)
        return false;
    import.inks = std::move(*inks);
    // The mode and box are stored with the result so that transferConversion can tell whether it
    // still fits. The last value says whether placing it also sets the pens' inks; with the
    // current palette the inks came from those pens already.
    Converted converted{mode, *box, convertPicture(fitted->fitted, fitted->size, import),
                        PaletteChoice(m_paletteChoice->currentData().toInt()) !=
                            PaletteChoice::Current};

    // The conversion at the top left of the preview's 70 x 40, as it lands in the grid.
    const FirmwareColours& colours = firmwareColours(import.settings.table);
    const Colour mask = m_workspace->model().pens.colour(PenTable::kMaskPen);
    QImage preview(kWorkingWidth, kWorkingHeight, QImage::Format_RGB32);
    // A result smaller than the preview leaves the rest in the window's colour.
    preview.fill(windowBackground());
    const ConvertedPicture& result = converted.picture;
    const int width = result.size.whole.width;
    for (int y = 0; y < result.size.whole.height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pens are stored row by row: at a width of 16, the pixel at x = 3, y = 2 is number 2
            // * 16 + 3 = 35. The pen leads to an ink and the ink to a colour of the chosen table.
            // A masked pixel has no ink, so it must be sorted out before its value is used as an
            // index.
            const int pen = result.pens[std::size_t(y * width + x)];
            const Colour c =
                pen == kMaskPixel ? mask : colours[std::size_t(result.inks[std::size_t(pen)])];
            preview.setPixelColor(x, y, toQColor(c));
        }
    m_conversion->setPicture(preview);
    // Moved only now, because result refers into converted while the preview is drawn.
    m_converted = std::move(converted);
    // After a success the same palette problem counts as new and is told again if it comes back.
    m_toldPaletteProblem.clear();
    m_transferConversion->setEnabled(true);
    return true;
}

ConversionSettings FormImportar::conversionSettings() const
{
    ConversionSettings settings;
    settings.table = ColourTable(m_table->currentData().toInt());
    settings.distance = ColourDistance(m_distance->currentData().toInt());
    settings.dither = Dither(m_dither->currentData().toInt());
    // Whole per cent, kept between 0 and 100 by the spin box.
    settings.strength = m_strength->value();
    settings.maskAlpha = m_maskAlpha->isChecked();
    return settings;
}

// A screen file is drawn in the palette file chosen for the conversion, else in the pens.
std::vector<int> FormImportar::screenFileInks()
{
    // Asks for inks for the full set of drawing pens, whatever the mode. If the palette file
    // cannot be read, the problem is told as for a button press, and the screen file is still
    // drawn, with the sprite's own pens.
    if (PaletteChoice(m_paletteChoice->currentData().toInt()) == PaletteChoice::File &&
        !m_paletteFile->text().isEmpty())
        if (auto inks = conversionInks(PenTable::kDrawingPens, Asked::ByPerson))
            return inks->given;
    return inksOfPens(m_workspace->model().pens, PenTable::kDrawingPens);
}

// Converts the source for a screen instead of the grid, so neither the size fields nor the fitted
// picture kept for the preview are used. Settings and inks are the same as for the preview, but
// palette problems are told each time. The preview and m_converted stay as they are.
bool FormImportar::convertScreen()
{
    const QImage& image = m_sourceAlpha.isNull() ? m_source : m_sourceAlpha;
    if (image.isNull()) {
        showMessage(this, texts::kNoPicture);
        return false;
    }
    const int mode = m_workspace->model().sprite.mode();
    Picture picture = pictureFromImage(image);
    // The size is worked out before importPicture, which the picture is moved into.
    const Result<ConversionSize> size =
        screenConversionSize(picture.width, picture.height, mode, std::nullopt, std::nullopt);
    if (!size.ok())
        return false;
    std::optional<InkChoice> inks = conversionInks(conversionPens(), Asked::ByPerson);
    if (!inks)
        return false;
    const PictureImport import{mode, conversionSettings(), std::move(*inks)};
    const ConvertedPicture imported =
        importPicture(std::move(picture), *size.value, ResampleFilter::Area, import);
    ConvertedScreen converted{screenWithPens(imported.pens, size.value->drawn, mode),
                              inksOfPens(m_workspace->model().pens, PenTable::kDrawingPens)};
    // The list starts with the inks of the sprite's pens and its front is overwritten with the
    // conversion's. With four converted inks, pens 4 to 15 keep the sprite's. There must not be
    // more converted inks than drawing pens.
    std::copy(imported.inks.begin(), imported.inks.end(), converted.inks.begin());
    // Stored before the question is asked, because the file is written later: fileRequested asks
    // for a path, and saveScreen then writes m_screen to it. A refusal still returns true and
    // keeps the screen, so saveScreen can be called afterwards.
    m_screen = std::move(converted);
    if (askToSaveScreen(this, *m_screen))
        emit fileRequested(QStringLiteral("GuardaPantalla"));
    return true;
}

// Writes the screen last made by convertScreen, which must have succeeded once. An empty problem
// text means success; otherwise the text is shown and false returned.
bool FormImportar::saveScreen(const QString& path)
{
    if (!m_screen) {
        showMessage(this, texts::kNoScreen);
        return false;
    }
    const QString problem = saveScreenFiles(path, *m_screen);
    if (!problem.isEmpty())
        showMessage(this, problem);
    return problem.isEmpty();
}

// Places the last conversion in the sprite. If the mode or the size fields differ from those it
// was made for, convert runs first, as if its button had been pressed, and its failure stops the
// transfer with the sprite unchanged.
bool FormImportar::transferConversion()
{
    if (!m_converted) {
        showMessage(this, texts::kNothingConverted);
        return false;
    }
    const std::optional<TransferSize> box = transferSize();
    if (!box)
        return false;
    // Mode 0 pens 4 to 15 are no pens in mode 1, and another box is another size: the
    // preview is made again, so what the grid takes is what the window shows.
    if ((m_converted->mode != m_workspace->model().sprite.mode() || m_converted->box != *box) &&
        !convert())
        return false;
    // The reference is taken after the possible convert, which replaces what m_converted holds.
    const Converted& c = *m_converted;
    return m_workspace->changeSprite(texts::kUndoConversion, [&c](EditorModel& m) {
        placeConversion(c.picture, c.setsInks, m);
        return true;
    });
}

// Reads both size fields into a transfer size, or gives nothing if either is unusable. The message
// quotes the text as typed. With tell false the caller gets the same answer without a message, as
// convertPreview needs when it follows a setting.
std::optional<TransferSize> FormImportar::transferSize(bool tell)
{
    const QString width = m_width->text();
    const QString height = m_height->text();
    const TransferSizeRead read = readTransferSize(width.toStdString(), height.toStdString());
    switch (read.problem) {
    case TransferSizeProblem::Width:
        if (tell)
            showMessage(this, texts::kBadWidth.arg(width));
        return std::nullopt;
    case TransferSizeProblem::Height:
        if (tell)
            showMessage(this, texts::kBadHeight.arg(height));
        return std::nullopt;
    case TransferSizeProblem::None:
        break;
    }
    return read.size;
}

// The source picture at its own size, for the searches, the map transfer and the export;
// workingPixels below gives the picture as last drawn into the working box.
PixelSource FormImportar::sourcePixels() const
{
    return pixelSourceOf(m_source);
}

PixelSource FormImportar::workingPixels() const
{
    return pixelSourceOf(m_working->picture());
}

// Repaints the map's labels from m_map and must be called after each change to it, as the labels
// do not follow by themselves.
void FormImportar::showMap()
{
    for (int i = 0; i < ColourMap::kEntries; ++i) {
        const MapEntry& entry = m_map.entry(i);
        QLabel* l = m_mapLabels[std::size_t(i)];
        // No colour yet, and a point read outside the picture, show the window itself.
        const bool shown = entry.colour && isColourValue(*entry.colour);
        // An entry's value may be a marker rather than a colour, so the cast to Colour is made
        // only once isColourValue has accepted it.
        fillEntry(l, shown ? toQColor(Colour(*entry.colour)) : windowBackground());
        l->setText(QString::fromStdString(entry.caption));
        const QString name = texts::kMapEntry.arg(i);
        // Tells a point read outside the picture from an entry with no colour yet. Both look the
        // same, so the tooltip and the accessible name carry the difference.
        const bool outside = entry.colour && *entry.colour == kOutside;
        l->setToolTip(outside ? name + QStringLiteral(": ") + texts::kOutsideEntry : name);
        l->setAccessibleName(l->toolTip());
    }
}

// Opens the paste menu at the pointer when any mouse button is released over the source picture or
// the empty space around it. Returning true also keeps a release on the picture from passing on to
// the viewport, which is watched too and could open the menu a second time.
bool FormImportar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == m_sourceBox || watched == m_sourceArea->viewport())) {
        m_pasteMenu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvo
