/*
 * Runs the mapper window, where blocks picked from a list are placed in the cells of a numbered
 * screen. The document holds the cells and the number; the grids ask for colours, pictures and
 * tips through callbacks, so a change ends in a repaint. Typing a number, moving the bar and
 * clicking a thumbnail all lead to selectScreen, which offers to save modified cells before
 * another screen replaces them. The scheme selects, generates and recovers several screens, and
 * the map view shows their pictures as thumbnails.
 */
#include "ui/mapper/form_mapeador.h"

#include "core/blocks/map_names.h"
#include "core/files/message_text.h"
#include "core/mapper/map_collection.h"
#include "core/mapper/mapper_geometry.h"
#include "core/mapper/mapper_names.h"
#include "core/mapper/scheme_generation.h"
#include "core/mapper/screen_file.h"
#include "core/mapper/screen_picture.h"
#include "ui/mapper/coordinate_view.h"
#include "ui/mapper/form_mapeador_texts.h"
#include "ui/documents/mapper_document.h"
#include "ui/mapper/screen_picture_image.h"
#include "ui/mapper/tiled_files.h"
#include "ui/shell/after_press.h"
#include "ui/shell/cell_grid.h"
#include "ui/shell/child_window.h"
#include "ui/shell/controls.h"
#include "ui/documents/map_workspace.h"
#include "ui/shell/message_box.h"
#include "ui/shell/number_scroll_bar.h"
#include "ui/shell/picture_box.h"
#include "ui/shell/syntax_choice.h"
#include "ui/shell/system_colours.h"
#include "ui/shell/tool_icons.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

namespace tarvo {

namespace texts = form_mapeador_texts;

namespace {

// Every place and size of the window is given in 1/1440 inch; this turns one into pixels.
QRect at(const TwipsRect& twips)
{
    const PixelRect r = twips.pixels();
    return {r.x, r.y, r.width, r.height};
}
QRect at(int left, int top, int width, int height)
{
    return at(TwipsRect{left, top, width, height});
}
QPoint origin(const TwipsRect& twips)
{
    return at(twips).topLeft();
}

// fromStdString and toStdString both use UTF-8, so accented names and paths survive the trip
// through qs and ss.
QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}
std::string ss(const QString& s)
{
    return s.toStdString();
}

// The light grey of odd cell views, &H00E0E0E0.
constexpr QRgb kShadedCell = qRgb(0xE0, 0xE0, 0xE0);

// Cell views, slots and thumbnails in pixels, from their places in 1/1440 inch.
constexpr int kCellPixels = pixelsFromTwips(kCellViewTwips);
// Width and height stay 0 because origin() takes only the corner; the same goes for kSlotsAt.
constexpr TwipsRect kCellGridAt{kCellViewTwips, 1320, 0, 0};
constexpr TwipsRect kSlotsAt{240, 300, 0, 0};
// From the top of one slot to the top of the next, so slot k starts 510 * k below the first: slot
// 2 lies 1020 further down.
constexpr int kSlotPitchTwips = 510;

// The user's settings, never "tarvo.cfg", whose format stays.
const QString kTruePixelsKey = QStringLiteral("mapeador/pixelesReales");

} // namespace

// Passes no document, so the constructor below makes one that this window owns.
FormMapeador::FormMapeador(MapWorkspace* maps, QWidget* parent)
    : FormMapeador(maps, nullptr, parent)
{
}

// maps and a document passed in are kept as plain pointers and not deleted here, so they must
// outlive the window; maps is used at once and cannot be null. The picture store gets a function
// and not a path, so it looks in the folder that is current at each read.
FormMapeador::FormMapeador(MapWorkspace* maps, MapperDocument* document, QWidget* parent)
    : QWidget(parent), m_maps(maps), m_document(document ? document : new MapperDocument(this)),
      m_pictures(
          [maps](const std::string& name) { return maps->folders().file(MapFolder::Images, name); }),
      m_afterPress(new AfterPress(this))
{
    setObjectName(QStringLiteral("FormMapeador"));
    setWindowTitle(texts::kCaption);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor::fromRgb(kShadedCell));
    setPalette(background);

    QLabel* beta = label(QStringLiteral("Label1"), texts::kBeta, this, at(360, 60, 8775, 285));
    QFont bold = beta->font();
    bold.setBold(true);
    beta->setFont(bold);
    beta->setAlignment(Qt::AlignCenter);

    m_trueBlocks.setSource(maps->folders(), m_penSource());
    // The frames come first: the tab order, the focus proxy and layOut all use controls that they
    // create, and the first layOut gives the cell grid its columns and rows.
    buildScreenFrame();
    buildBlockFrame();
    buildSchemeFrame();
    buildMapFrame();
    setTabOrderOfControls();
    // The window's focus goes to the cells, where placing and undoing happen.
    setFocusProxy(m_cells);
    buildKeys();

    connect(m_document, &MapperDocument::cellsChanged, this, &FormMapeador::cellsChanged);
    connect(m_document, &MapperDocument::numberChanged, this, &FormMapeador::showNumber);
    // This closes a circle with the bar's own handler, which stores the value back in the
    // workspace. It stops by itself, as a QScrollBar emits valueChanged only when the value really
    // changes.
    connect(m_maps, &MapWorkspace::blockListFirstChanged, m_firstScroll, &QScrollBar::setValue);
    connect(m_maps, &MapWorkspace::blockPicturesChanged, this, &FormMapeador::refresca_bloques);
    connect(m_maps, &MapWorkspace::foldersChanged, this, [this] {
        showFolders();
        refresca_bloques();
    });
    showFolders();
    layOut();
    resizeWindow();
}

FormMapeador::~FormMapeador() = default;

