#pragma once
// The bank window: shows the sprite bank three entries at a time, copies the sprite being
// edited into an entry and brings entries back, appends, clears, reorders and saves. The
// bank is a document that outlives the window: a new window shows it as it stands, with
// its history, from entry 1 with nothing selected.

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tarvo {

class EntryPicture;
class PictureBox;
class BankDocument;
class SpriteBank;
class Workspace;
struct SheetGrid;

class FormBanco : public QWidget
{
    Q_OBJECT
public:
    FormBanco(Workspace* workspace, BankDocument* document, QWidget* parent = nullptr);

    // Where the window stands in the frame's client area.
    static constexpr int kLeft = 654;
    static constexpr int kTop = 185;
    static constexpr int kPictures = 3;
    static constexpr int kPictureWidth = 286;
    static constexpr int kPictureHeight = 86;

    // Reads the bank file at path (creating a new one when there is none), checked whole
    // before anything changes: then pens 0 to 15 take its inks (no undo step), the table
    // its entries, the first three entries are drawn, the loaded flag becomes 1 and the
    // window is shown. A damaged file shows "Archivo Incorrecto" and changes nothing.
    // Unsaved work in the bank is offered for saving first; Cancel reads nothing.
    bool CargaBanco(const QString& path);

    // Offers to save the bank's unsaved work to its file before it is lost (question
    // names what loses it): true to go on (nothing unsaved, Descartar, or a save that
    // worked). The window need not exist.
    static bool offerSave(BankDocument& document, const Workspace& workspace, QWidget* parent,
                          const QString& question);

    // The loaded flag as a number: 0 until a bank has been read into the document.
    int loaded() const;
    // Shows the window (its frame child window when it has one) and brings it forward.
    void showBank();

    // Where "Guardar Banco" writes: asked at the moment of saving. Without one, the path
    // the bank was read from.
    void setPathSource(std::function<QString()> source) { m_pathSource = std::move(source); }

    // Draws entries first, first + 1 and first + 2 into the pictures, cleared first. The
    // first entry number shown is the caller's to change.
    void Mostrar3(int first);
    // Draws entries 1 to 3 without clearing the pictures.
    void MostrarPrimeros3();

    // The window's commands, as its buttons and pictures run them.
    void up();
    void down();
    void add();
    void selectPicture(int k);
    void traer();
    void borrar();
    void bringIntoEditor(int k);
    bool guardarBanco();
    // Alt+Up and Alt+Down: the selected entry moves one place, the selection with it.
    void moveSelected(int step);
    // A drag from picture from onto picture to moves the one entry there.
    void moveEntry(int from, int to);

    // Writes the bank to path in the pens' inks; a failure is told and keeps the old file.
    static bool saveTo(BankDocument& document, const Workspace& workspace, QWidget* parent,
                       const QString& path);

    // The bank as one PNG sheet of its entries (the editor's mode, its pens' colours),
    // written at path through the atomic writer; a failure is told and keeps the old file.
    static bool GuardarPng(const SpriteBank& bank, const Workspace& workspace, QWidget* parent,
                           const QString& path);

    // "Importar hoja": with cell fields that make a grid, asks the chooser for the picture.
    void requestSheet();
    // Cuts the picture at path into cells of the fields' size (picture pixels, two to a
    // CPC pixel with "2:1"), left to right and top to bottom, converts each with the
    // editor's pens in its mode (see-through pixels take the mask pen) and appends every
    // cell that is not wholly see-through as an entry named after the picture and its
    // cell: one undo step. A picture that cannot be read, a grid it cannot hold or a bank
    // without room for them all is told, and nothing changes.
    bool importSheet(const QString& path);

    // The animation: the entries of the fields "Desde" to "Hasta", one after the other at
    // the fields' frames a second, in a preview of its own with the CPC's pixel shape
    // (mode 0's twice as wide). Any edit of the bank, the pens or the mode stops it. False,
    // after telling why, for fields that make no animation.
    bool startAnimation();
    void stopAnimation();
    bool animating() const;
    // The next entry, as each tick of the timer shows it; after the last, the first.
    void nextFrame();
    // The entry the preview shows, or nothing before the animation starts.
    std::optional<int> animationEntry() const { return m_frame; }
    PictureBox* animationPicture() const { return m_preview; }

    int firstEntry() const { return m_first; }
    // The selected picture position, 0 to 2, or nothing.
    std::optional<int> selection() const { return m_selection; }
    EntryPicture* picture(int k) const { return m_pictures.at(std::size_t(k)); }

signals:
    // A button asks the chooser for a file: the tag of the operation it wants.
    void fileRequested(const QString& tag);
    // A bank file dropped on the window, to be the sprite's bank and opened.
    void bankDropped(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs one of the window's own edits, which draws what it changed itself.
    bool edit(const std::function<bool()>& change);
    // After an edit from elsewhere (undo, redo): the count and the entries shown.
    void refresh();
    void showTitle();
    void drawEntry(int entry, int k);
    void drawFrame();
    void buildSheetRow();
    // The grid the cell fields make in the editor's mode; nothing, after telling so, when
    // they make none.
    std::optional<SheetGrid> cellGrid();
    void buildAnimationRow();
    void drawSprite(int k);
    void setFirst(int first);
    void showCount();
    void setFrameColour(int k, const QColor& colour);
    // The frame around picture k shows whether the picture has the focus.
    void showFocus(int k, bool focused);
    // Each picture's entry number and name, under its drawing, from entry first on.
    void showNames(int first);
    // A label that shows a number gives it to screen readers too, after what it counts.
    static void showValue(QLabel* label, const QString& what, const QString& value);

    Workspace* m_workspace;
    BankDocument* m_document;
    bool m_editing = false;
    std::optional<int> m_dragFrom; // the picture a left press went down on
    std::function<QString()> m_pathSource;
    QString m_path;
    int m_first = 1;
    std::optional<int> m_selection;

    QLabel* m_firstLabel = nullptr;
    QLabel* m_countLabel = nullptr;
    QLabel* m_loadedLabel = nullptr;
    std::array<QLabel*, kPictures> m_frames{};
    std::array<EntryPicture*, kPictures> m_pictures{};
    std::array<QLabel*, kPictures> m_names{};

    QLineEdit* m_cellWidth = nullptr;
    QLineEdit* m_cellHeight = nullptr;
    QCheckBox* m_wide = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QLineEdit* m_fps = nullptr;
    QPushButton* m_animate = nullptr;
    PictureBox* m_preview = nullptr;
    QTimer* m_timer = nullptr;
    std::optional<int> m_frame;
    int m_animationFrom = 1;
    int m_animationTo = 1;
};

} // namespace tarvo
