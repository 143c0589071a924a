#pragma once
// The picture import window "Importar Imagen (Ojo, beta)": a palette picture whose first
// pixels fill the colour map, a drawing shown at its own size and stretched over the 70 x 40
// working picture, and the searches and transfers that turn them into the sprite editor's
// cells and pens. The colour work is core/import's; the window reads pixels, shows the map
// and writes the sprite through the Workspace, each transfer and the pen search one undo
// step. Its "Conversión" group turns the picture, fitted into the "Ancho" x "Alto" box with
// its shape kept, into pens with a chosen colour table, distance, dithering and inks, and
// shows the result before it is transferred; once shown, the preview follows every change
// of those settings.

#include "core/import/asic_export.h"
#include "core/import/colour_map.h"
#include "core/import/conversion_size.h"
#include "core/import/picture_import.h"
#include "core/base/pixel_source.h"
#include "core/import/sprite_transfer.h"
#include "core/import/transfer_size.h"
#include "core/sprite/pen_table.h"
#include "ui/import/import_folder.h"
#include "ui/import/screen_import.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;

namespace tarvo {

class PictureBox;
class Workspace;

class FormImportar : public QWidget
{
    Q_OBJECT
public:
    explicit FormImportar(Workspace* workspace, QWidget* parent = nullptr);

    static constexpr int kWidth = 664;
    static constexpr int kHeight = 612;
    // The colour map's entries: 16 that the searches fill and the fixed reserved one.
    static constexpr int kMapLabels = ColourMap::kEntries + 1;

    // Where "resize" saves its picture.
    void setFolderSource(std::function<ImportFolder()> source)
    {
        m_folderSource = std::move(source);
    }

    // The chooser's operations: the chosen path lands in its field and nothing is loaded.
    void setPalettePath(const QString& path);
    void setDrawingPath(const QString& path);
    QString palettePath() const;
    QString drawingPath() const;
    // The conversion's palette file: the path goes into its field, the file choice is
    // taken, and a preview already shown is made again with it.
    void setConversionPalettePath(const QString& path);

    // Loads the palette picture as the source and draws it over the working picture, with
    // nothing enabled or searched: what the image cell picker asks for. A picture that
    // cannot be read is told and changes nothing.
    bool cargar();

    // The window's commands, as its buttons run them.
    // "Establecer": cargar, then the two palette searches and "Cargar" are enabled and the
    // row search runs.
    bool establecer();
    // "Cargar": the drawing becomes the source and the working picture, then a reminder.
    bool loadDrawing();
    // "P" and "Pegar": the clipboard's picture becomes the source; the working picture
    // stays as it is.
    bool paste();
    void copyPalette();
    // "resize": the working picture at the typed size, saved as myfile.bmp.
    bool resizeWorking();
    void searchPaletteRow();
    void searchPaletteSquare();
    // "Buscar Colores" of the first row: the drawing's colours become the pens.
    bool searchDrawingColours();
    // The three transfers into the sprite grid. A size field that is not a whole number
    // 1..70 or 1..40 is told and nothing changes.
    bool transferByMap();
    bool transferKeepingReserved();
    bool transferAllPens();
    // "Buscar Colores" of tab "CPC+": the top-left 16 x 16 pixels to the ASIC editor.
    void sendToAsic();
    // "Convertir": the picture (its transparency kept) fitted into the size fields' box
    // with its shape kept, its width made even, and turned into pens with the group's
    // settings, shown in the table's colours. Nothing before a picture is loaded. A palette file
    // that cannot be read is told and the preview stays as it was. With the automatic inks, the
    // locked pens keep the inks they hold.
    bool convert();
    // "Transferir conversión": the conversion into the sprite grid, the editor's size set
    // to it, with the inks of an automatic or file palette, as one undo step.
    bool transferConversion();
    // "Pantalla": the whole picture, fitted with its shape kept, converted with the group's
    // settings into a screen of the editor's mode, shown, and on "Guardar…" the chooser
    // asked for the screen file.
    bool convertScreen();
    // The chooser's operation: the screen last converted written at path, its palette
    // beside it.
    bool saveScreen(const QString& path);
    const std::optional<ConvertedScreen>& convertedScreen() const { return m_screen; }