void FormMapeador::buildScreenFrame()
{
    m_screenFrame =
        frame(QStringLiteral("FramePantalla"), texts::kScreenFrame, this, at(360, 360, 8775, 6480));
    QWidget* f = m_screenFrame;

    label(QStringLiteral("LabelNumeroMapa"), texts::kScreenNumber, f, at(120, 300, 1380, 255));
    m_number = field(QStringLiteral("TextNombreMapa"), QStringLiteral("0"), f,
                     at(1500, 270, 600, 300), texts::kScreenNumber);
    m_numberScroll = numberScrollBar(QStringLiteral("HScroll1"), Qt::Horizontal, kLastMapNumber,
                                     texts::kScreenScroll, f, at(2160, 285, 2220, 255));
    connect(m_number, &QLineEdit::textChanged, this, &FormMapeador::numberTyped);
    // The arrow's step is the press: the screen the bar reached is asked about once it ends.
    connect(m_numberScroll, &QScrollBar::valueChanged, this,
            [this] { whenPressOver([this] { selectScreen(m_numberScroll->value()); }); });

    QToolButton* load = toolButton(QStringLiteral("Command5"), ToolIcon::Open, texts::kTipLoad, f,
                                   at(1500, 630, 420, 420));
    QToolButton* save = toolButton(QStringLiteral("Command4"), ToolIcon::Save, texts::kTipSave, f,
                                   at(1980, 630, 420, 420));
    connect(load, &QToolButton::clicked, this, [this] { loadScreen(); });
    connect(save, &QToolButton::clicked, this, [this] { saveScreen(); });

    // In the free space right of the two buttons, so nothing else moves.
    m_truePixels = new QCheckBox(texts::kTruePixels, f);
    m_truePixels->setObjectName(QStringLiteral("CheckPixelesReales"));
    m_truePixels->setToolTip(texts::kTipTruePixels);
    m_truePixels->setAccessibleName(texts::kTruePixels);
    m_truePixels->setGeometry(at(2520, 720, 1980, 285));
    // Set before toggled is connected. Otherwise a stored true would run setTruePixels here, and
    // that refreshes the slots, which buildBlockFrame has not made yet.
    m_truePixels->setChecked(QSettings().value(kTruePixelsKey, false).toBool());
    connect(m_truePixels, &QCheckBox::toggled, this, &FormMapeador::setTruePixels);

    label(QStringLiteral("LabelAncho"), texts::kWidth, f, at(4560, 300, 1500, 255));
    m_width = field(QStringLiteral("TextAnchoPantalla"), qs(std::string(kInitialWidthText)), f,
                    at(6060, 270, 450, 300), texts::kWidth);
    label(QStringLiteral("LabelAlto"), texts::kHeight, f, at(6660, 300, 1260, 255));
    m_height = field(QStringLiteral("TextAltoPantalla"), qs(std::string(kInitialHeightText)), f,
                     at(7920, 270, 450, 300), texts::kHeight);
    connect(m_width, &QLineEdit::textChanged, this, &FormMapeador::layOut);
    connect(m_height, &QLineEdit::textChanged, this, &FormMapeador::layOut);

    label(QStringLiteral("LabelMemoria"), texts::kMemory, f, at(4560, 660, 2940, 255));
    field(QStringLiteral("Text1"), texts::kMemoryStart, f, at(7560, 630, 810, 300), texts::kMemory);

    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSizeF(8.25);
    for (int c = 0; c < int(texts::kAxisAcross.size()); ++c) {
        QLabel* l = label(QStringLiteral("LabelX(%1)").arg(c), texts::kAxisAcross[std::size_t(c)],
                          f, at(kCellViewTwips + kCellViewTwips * c, 1080, kCellViewTwips, 225));
        l->setFont(courier);
    }
    for (int r = 0; r < int(texts::kAxisDown.size()); ++r) {
        QLabel* l = label(QStringLiteral("LabelY(%1)").arg(r), texts::kAxisDown[std::size_t(r)], f,
                          at(30, 1320 + kCellViewTwips * r, 400, 225));
        l->setFont(courier);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }

    m_cells = new CellGrid(f);
    m_cells->setObjectName(QStringLiteral("Picture1"));
    m_cells->setAccessibleName(texts::kCells);
    m_cells->setAccessibleDescription(texts::kTipCells);
    m_cells->setBorders(false);
    m_cells->move(origin(kCellGridAt));
    m_hiddenColour = f->palette().color(QPalette::Window).rgb();
    const QRgb even = systemColour(SystemColour::WindowBackground).rgb();
    // The grid's rectangle can have more cells than the layout shows. A hidden one gets the
    // frame's own colour, no picture and no tip, so it looks as if it were not there.
    m_cells->setColourSource([this, even](int k) {
        if (!cellViewShown(k))
            return m_hiddenColour;
        return cellViewShaded(k) ? kShadedCell : even;
    });
    m_cells->setPictureSource(
        [this](int k) { return cellViewShown(k) ? cellPicture(k) : nullptr; });
    m_cells->setToolTipSource(
        [this](int k) { return cellViewShown(k) ? qs(cellViewTip(k)) : QString(); });
    // strokeStarted has to come before cellPressed: it takes a new stroke number and clears
    // m_placing, which pressCell then sets. The cells of one drag therefore reach placeBlock with
    // the same number, and the next press has another.
    connect(m_cells, &CellGrid::strokeStarted, this, [this] {
        ++m_stroke;
        m_placing = false;
    });
    connect(m_cells, &CellGrid::cellPressed, this, &FormMapeador::pressCell);
    connect(m_cells, &CellGrid::cellDragged, this, &FormMapeador::dragCell);
    connect(m_cells, &CellGrid::released, this, [this] { m_placing = false; });

    m_coordinates = new CoordinateView(f);
    m_coordinates->setObjectName(QStringLiteral("PictureCoordenadas"));
    m_coordinates->setAccessibleName(texts::kCoordinateView);
    m_coordinates->setGeometry(at(kCoordinateViewRect));
    m_coordinates->clear(QColor::fromRgb(kScreenPictureBackground));
    m_coordinates->hide();
    connect(m_coordinates, &CoordinateView::pointerMoved, this, &FormMapeador::pointerMoved);
    m_across = field(QStringLiteral("TextCx"), QStringLiteral("0"), f, at(5400, 5580, 660, 330),
                     texts::kCoordinateAcross);
    m_down = field(QStringLiteral("TextCy"), QStringLiteral("0"), f, at(6120, 5580, 660, 330),
                   texts::kCoordinateDown);
    m_across->setReadOnly(true);
    m_down->setReadOnly(true);
    m_coordButton =
        button(QStringLiteral("Command10"), texts::kCoordinates, {}, f, at(6960, 5580, 1320, 360));
    connect(m_coordButton, &QPushButton::clicked, this, &FormMapeador::toggleCoordinates);

    QPushButton* collect = button(QStringLiteral("Command3"), texts::kCollect, texts::kTipCollect,
                                  f, at(120, 5580, 3600, 420));
    connect(collect, &QPushButton::clicked, this, [this] { collectMap(); });
    // In the free row under the button it belongs to.
    m_syntax = syntaxChoice(QStringLiteral("ComboSintaxis"), texts::kTipSyntax, f,
                            at(120, 6075, 720, 255), at(840, 6045, 1560, 375));
    QPushButton* tiledExport = button(QStringLiteral("CommandTiledExportar"), texts::kTiledExport,
                                      texts::kTipTiledExport, f, at(2520, 6045, 1920, 375));
    connect(tiledExport, &QPushButton::clicked, this,
            [this] { emit fileRequested(QStringLiteral("ExportaTiled")); });
    QPushButton* tiledImport = button(QStringLiteral("CommandTiledImportar"), texts::kTiledImport,
                                      texts::kTipTiledImport, f, at(4560, 6045, 1920, 375));
    connect(tiledImport, &QPushButton::clicked, this,
            [this] { emit fileRequested(QStringLiteral("ImportaTiled")); });
}

