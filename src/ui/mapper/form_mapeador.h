#pragma once
// The mapper "Mapeador": blocks from the block list placed into the cells of a screen,
// screens saved under their numbers with a picture each, the 20 × 9 scheme of screens and
// its map view, and the map's collected assembler files. The screen has its own undo
// stack; the folders and the block list's first number come from the MapWorkspace, which
// the block editor shares. Closing the window ends it; the next use makes it anew.

#include "core/mapper/map_scheme.h"
#include "core/mapper/map_screen.h"
#include "core/mapper/map_view.h"
#include "core/mapper/mapper_result.h"
#include "core/mapper/screen_layout.h"
#include "core/mapper/true_blocks.h"
#include "ui/documents/true_block_images.h"
#include "ui/mapper/block_pictures.h"

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace tarvo {

class AfterPress;
class CellCursor;
class CellGrid;
class CoordinateView;
class MapWorkspace;
class MapperDocument;
class PictureBox;

class FormMapeador : public QWidget
{
    Q_OBJECT
public:
    // The window shows document, which outlives it; without one it keeps its own.
    FormMapeador(MapWorkspace* maps, MapperDocument* document, QWidget* parent = nullptr);
    explicit FormMapeador(MapWorkspace* maps, QWidget* parent = nullptr);
    ~FormMapeador() override;

    // The window's size in 1/1440 inch; "Esquema" switches between the two heights.
    static constexpr int kWidthTwips = 12585;
    static constexpr int kShortHeightTwips = 7500;
    static constexpr int kTallHeightTwips = 10200;
    static constexpr int kSlots = 7;

    // The window's load: the initial grid, the folders, the scheme file (whose numbered
    // cells select their screens in turn) and the block list. Silent. A document that an
    // earlier window loaded keeps its screen and its history.
    void load();

    // The block list from the scroll bar's first number: numbers and pictures.
    void refresca_bloques();
    // Composes the screen picture of the cells and saves it as screen n's picture; the
    // coordinate view shows it. A failure is told.
    MapperResult guardar_pantallas(int n);
    // "Recuperar Esquema": reads the scheme file into the scheme cells, each numbered cell
    // selecting its screen; asks first when that replaces unsaved cells.
    bool recuperar_esquema();

    // Saves the cells as the current screen, with the size fields; a failure is told.
    bool saveCurrent();

    // The buttons' actions, as a click runs them; false when refused or not done.
    bool saveScreen();
    bool loadScreen();
    bool generateScheme();
    // "Generar Fichero Mapas para ASM" in the syntax chosen below it, the files named as
    // tarvo-convert collect-map names them; sources that could not be read are told.
    bool collectMap();
    void toggleCoordinates();
    void toggleMapView();
    void toggleHeight();
    void stepFirstBlock(int step);
    // "Exportar a Tiled" accepted in the chooser: the map folder as Tiled maps at path,
    // screens of the size fields' size, blocks in pens. A refusal is told.
    bool exportTiled(const QString& path, const PenColours& pens);
    // "Importar de Tiled" accepted: the map read back (see importTiledMap); a screen read
    // back is loaded, as selecting it would, asking first about unsaved cells.
    bool importTiled(const QString& path);

    // Selects screen n as the scroll bar does: asks first when the cells hold unsaved
    // work (Yes saves, and a failed save keeps the screen). False when it stayed.
    bool selectScreen(int n);

    // "Píxeles reales": the pens blocks are drawn in, asked at each drawing.
    void setPenSource(std::function<PenColours()> pens);
    // The pens changed: blocks in true pixels are drawn again.
    void pensChanged();
    QCheckBox* truePixelsBox() const { return m_truePixels; }
    bool truePixels() const;

    MapperDocument* document() const { return m_document; }
    CellGrid* cellGrid() const { return m_cells; }
    CellGrid* slotGrid() const { return m_slots; }
    CellGrid* thumbnailGrid() const { return m_thumbnails; }
    CoordinateView* coordinateView() const { return m_coordinates; }
    PictureBox* currentBlockPicture() const { return m_currentPicture; }
    QLineEdit* schemeCell(int i) const { return m_schemeCells.at(std::size_t(i)); }
    const MapScheme& scheme() const { return m_scheme; }
    int windowHeightTwips() const { return m_heightTwips; }
    int currentBlock() const { return m_currentBlock; }
    int firstBlockShown() const { return m_listFirst; }
    const ScreenLayout& screenLayout() const { return m_layout; }
    MapViewOffsets mapOffsets() const { return m_offsets; }
    QComboBox* syntaxList() const { return m_syntax; }
    // Whether cell view k is shown: within the layout, and not under the coordinate view.
    bool cellViewShown(int k) const;
    bool thumbnailShown(int t) const { return !m_thumbnailImages.at(std::size_t(t)).isNull(); }
    // What slot k shows, or nullptr.
    const QImage* slotPicture(int k) const;
    // The cell the arrow keys have reached, which Space places the current block in; -1
    // while the layout shows no cell. Drawn once a key has moved it, until the cells lose
    // the focus.
    int cursorCell() const;
    bool cursorDrawn() const;

signals:
    // "Definir Bloques": the block editor is wanted in front.
    void blockEditorRequested();
    // The window is closing: it ends, and the block editor goes hidden with it.
    void closed();
    // A button wants the file chooser for tag ("ExportaTiled", "ImportaTiled").
    void fileRequested(const QString& tag);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildScreenFrame();
    void buildBlockFrame();
    void buildSchemeFrame();
    void buildMapFrame();
    void setTabOrderOfControls();
    // The arrows, Space, Page Up and Page Down.
    void buildKeys();
    void moveCursor(int across, int down);
    void placeAtCursor();
    void refreshCursor();

    void layOut();
    void showNumber(int n);
    void numberTyped(const QString& text);
    void schemeCellChanged(int i, const QString& text);
    void chooseSlot(int k);
    void pressCell(int k, Qt::MouseButtons buttons);
    void dragCell(int k, Qt::MouseButtons buttons);
    void cellsChanged(const std::vector<int>& cells);
    void refreshSlots();
    void refreshThumbnails();
    void showMapView(bool shown);
    void moveMapView();
    void clickThumbnail(int t);
    // Runs a step that may ask about unsaved cells: at once, or once the mouse press that
    // led to it is over.
    void whenPressOver(std::function<void()> step);
    void pointerMoved(QPointF position, QSizeF size);
    void showFolders();
    void setScheme(const MapScheme& scheme);

    // Asks whether to save unsaved cells before they are replaced: true to go on (No, or a
    // save that worked); false when a save was wanted and failed.
    bool offerSave(const QString& question);
    // Saves the cells under the screen number given as text; a failure is told.
    bool saveAs(const std::string& numberText);
    bool report(const MapperResult& result);
    QString failureText(const MapperResult& result) const;
    const QImage* cellPicture(int k);
    // The cells' picture, shown in the coordinate view; its BMP file's bytes.
    QByteArray showScreenPicture(const MapScreen& cells);
    void resizeWindow();
    void setTruePixels(bool on);
    // The blocks' pictures, as "Píxeles reales" chooses them.
    const QImage* blockPicture(int n);
    void applyCellPitch();

    MapWorkspace* m_maps;
    MapperDocument* m_document;
    BlockPictures m_pictures;
    TrueBlockImages m_trueBlocks;
    std::function<PenColours()> m_penSource = startingPenColours;
    QCheckBox* m_truePixels = nullptr;
    MapScheme m_scheme;
    ScreenLayout m_layout;
    int m_heightTwips = kShortHeightTwips;
    int m_listFirst = 0;
    int m_currentBlock = 0;
    int m_stroke = 0;
    bool m_placing = false; // the left button went down on a cell view
    bool m_selecting = false;
    MapViewOffsets m_offsets;
    AfterPress* m_afterPress = nullptr;
    CellCursor* m_cursor = nullptr;
    int m_cursorColumn = 0;
    int m_cursorRow = 0;

    QGroupBox* m_screenFrame = nullptr;
    QGroupBox* m_blockFrame = nullptr;
    QGroupBox* m_schemeFrame = nullptr;
    QGroupBox* m_mapFrame = nullptr;

    CellGrid* m_cells = nullptr;
    QRgb m_hiddenColour = 0;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_number = nullptr;
    QScrollBar* m_numberScroll = nullptr;
    CoordinateView* m_coordinates = nullptr;
    QLineEdit* m_across = nullptr;
    QLineEdit* m_down = nullptr;
    QPushButton* m_coordButton = nullptr;
    QComboBox* m_syntax = nullptr;

    QScrollBar* m_firstScroll = nullptr;
    QLineEdit* m_firstText = nullptr;
    CellGrid* m_slots = nullptr;
    std::array<QLineEdit*, kSlots> m_slotNumbers{};
    std::array<QImage, kSlots> m_slotImages{};
    QLineEdit* m_currentText = nullptr;
    PictureBox* m_currentPicture = nullptr;

    std::array<QLineEdit*, kSchemeCells> m_schemeCells{};

    CellGrid* m_thumbnails = nullptr;
    QPushButton* m_mapButton = nullptr;
    QScrollBar* m_horizontalScroll = nullptr;
    QScrollBar* m_verticalScroll = nullptr;
    QLineEdit* m_horizontalText = nullptr;
    QLineEdit* m_verticalText = nullptr;
    // Each thumbnail's picture at its size; null: the thumbnail is hidden.
    std::array<QImage, kThumbnails> m_thumbnailImages{};
};

} // namespace tarvo