    const ColourMap& colourMap() const { return m_map; }
    // What the searches read: the source picture at its own size (nothing before the
    // first load or paste), and the working picture's drawing area.
    PixelSource sourcePixels() const;
    PixelSource workingPixels() const;
    PictureBox* sourcePicture() const { return m_sourceBox; }
    PictureBox* workingPicture() const { return m_working; }
    QMenu* pasteMenu() const { return m_pasteMenu; }
    PictureBox* conversionPicture() const { return m_conversion; }

signals:
    // A file operation through the chooser: the operation tag.
    void fileRequested(const QString& tag);
    // The ASIC editor's pixels, to be written whether it is open or not.
    void asicExported(const tarvo::AsicExport& pixels);

protected:
    // A mouse button released over the source picture opens the paste menu there.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPictures();
    void buildPaths();
    void buildSizes();
    void buildMap();
    void buildCommands();
    void buildTabs();
    void buildConversion();
    void setTabOrderOfControls();

    bool loadPicture(const QString& path);
    void showSource(const QImage& image, const QImage& withAlpha);
    void drawWorking();
    void showMap();
    // The size fields read; a bad one is told when tell is set.
    std::optional<TransferSize> transferSize(bool tell = true);
    bool applyTransfer(const std::vector<CellWrite>& writes);
    ImportFolder folder() const;
    // Why a conversion is made: a person asked, or a setting changed under a preview.
    enum class Asked
    {
        ByPerson,
        BySettings,
    };
    bool convertPreview(Asked asked);
    void followSettings();
    bool followsPens() const;
    void showConversionChoices();
    int conversionPens() const;
    std::vector<std::optional<int>> lockedInks(int count) const;
    // The inks the conversion takes; nothing after telling why a palette file is no use.
    std::optional<InkChoice> conversionInks(int count, Asked asked);
    void tellPaletteProblem(const QString& message, Asked asked);
    ConversionSettings conversionSettings() const;
    std::vector<int> screenFileInks();

    Workspace* m_workspace;
    std::function<ImportFolder()> m_folderSource;
    ColourMap m_map;
    QImage m_source; // null until a picture is loaded or pasted
    // The same picture as read, transparency kept, for the conversion; null when it has
    // no transparency (m_source serves then).
    QImage m_sourceAlpha;

    QScrollArea* m_sourceArea = nullptr;
    PictureBox* m_sourceBox = nullptr;
    PictureBox* m_working = nullptr;
    QMenu* m_pasteMenu = nullptr;
    QLineEdit* m_palettePath = nullptr;
    QLineEdit* m_drawingPath = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    std::array<QLabel*, kMapLabels> m_mapLabels{};
    QPushButton* m_load = nullptr;
    QPushButton* m_searchRow = nullptr;
    QPushButton* m_searchSquare = nullptr;
    QTabWidget* m_tabs = nullptr;

    QComboBox* m_table = nullptr;
    QComboBox* m_distance = nullptr;
    QComboBox* m_dither = nullptr;
    QSpinBox* m_strength = nullptr;
    QComboBox* m_paletteChoice = nullptr;
    QLineEdit* m_paletteFile = nullptr;
    std::array<QCheckBox*, PenTable::kDrawingPens> m_locks{};
    QCheckBox* m_maskAlpha = nullptr;
    // The palette file problem last told; a settings change that meets it again is quiet,
    // so a bad path is told once and not at every later change.
    QString m_toldPaletteProblem;
    PictureBox* m_conversion = nullptr;
    QPushButton* m_transferConversion = nullptr;
    // What the preview shows, and whether the transfer gives the pens its inks (not with
    // the current pens, which stay as they are).
    struct Converted
    {
        // What it was made for: another mode (whose pens differ) or box is converted again.
        int mode = 0;
        TransferSize box;
        ConvertedPicture picture;
        bool setsInks = false;
    };
    std::optional<Converted> m_converted;
    std::optional<ConvertedScreen> m_screen;
    // The picture fitted into a box, kept while the picture, the box and the mode stay:
    // a settings change does not resample a large picture again.
    struct Fitted
    {
        qint64 picture = 0; // the source's cache key
        int mode = 0;
        TransferSize box;
        ConversionSize size;
        Picture fitted;
    };
    std::optional<Fitted> m_fitted;
    const Fitted* fittedPicture(TransferSize box);
};

} // namespace tarvo