void FormMapeador::buildBlockFrame()
{
    m_blockFrame =
        frame(QStringLiteral("FrameBloques"), texts::kBlocksFrame, this, at(9240, 360, 3105, 6480));
    QWidget* f = m_blockFrame;

    m_slots = new CellGrid(f);
    m_slots->setObjectName(QStringLiteral("PictureBloque"));
    m_slots->setAccessibleName(texts::kSlots);
    m_slots->setAccessibleDescription(texts::kTipSlots);
    // In order: columns, rows, pitch across, pitch down, cell width, cell height. The pitch down
    // is the slots' own and not the cell's height, which is what applyCellPitch uses for the
    // cells.
    m_slots->setLayout(
        {1, kSlots, kCellPixels, pixelsFromTwips(kSlotPitchTwips), kCellPixels, kCellPixels});
    m_slots->move(origin(kSlotsAt));
    const QRgb slotColour = systemColour(SystemColour::WindowBackground).rgb();
    m_slots->setColourSource([slotColour](int) { return slotColour; });
    m_slots->setPictureSource([this](int k) { return slotPicture(k); });
    m_slots->setToolTipSource(
        [this](int k) { return texts::kSlot.arg(m_slotNumbers[std::size_t(k)]->text()); });
    connect(m_slots, &CellGrid::cellPressed, this, [this](int k, Qt::MouseButtons buttons) {
        if (buttons == Qt::LeftButton)
            chooseSlot(k);
    });
    // These hidden fields hold the block number of each slot. refreshSlots writes them; the
    // tooltip and chooseSlot read them back.
    for (int k = 0; k < kSlots; ++k)
        m_slotNumbers[std::size_t(k)] =
            hiddenField(QStringLiteral("TextNumeroB(%1)").arg(k), QString::number(k), f);

    // Reaches from the top of the first slot to the bottom of the last: one pitch for each slot
    // but the last, then that one's own height.
    const int listHeight = kSlotPitchTwips * (kSlots - 1) + kCellViewTwips;
    m_firstScroll = numberScrollBar(QStringLiteral("VScroll1"), Qt::Vertical, kLastMapNumber,
                                    texts::kFirstBlock, f, at(780, 300, 255, listHeight));
    connect(m_firstScroll, &QScrollBar::valueChanged, this, [this](int first) {
        m_maps->setBlockListFirst(first);
        refresca_bloques();
    });
    m_firstText = field(QStringLiteral("TextIndiceContador"), QStringLiteral("0"), f,
                        at(1140, 300, 600, 300), texts::kFirstBlock);
    m_firstText->setReadOnly(true);
    QPushButton* up =
        button(QStringLiteral("Command1"), texts::kUp, {}, f, at(1140, 720, 600, 300));
    QPushButton* down =
        button(QStringLiteral("Command2"), texts::kDown, {}, f, at(1140, 1080, 600, 300));
    up->hide();
    down->hide();
    connect(up, &QPushButton::clicked, this, [this] { stepFirstBlock(-1); });
    connect(down, &QPushButton::clicked, this, [this] { stepFirstBlock(1); });

    m_currentText = hiddenField(QStringLiteral("TextBloqueActual"), QStringLiteral("0"), f);
    m_currentPicture = new PictureBox(f);
    m_currentPicture->setObjectName(QStringLiteral("PictureActual"));
    m_currentPicture->setAccessibleName(texts::kCurrentBlock);
    m_currentPicture->setToolTip(texts::kCurrentBlock);
    m_currentPicture->setGeometry(at(2160, 300, kCellViewTwips, kCellViewTwips));
    m_currentPicture->setFlatBorder(palette().color(QPalette::WindowText));
    m_currentPicture->clear(systemColour(SystemColour::WindowBackground));

    QPushButton* define =
        button(QStringLiteral("Command6"), texts::kDefineBlocks, {}, f, at(120, 4020, 2865, 420));
    QPushButton* scheme =
        button(QStringLiteral("Command7"), texts::kScheme, {}, f, at(120, 4560, 2865, 420));
    m_mapButton = button(QStringLiteral("Command11"), texts::kMap, {}, f, at(120, 5100, 2865, 420));
    connect(define, &QPushButton::clicked, this, &FormMapeador::blockEditorRequested);
    connect(scheme, &QPushButton::clicked, this, &FormMapeador::toggleHeight);
    connect(m_mapButton, &QPushButton::clicked, this, &FormMapeador::toggleMapView);
}

