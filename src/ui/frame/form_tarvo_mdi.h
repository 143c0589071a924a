#pragma once
// The frame: the menu bar, the workspace that holds every child window, and the end
// of the program. It creates child windows on first use and forgets them when closed.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QMdiArea;
class QMdiSubWindow;

namespace tarvo {

class ChooserService;
class Documents;
class FormAbout;
class FormAyuda;
class FormBanco;
class FormBloques;
class AsicDocument;
class FormAsic;
class FormImagen;
class FormImportar;
struct ImportFolder;
class FormMapeador;
class FormPaleta;
class FormTarvo;
class BankDocument;
class FormZoom;
class MapWorkspace;
class ViewMenu;
class Workspace;

class FormTarvoMdi : public QMainWindow
{
    Q_OBJECT
public:
    // Records the application folder, then creates and shows the sprite editor.
    explicit FormTarvoMdi(QWidget* parent = nullptr);
    ~FormTarvoMdi() override;

    static constexpr int kRestoredWidth = 1016;
    static constexpr int kRestoredHeight = 722;

    // Everything the person edits, and the undo group over its histories.
    Documents* documents() const { return m_documents; }
    Workspace* workspace() const { return m_workspace; }
    MapWorkspace* mapWorkspace() const { return m_maps; }
    QMdiArea* area() const { return m_area; }
    FormTarvo* spriteEditor() const { return m_editor; }
    ChooserService* chooser() const { return m_chooser; }
    QMdiSubWindow* spriteEditorWindow() const;
    ViewMenu* viewMenu() const { return m_view; }

    // Child windows, created if needed (and shown where the menu says so).
    FormAbout* showAbout();
    // "Contenido" and F1: the guide, created if needed, shown in front.
    FormAyuda* showGuide();
    FormZoom* zoom(bool create);
    FormPaleta* palette(bool create);
    // The ASIC sprite editor, created if needed, shown in front.
    FormAsic* showAsic();
    // The ASIC sprite editor, made hidden on first use: the picture import fills it unseen.
    FormAsic* asic(bool create);
    // The ASIC sprite and its history, made on first use; they outlive the ASIC window.
    AsicDocument* asicDocument();
    // The picture import window; closing it ends it, and the next use makes it anew.
    FormImportar* importWindow(bool create);
    FormImportar* showImport();
    // The "Imagen" menu entry: the image cell picker, created if needed.
    FormImagen* showImagePicker();
    FormBanco* bankWindow() const;
    // The bank, its file and its history: they outlive the bank window.
    BankDocument* bankDocument() const { return m_bank; }
    // The block editor: made hidden on first use and loaded then; afterwards only shown and
    // hidden, its close box hiding it.
    FormBloques* blockEditor(bool create);
    FormBloques* showBlockEditor();
    // The mapper: made hidden and loaded on first use (its load minimises the sprite
    // editor); closing it ends it, and the next use makes it anew.
    FormMapeador* mapper(bool create);

    // The "Mapeador" menu entry: hides a visible mapper and the block editor with it,
    // else shows the mapper.
    void toggleMapper();

    // The "Paleta" menu entry: hides a visible palette editor, else shows it.
    void togglePalette();

    // The "Tarvo" menu entry: normal becomes minimised, anything else normal.
    void toggleSpriteEditor();

    // Ends the program at once: nothing is asked or saved.
    void endProgram();

signals:
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    // The editor, and the zoom when open, at the "Ver" menu's scale.
    void applyGridScale(int scale);
    void registerFileOperations();
    // True when the sprite's work may go now: none is unsaved, or the person discards it.
    // When they choose to save, the save chooser opens and then runs after it saved.
    bool whenSpriteSaved(const QString& question, std::function<void()> then);
    // Whether the program may end now: the sprite, the bank, the ASIC sprite and the screen
    // being mapped each ask first when they hold unsaved work. A sprite saved through the
    // chooser goes on through then.
    bool mayEnd(std::function<void()> then);
    bool screenMayEnd();
    void endIfAllowed();

public:
    // The sprite editor's open-bank button.
    void openBank();

private:
    void openZoom(int column, int row);
    // Where a new zoom of size opens in the area.
    QPoint zoomPosition(QSize size) const;
    // Where the import windows write their pictures, from "tarvo.cfg" as it is now.
    ImportFolder importFolder() const;

    Documents* m_documents;
    Workspace* m_workspace;
    QMdiArea* m_area;
    FormTarvo* m_editor = nullptr;
    ChooserService* m_chooser = nullptr;
    QPointer<FormAbout> m_about;
    QPointer<FormAyuda> m_guide;
    QPointer<FormZoom> m_zoom;
    ViewMenu* m_view = nullptr;
    QPointer<FormPaleta> m_palette;
    QPointer<FormAsic> m_asic;
    QPointer<FormImportar> m_import;
    QPointer<FormImagen> m_imagePicker;
    QPointer<FormBanco> m_bankWindow;
    MapWorkspace* m_maps;
    QPointer<FormBloques> m_blocks;
    QPointer<FormMapeador> m_mapper;
    BankDocument* m_bank;
    bool m_ending = false;
    // What waits for the sprite's save the person chose.
    std::function<void()> m_afterSpriteSave;
};

} // namespace tarvo