void FormMapeador::buildSchemeFrame()
{
    m_schemeFrame =
        frame(QStringLiteral("FrameEsquema"), texts::kSchemeFrame, this, at(360, 6960, 8775, 2535));
    QFont small(QStringLiteral("MS Serif"));
    small.setStyleHint(QFont::Serif);
    small.setPointSizeF(6);
    for (int i = 0; i < kSchemeCells; ++i) {
        QLineEdit* cell =
            field(QStringLiteral("Text3(%1)").arg(i), qs(std::string(kEmptyPlace)), m_schemeFrame,
                  at(schemeCellRect(i)),
                  texts::kSchemeCell.arg(i / kSchemeColumns + 1).arg(i % kSchemeColumns + 1));
        cell->setFont(small);
        cell->setTextMargins(0, 0, 0, 0);
        cell->setAlignment(Qt::AlignCenter);
        cell->setToolTip(texts::kTipSchemeCell);
        // For the double click, which QLineEdit has no signal for; eventFilter selects the cell's
        // screen with it.
        cell->installEventFilter(this);
        connect(cell, &QLineEdit::textChanged, this,
                [this, i](const QString& text) { schemeCellChanged(i, text); });
        m_schemeCells[std::size_t(i)] = cell;
    }
    QPushButton* generate =
        button(QStringLiteral("Command8"), texts::kGenerateScheme, texts::kTipGenerateScheme,
               m_schemeFrame, at(5520, 300, 3000, 420));
    QPushButton* recover =
        button(QStringLiteral("Command9"), texts::kRecoverScheme, texts::kTipRecoverScheme,
               m_schemeFrame, at(5520, 840, 3000, 420));
    connect(generate, &QPushButton::clicked, this, [this] { generateScheme(); });
    connect(recover, &QPushButton::clicked, this, [this] { recuperar_esquema(); });
    // Seen only while the window is tall.
    m_schemeFrame->hide();
}

void FormMapeador::buildMapFrame()
{
    // Over the screen frame, which it hides while it shows.
    m_mapFrame =
        frame(QStringLiteral("FrameMapa"), texts::kMapFrame, this, at(360, 360, 8775, 6480));
    m_mapFrame->setAutoFillBackground(true);
    // Thumbnail kThumbnailColumns + 1 lies one column to the right of the first and one row below
    // it, so the difference between the two corners gives both pitches at once.
    const QRect first = at(thumbnailRect(0));
    const QRect next = at(thumbnailRect(kThumbnailColumns + 1));
    m_thumbnails = new CellGrid(m_mapFrame);
    m_thumbnails->setObjectName(QStringLiteral("PicturePantalla"));
    m_thumbnails->setAccessibleName(texts::kThumbnails);
    m_thumbnails->setAccessibleDescription(texts::kTipThumbnails);
    m_thumbnails->setBorders(false);
    m_thumbnails->setLayout({kThumbnailColumns, kThumbnailRows, next.x() - first.x(),
                             next.y() - first.y(), first.width(), first.height()});
    m_thumbnails->move(first.topLeft());
    const QRgb frameColour = m_mapFrame->palette().color(QPalette::Window).rgb();
    m_thumbnails->setColourSource([frameColour](int) { return frameColour; });
    m_thumbnails->setPictureSource([this](int t) {
        const QImage& image = m_thumbnailImages[std::size_t(t)];
        return image.isNull() ? nullptr : &image;
    });
    connect(m_thumbnails, &CellGrid::cellPressed, this, [this](int t, Qt::MouseButtons buttons) {
        // Goes through whenPressOver because the click may end in the question about saving, which
        // should not open while the button is still down.
        if (buttons == Qt::LeftButton)
            whenPressOver([this, t] { clickThumbnail(t); });
    });

    m_horizontalScroll =
        numberScrollBar(QStringLiteral("HScroll2"), Qt::Horizontal, kMaxHorizontalOffset,
                        texts::kHorizontalOffset, m_mapFrame, at(240, 5580, 4500, 255));
    m_horizontalText = field(QStringLiteral("desplazhtal"), QStringLiteral("0"), m_mapFrame,
                             at(4860, 5550, 600, 300), texts::kHorizontalOffset);
    m_verticalScroll =
        numberScrollBar(QStringLiteral("VScroll2"), Qt::Vertical, kMaxVerticalOffset,
                        texts::kVerticalOffset, m_mapFrame, at(5700, 5460, 255, 900));
    m_verticalText = field(QStringLiteral("desplazvcal"), QStringLiteral("0"), m_mapFrame,
                           at(6060, 5550, 600, 300), texts::kVerticalOffset);
    m_horizontalText->setEnabled(false);
    m_verticalText->setEnabled(false);
    connect(m_horizontalScroll, &QScrollBar::valueChanged, this, &FormMapeador::moveMapView);
    connect(m_verticalScroll, &QScrollBar::valueChanged, this, &FormMapeador::moveMapView);
    m_mapFrame->hide();
}

void FormMapeador::setTabOrderOfControls()
{
    // The order of the work: a block from the list, the cells, the screen's number and
    // files, then the scheme.
    QList<QWidget*> order{m_firstScroll,
                          m_slots,
                          m_cells,
                          m_number,
                          m_numberScroll,
                          findChild<QWidget*>(QStringLiteral("Command5")),
                          findChild<QWidget*>(QStringLiteral("Command4")),
                          m_width,
                          m_height,
                          findChild<QWidget*>(QStringLiteral("Text1")),
                          findChild<QWidget*>(QStringLiteral("Command3")),
                          m_syntax,
                          m_coordButton,
                          findChild<QWidget*>(QStringLiteral("Command6")),
                          findChild<QWidget*>(QStringLiteral("Command7")),
                          m_mapButton};
    for (QLineEdit* cell : m_schemeCells)
        order << cell;
    order << findChild<QWidget*>(QStringLiteral("Command8"))
          << findChild<QWidget*>(QStringLiteral("Command9")) << m_horizontalScroll
          << m_verticalScroll;
    m_cells->setFocusPolicy(Qt::StrongFocus);
    // Each call puts a control straight after the one before it, so the pairs have to run from the
    // front of the list. Some buttons in the list are found by object name: a name changed in a
    // build function has to change there too.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Brings the window back to its short form with the screen frame showing, then reads the scheme,
// the screens it selects and the block pictures. leerRutaMapa stands before the reads, since they
// go through folders().
void FormMapeador::load()
{
    showMapView(false);
    m_coordinates->hide();
    m_heightTwips = kShortHeightTwips;
    m_schemeFrame->hide();
    resizeWindow();
    setScheme(MapScheme());
    layOut();
    m_maps->leerRutaMapa();

    // Each numbered cell selects its screen in turn; the last one stays loaded.
    const SchemeRead read = tarvo::recuperar_esquema(m_maps->folders(), m_scheme);
    setScheme(read.scheme);
    // A document that is already started keeps its cells and number, so loading the window does
    // not replace them. reset takes no undo text, unlike the replace calls further down.
    if (!m_document->started()) {
        MapScreen cells = m_document->cells();
        int number = m_document->number();
        for (const int screen : screensSelected(read, number)) {
            cells = readScreen(m_maps->folders(), screen, cells, kSelectionReads).screen;
            number = screen;
        }
        m_document->reset(cells, number);
    }
    showNumber(m_document->number());

    {
        // Without the blocker the bar's handler would store the value and refresh the slots, and
        // the call just below would then do the same work again.
        const QSignalBlocker quiet(m_firstScroll);
        m_firstScroll->setValue(m_maps->blockListFirst());
    }
    refresca_bloques();
}

void FormMapeador::showFolders()
{
    const MapFolderPaths& folders = m_maps->folders();
    setToolTip(texts::kFolders.arg(qs(folders.prefix(MapFolder::Images)),
                                   qs(folders.prefix(MapFolder::Assembler))));
}

// ---- the cell grid

bool FormMapeador::cellViewShown(int k) const
{
    if (k < 0 || k >= m_layout.shownViews)
        return false;
    // While the coordinate view is up, the first kPictureCells cells count as hidden: they show no
    // picture or tip and take no presses. isHidden() tells of the view alone; isVisible() would
    // also be false while the whole window is not shown.
    return !(k < kPictureCells && !m_coordinates->isHidden());
}

const QImage* FormMapeador::cellPicture(int k)
{
    return blockPicture(m_document->cell(k));
}

const QImage* FormMapeador::blockPicture(int n)
{
    return truePixels() ? m_trueBlocks.block(n) : m_pictures.block(n);
}

bool FormMapeador::truePixels() const
{
    return m_truePixels->isChecked();
}

// pens is called at once and again at each refresh of the slots. It must not be empty, because
// calling an empty std::function throws.
void FormMapeador::setPenSource(std::function<PenColours()> pens)
{
    m_penSource = std::move(pens);
    pensChanged();
}

void FormMapeador::pensChanged()
{
    m_trueBlocks.setSource(m_maps->folders(), m_penSource());
    if (truePixels())
        refreshSlots();
}

void FormMapeador::setTruePixels(bool on)
{
    QSettings().setValue(kTruePixelsKey, on);
    // With true pixels the slots' refresh sets the cells' pitch from the blocks it reads
    // afresh; without, the drawings' pitch comes back here.
    refreshSlots();
    if (!on)
        applyCellPitch();
}

void FormMapeador::applyCellPitch()
{
    // In true pixels a cell is one tile, so the cells show the screen as its PNG does.
    QSize cell(kCellPixels, kCellPixels);
    if (truePixels()) {
        const QSize tile = m_trueBlocks.tileSize();
        if (!tile.isEmpty())
            cell = tile;
    }
    // At least one column, as it divides below. The rows are rounded up so that a part-filled row
    // counts: with 16 columns, 50 views give (50 + 15) / 16 = 4 rows, the last with 2 cells in
    // use.
    const int columns = std::max(m_layout.width, 1);
    const int rows = std::max((m_layout.shownViews + columns - 1) / columns, 1);
    m_cells->setLayout({columns, rows, cell.width(), cell.height(), cell.width(), cell.height()});
    refreshCursor();
}

void FormMapeador::layOut()
{
    const ScreenLayout layout = layoutFor(ss(m_width->text()), ss(m_height->text()));
    // A capped field shows its cap; the outcome is the same as laying out again with it.
    if (layout.heightText) {
        // Setting the text would emit textChanged and enter layOut again from inside itself.
        const QSignalBlocker quiet(m_height);
        m_height->setText(qs(*layout.heightText));
    }
    if (layout.widthText) {
        const QSignalBlocker quiet(m_width);
        m_width->setText(qs(*layout.widthText));
    }
    // When changesViews is false, m_layout and the cells on show stay as they were.
    if (layout.changesViews) {
        m_layout = layout;
        applyCellPitch();
    }
    if (layout.error)
        showMessage(this, texts::kLayoutError);
}

void FormMapeador::pressCell(int k, Qt::MouseButtons buttons)
{
    // buttons can hold several buttons at once, so the test for equality turns away a left press
    // with another button down too.
    if (buttons != Qt::LeftButton || !cellViewShown(k))
        return;
    m_placing = true;
    // Cells are numbered row by row from the top left: with a width of 16, cell 35 is column 3 of
    // row 2, counting from 0.
    m_cursorColumn = k % m_layout.width;
    m_cursorRow = k / m_layout.width;
    refreshCursor();
    m_document->placeBlock(m_stroke, {k}, m_currentBlock);
}

void FormMapeador::dragCell(int k, Qt::MouseButtons buttons)
{
    // m_placing is set only by a press that pressCell accepted, so a drag begun on a hidden cell
    // places nothing, even once it reaches a shown one.
    if (!m_placing || buttons != Qt::LeftButton || !cellViewShown(k))
        return;
    m_document->placeBlock(m_stroke, {k}, m_currentBlock);
}

void FormMapeador::cellsChanged(const std::vector<int>& cells)
{
    // Past 8 cells, one repaint of the grid takes the place of single ones. Up to 8, numbers
    // beyond the grid are skipped, as a changed cell need not be one the layout shows.
    if (cells.size() > 8) {
        m_cells->update();
        return;
    }
    for (const int k : cells)
        if (k < m_cells->cellCount())
            m_cells->updateCell(k);
}

// ---- the block list

const QImage* FormMapeador::slotPicture(int k) const
{
    const QImage& image = m_slotImages.at(std::size_t(k));
    return image.isNull() ? nullptr : &image;
}

// The bar decides the first block here, and the field and the slots follow it. refreshSlots alone
// keeps m_listFirst as it is.
void FormMapeador::refresca_bloques()
{
    m_listFirst = m_firstScroll->value();
    m_firstText->setText(QString::number(m_listFirst));
    refreshSlots();
}

void FormMapeador::stepFirstBlock(int step)
{
    const int first = m_listFirst + step;
    if (first < 0 || first > kLastMapNumber)
        return;
    m_listFirst = first;
    refreshSlots();
}

void FormMapeador::refreshSlots()
{
    // Pictures are read afresh: a block may have been stored since. A block without a
    // picture shows the blank one, and without that nothing, never another block's.
    m_pictures.clear();
    m_trueBlocks.setSource(m_maps->folders(), m_penSource());
    if (truePixels())
        applyCellPitch();
    for (int k = 0; k < kSlots; ++k) {
        const int number = m_listFirst + k;
        m_slotNumbers[std::size_t(k)]->setText(QString::number(number));
        const QImage* picture = blockPicture(number);
        if (!picture && !truePixels())
            picture = m_pictures.blank();
        // A copy of the QImage and not the pointer, because m_pictures.clear() at the next refresh
        // would leave a pointer dangling. QImage shares its pixels, so the copy is cheap.
        m_slotImages[std::size_t(k)] = picture ? *picture : QImage();
    }
    m_slots->update();
    m_cells->update();
}

void FormMapeador::chooseSlot(int k)
{
    if (k < 0 || k >= kSlots)
        return;
    const QString number = m_slotNumbers[std::size_t(k)]->text();
    m_currentText->setText(number);
    m_currentBlock = number.toInt();
    // Cleared first, so a slot without a picture leaves an empty box and not the picture of the
    // block chosen before.
    m_currentPicture->clear(m_currentPicture->background());
    if (const QImage* picture = slotPicture(k))
        m_currentPicture->setPicture(*picture);
}

// ---- the screen number and the screen's files

void FormMapeador::showNumber(int n)
{
    {
        // Blocked because the bar's valueChanged would start a selection, while this only shows a
        // number already decided.
        const QSignalBlocker quiet(m_numberScroll);
        m_numberScroll->setValue(n);
    }
    // What the user typed stays while it already names this screen ("012").
    if (screenNumberFromText(ss(m_number->text())) != n) {
        const QSignalBlocker quiet(m_number);
        m_number->setText(QString::number(n));
    }
}

void FormMapeador::numberTyped(const QString& text)
{
    // The field does not select by itself: it moves the bar, whose valueChanged leads to
    // selectScreen. Text that names no screen leaves the bar alone, and so does another spelling
    // of the same number, such as 012 for 12.
    const std::optional<int> n = screenNumberFromText(ss(text));
    if (n && *n != m_numberScroll->value())
        m_numberScroll->setValue(*n);
}

bool FormMapeador::selectScreen(int n)
{
    // A question already open: the selection that asked it decides.
    if (m_selecting || !isCollectedNumber(n))
        return false;
    // Nothing is read for the screen already shown, so its unsaved cells stay; loadScreen is the
    // way to read it again.
    if (n == m_document->number()) {
        showNumber(n);
        return true;
    }
    // Goes back to false on each way out of the function, also after a failed save. While it is
    // true, selections that arrive with the question open are turned away above.
    const QScopedValueRollback asking(m_selecting, true);
    if (!offerSave(texts::kSaveQuestion)) {
        // The save was wanted and failed. The bar or the field may already show n, so both go back
        // to the screen that stays.
        showNumber(m_document->number());
        return false;
    }
    const ScreenRead read = readScreen(m_maps->folders(), n, m_document->cells(), kSelectionReads);
    m_document->replace(texts::kUndoSelect.arg(n), read.screen, n, read.screen);
    showNumber(n);
    return true;
}

// Runs step now or hands it to m_afterPress. A step that is already waiting holds the later ones
// back too; run directly, they would overtake it.
void FormMapeador::whenPressOver(std::function<void()> step)
{
    // Only a question needs the press over; without one, a held arrow loads as it steps.
    if (m_document->modified() || m_afterPress->waiting())
        m_afterPress->run(std::move(step));
    else
        step();
}

// True means that the caller may replace the cells: nothing was modified, the person said no, or
// the save worked. Only a save that was wanted and failed gives false.
bool FormMapeador::offerSave(const QString& question)
{
    if (!m_document->modified())
        return true;
    if (!askYesNo(this, question.arg(m_document->number())))
        return true;
    return saveCurrent();
}

// Goes by the document's number, since the field may already show the number of the screen being
// selected.
bool FormMapeador::saveCurrent()
{
    return saveAs(std::to_string(m_document->number()));
}

// Goes by the number as it stands in the field, so the cells can be saved under another number
// than the document's.
bool FormMapeador::saveScreen()
{
    return saveAs(ss(m_number->text()));
}

bool FormMapeador::saveAs(const std::string& numberText)
{
    // tarvo:: picks the free function; without it the member of the same name would hide it. The
    // same holds for recuperar_esquema.
    const MapperResult saved = tarvo::saveScreen(m_maps->folders(), numberText, ss(m_width->text()),
                                                 ss(m_height->text()), m_document->cells());
    if (!report(saved))
        return false;
    // Saved under another number, the cells here are still unsaved.
    if (screenNumberFromText(numberText) == m_document->number())
        m_document->markSaved();
    return true;
}

bool FormMapeador::exportTiled(const QString& path, const PenColours& pens)
{
    const Result<ScreenSize> size =
        screenSizeFromTexts(m_width->text().toStdString(), m_height->text().toStdString());
    if (!size.ok()) {
        showMessage(this, qs(size.error));
        return false;
    }
    return exportTiledMap(this, m_maps->folders(), *size.value, pens, path);
}

bool FormMapeador::importTiled(const QString& path)
{
    const TiledImport read = importTiledMap(this, m_maps->folders(), path);
    if (read.screen) {
        // selectScreen returns early for the screen already shown, so an import into the current
        // screen has to be read with loadScreen.
        if (*read.screen == m_document->number())
            loadScreen();
        else
            selectScreen(*read.screen);
    }
    return read.ok();
}

// Reads the current screen's file over the cells without first asking about unsaved ones. The
// change goes into the document with its own undo text.
bool FormMapeador::loadScreen()
{
    const int n = m_document->number();
    const ScreenRead read = readScreen(m_maps->folders(), n, m_document->cells(), kLoadReads);
    m_document->replace(texts::kUndoLoad.arg(n), read.screen, n, read.screen);
    return read.opened;
}

// Composes from m_pictures even while true pixels are on, so the result does not depend on that
// switch. The same picture goes to the coordinate view and, as BMP bytes, back to the caller.
QByteArray FormMapeador::showScreenPicture(const MapScreen& cells)
{
    const QImage picture =
        composeScreenPicture(cells, [this](int block) { return m_pictures.block(block); });
    m_coordinates->showPicture(picture);
    return bmpBytes(picture);
}

MapperResult FormMapeador::guardar_pantallas(int n)
{
    const QByteArray bytes = showScreenPicture(m_document->cells());
    // The string_view only points into bytes, which has to live until saveScreenPicture returns.
    const MapperResult saved = saveScreenPicture(
        m_maps->folders(), n, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    report(saved);
    return saved;
}

// Both turns of the button, showing and hiding, compose the picture afresh and save it under the
// number in the field. With a number that cannot be read the view still changes over, but nothing
// is composed or saved.
void FormMapeador::toggleCoordinates()
{
    const bool show = m_coordinates->isHidden();
    m_coordinates->setVisible(show);
    if (show)
        m_coordinates->raise();
    m_coordButton->setText(show ? texts::kDesign : texts::kCoordinates);
    m_coordButton->setAccessibleName(m_coordButton->text());
    m_cells->update();
    const std::optional<int> n = screenNumberFromText(ss(m_number->text()));
    if (!n) {
        showMessage(this, texts::kBadScreenNumber.arg(qs(printableText(ss(m_number->text()), 40))));
        return;
    }
    guardar_pantallas(*n);
}

void FormMapeador::pointerMoved(QPointF position, QSizeF size)
{
    const CoordinateReadout readout =
        coordinateReadout(position.x(), position.y(), size.width(), size.height());
    m_across->setText(qs(readout.across));
    m_down->setText(qs(readout.down));
}

bool FormMapeador::collectMap()
{
    const MapperResult written = writeMapCollection(m_maps->folders(), chosenSyntax(m_syntax));
    // Skipped files alone do not make the command fail: they are listed in the message, but the
    // value returned follows written.ok().
    if (written.skipped.empty())
        return report(written);
    QStringList files;
    for (const SkippedSource& s : written.skipped)
        files << texts::kSkippedFile.arg(qs(s.path), qs(s.why));
    // One message for the command: what went wrong, then what was left out.
    const QString skipped = texts::kSkipped.arg(files.join(QLatin1Char('\n')));
    const QString failed = written.ok() ? QString() : failureText(written);
    showMessage(this, failed.isEmpty() ? skipped : failed + QStringLiteral("\n\n") + skipped);
    return written.ok();
}

QString FormMapeador::failureText(const MapperResult& result) const
{
    if (result.problem != MapperProblem::CannotWrite)
        return qs(result.error);
    QString text = texts::kCannotWrite.arg(qs(result.path), qs(result.error));
    // The loop starts at 1 because the sentence above already names a path: of three failed paths,
    // two are added here.
    if (result.failedPaths.size() > 1) {
        QStringList others;
        for (std::size_t i = 1; i < result.failedPaths.size(); ++i)
            others << qs(result.failedPaths[i]);
        text += texts::kMoreNotWritten.arg(others.join(QStringLiteral(", ")));
    }
    return text;
}

bool FormMapeador::report(const MapperResult& result)
{
    if (result.ok())
        return true;
    showMessage(this, failureText(result));
    return false;
}

// ---- the scheme and the map view

void FormMapeador::setScheme(const MapScheme& scheme)
{
    // The fields are filled with their signals blocked: otherwise schemeCellChanged would run for
    // each cell that changes and could select one screen after another.
    m_scheme = scheme;
    for (int i = 0; i < kSchemeCells; ++i) {
        QLineEdit* cell = m_schemeCells[std::size_t(i)];
        const QString text = qs(scheme.cells[std::size_t(i)]);
        if (cell->text() != text) {
            const QSignalBlocker quiet(cell);
            cell->setText(text);
        }
    }
}

void FormMapeador::schemeCellChanged(int i, const QString& text)
{
    // Runs at each keystroke. The scheme takes the text whether it is valid or not, and
    // generateScheme checks it later; a text that schemeCellSelection accepts selects its screen
    // at once.
    m_scheme.cells[std::size_t(i)] = ss(text);
    if (const std::optional<int> screen = schemeCellSelection(ss(text)))
        selectScreen(*screen);
}

bool FormMapeador::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // watched may be any object the filter sits on, so it is looked up among the scheme's
        // cells. The event is not consumed, and the field still handles the double click itself.
        const auto found = std::find(m_schemeCells.begin(), m_schemeCells.end(), watched);
        if (found != m_schemeCells.end())
            if (const std::optional<int> screen = schemeCellSelection(ss((*found)->text())))
                selectScreen(*screen);
    }
    return QWidget::eventFilter(watched, event);
}

bool FormMapeador::generateScheme()
{
    // Comes before the question and the generation, so a scheme that fails the check leaves the
    // files and the document as they are.
    const MapperResult check = checkScheme(m_scheme);
    if (!check.ok()) {
        report(check);
        if (check.cell >= 0) {
            // A hidden field cannot take the focus, so the window is made tall first.
            if (m_schemeFrame->isHidden())
                toggleHeight();
            QLineEdit* cell = m_schemeCells[std::size_t(check.cell)];
            cell->setFocus();
            cell->selectAll();
        }
        return false;
    }
    const int current = m_document->number();
    // No question is asked when the scheme names no screen but the current one, whose cells are
    // handed to the generation as they are in the document.
    const bool replaces = std::any_of(m_scheme.cells.begin(), m_scheme.cells.end(),
                                      [current](const std::string& text) {
                                          const std::optional<int> s = schemeCellScreen(text);
                                          return s && *s != current;
                                      });
    if (replaces && !offerSave(texts::kSaveQuestion))
        return false;
    // The function passed in gets the cells of a screen, shows their picture in the coordinate
    // view and returns its bytes; nullopt tells that there are none.
    const SchemeGeneration run =
        generarEsquema(m_maps->folders(), m_scheme, current, m_document->cells(),
                       [this](int, const MapScreen& cells) -> std::optional<std::string> {
                           const QByteArray bytes = showScreenPicture(cells);
                           if (bytes.isEmpty())
                               return std::nullopt;
                           return std::string(bytes.constData(), std::size_t(bytes.size()));
                       });
    // Taken over before the report, so the document follows the screens selected even if the run
    // ended in a failure. With none selected the document is not touched.
    if (!run.selected.empty())
        m_document->replace(texts::kUndoGenerate, run.screen, run.currentScreen, run.screen);
    // The pictures were made afresh.
    if (!m_mapFrame->isHidden())
        refreshThumbnails();
    return report(run.result);
}

bool FormMapeador::recuperar_esquema()
{
    // Read into a local first: if a wanted save fails, the old scheme and its fields stay.
    const SchemeRead read = tarvo::recuperar_esquema(m_maps->folders(), m_scheme);
    const std::vector<int> screens = screensSelected(read, m_document->number());
    if (!screens.empty() && !offerSave(texts::kSaveQuestion))
        return false;
    setScheme(read.scheme);
    if (!screens.empty()) {
        MapScreen cells = m_document->cells();
        for (const int screen : screens)
            cells = readScreen(m_maps->folders(), screen, cells, kSelectionReads).screen;
        // One replace for the whole series of reads, hence one undo text, under the number of the
        // last screen read.
        m_document->replace(texts::kUndoRecover, cells, screens.back(), cells);
    }
    if (!m_mapFrame->isHidden())
        refreshThumbnails();
    return read.opened;
}

void FormMapeador::toggleMapView()
{
    const bool show = m_mapFrame->isHidden();
    showMapView(show);
    if (show)
        refreshThumbnails();
}

void FormMapeador::showMapView(bool shown)
{
    // The view takes the screen frame's place, so nothing under it takes the focus.
    m_mapFrame->setVisible(shown);
    m_screenFrame->setVisible(!shown);
    if (shown)
        m_mapFrame->raise();
    // The button names the view that the next press brings, not the one on show.
    m_mapButton->setText(shown ? texts::kDesign : texts::kMap);
    m_mapButton->setAccessibleName(m_mapButton->text());
}

void FormMapeador::moveMapView()
{
    // Kept in a member because clickThumbnail needs the offsets to find the scheme cell a
    // thumbnail stands for.
    m_offsets = {m_horizontalScroll->value(), m_verticalScroll->value()};
    m_horizontalText->setText(QString::number(m_offsets.horizontal));
    m_verticalText->setText(QString::number(m_offsets.vertical));
    refreshThumbnails();
}

void FormMapeador::refreshThumbnails()
{
    const QSize size = m_thumbnails->cellRect(0).size();
    const MapFolderPaths& folders = m_maps->folders();
    for (int t = 0; t < kThumbnails; ++t) {
        QImage& image = m_thumbnailImages[std::size_t(t)];
        // Emptied first, so a place without a screen or without a readable picture shows nothing,
        // not what the last offsets left there.
        image = QImage();
        const std::optional<int> screen = thumbnailScreen(m_scheme, t, m_offsets);
        if (!screen)
            continue;
        // Read from the file each time and not kept as the block pictures are, since
        // guardar_pantallas and generateScheme write these pictures anew.
        const QImage picture =
            readPictureFile(qs(folders.file(MapFolder::Images, screenPictureName(*screen))));
        if (!picture.isNull())
            // Pixel art keeps its pixels: no smoothing.
            image = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    m_thumbnails->update();
}

void FormMapeador::clickThumbnail(int t)
{
    if (t < 0 || t >= kThumbnails || !thumbnailShown(t))
        return;
    const std::optional<int> cell = schemeCellOfThumbnail(t, m_offsets);
    const std::optional<int> screen = thumbnailScreen(m_scheme, t, m_offsets);
    if (!cell || !screen)
        return;
    // Changing the field is what selects: numberTyped moves the bar, and the bar's handler leads
    // to selectScreen. No result comes back that way, so the document's number is compared below.
    m_number->setText(qs(m_scheme.cells[std::size_t(*cell)]));
    if (m_document->number() != *screen)
        return; // the screen stayed: its save was wanted and failed
    showMapView(false);
}

// ---- the window

void FormMapeador::toggleHeight()
{
    m_heightTwips = m_heightTwips == kShortHeightTwips ? kTallHeightTwips : kShortHeightTwips;
    m_schemeFrame->setVisible(m_heightTwips == kTallHeightTwips);
    resizeWindow();
}

void FormMapeador::resizeWindow()
{
    const QSize content(pixelsFromTwips(kWidthTwips), pixelsFromTwips(m_heightTwips));
    // Equal minimum and maximum mean that the size has been fixed before, so the first call goes
    // on even if the size happens to fit.
    if (content == size() && minimumSize() == maximumSize())
        return;
    QMdiSubWindow* sub = childWindowOf(this);
    // Measured before setFixedSize changes size(): a subwindow of 820 x 640 around 800 x 600 has
    // 20 x 40 of frame, so a content of 800 x 900 needs 820 x 940.
    const QSize frame = sub ? sub->size() - size() : QSize();
    setFixedSize(content);
    if (sub) {
        sub->setFixedSize(content + frame);
        // Grown while the frame's area is scrolled, the subwindow moves and grows at once,
        // and Qt leaves what it uncovers unpainted: the frame's area showed through.
        sub->update();
    }
    update();
}

void FormMapeador::closeEvent(QCloseEvent* event)
{
    // Closing is held back only when the save was wanted and failed. A no lets the window close
    // with the cells unsaved, and closed() is emitted just for a close that goes through.
    if (m_document->modified() && askYesNo(this, texts::kCloseQuestion.arg(m_document->number())) &&
        !saveCurrent()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

} // namespace tarvo
