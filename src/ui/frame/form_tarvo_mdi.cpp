#include "ui/frame/form_tarvo_mdi.h"

#include "core/files/tarvo_config.h"
#include "core/shell/app_folder.h"
#include "ui/asic/asic_questions.h"
#include "ui/asic/form_asic.h"
#include "ui/bank/form_banco.h"
#include "ui/bank/form_banco_texts.h"
#include "ui/documents/asic_document.h"
#include "ui/documents/bank_document.h"
#include "ui/blocks/form_bloques.h"
#include "ui/documents/documents.h"
#include "ui/documents/mapper_document.h"
#include "ui/documents/palette_document.h"
#include "ui/files/chooser_service.h"
#include "ui/files/config_location.h"
#include "ui/frame/form_about.h"
#include "ui/frame/view_menu.h"
#include "ui/guide/form_ayuda.h"
#include "ui/import/form_imagen.h"
#include "ui/import/form_importar.h"
#include "ui/mapper/form_mapeador.h"
#include "ui/palette/form_paleta.h"
#include "ui/shell/child_window.h"
#include "ui/shell/colour_convert.h"
#include "ui/documents/map_workspace.h"
#include "ui/shell/message_box.h"
#include "ui/shell/picture_box.h"
#include "ui/shell/system_colours.h"
#include "ui/shell/undo_keys.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/form_tarvo.h"
#include "ui/sprite/form_tarvo_texts.h"
#include "ui/sprite/form_zoom.h"
#include "ui/sprite/sprite_files.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <functional>

namespace tarvo {

namespace {
const QString kCaption = QStringLiteral("TARVO");
const QString kScreenEndQuestion =
    QStringLiteral("La pantalla %1 tiene cambios sin guardar. ¿Quieres guardarla antes de salir?");

// Raises a window again each time another one is raised over it, while it is shown.
class KeepAbove : public QObject
{
public:
    KeepAbove(QObject* below, std::function<QWidget*()> above)
        : QObject(below), m_above(std::move(above))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            if (QWidget* above = m_above(); above && above->isVisible())
                above->raise();
        return false;
    }

private:
    std::function<QWidget*()> m_above;
};

// A child whose content took another fixed size takes it too, and is brought into view.
void refitChild(QWidget* content)
{
    QMdiSubWindow* sub = childWindowOf(content);
    if (!sub || sub->isMaximized() || sub->isMinimized())
        return;
    const bool fixed = sub->minimumSize() == sub->maximumSize();
    if (fixed) {
        sub->setMinimumSize(0, 0);
        sub->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    sub->adjustSize();
    if (fixed)
        sub->setFixedSize(sub->sizeHint());
    fitIntoArea(sub);
}
} // namespace

FormTarvoMdi::FormTarvoMdi(QWidget* parent)
    : QMainWindow(parent),
      m_documents(new Documents([] { return configFolder().toStdString(); },
                                fromQColor(systemColour(SystemColour::WindowBackground)), this)),
      m_workspace(m_documents->sprite()), m_area(new QMdiArea(this)), m_maps(m_documents->maps()),
      m_bank(m_documents->bank())
{
    setObjectName(QStringLiteral("FORM_TARVO_MDI"));
    setWindowTitle(kCaption);
    setApplicationFolder(QCoreApplication::applicationDirPath().toStdString());

    m_area->setObjectName(QStringLiteral("MdiArea"));
    m_area->setBackground(systemColour(SystemColour::ApplicationWorkspace));
    // A frame made smaller than its windows scrolls to the controls it cuts off.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    buildMenu();

    // The restored size, centred; the program itself opens maximised.
    resize(kRestoredWidth, kRestoredHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), QSize(kRestoredWidth, kRestoredHeight));
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    m_chooser = new ChooserService(m_area, this);
    m_editor = new FormTarvo(m_workspace);
    m_editor->load();
    m_editor->setGridScale(m_view->scale());
    registerFileOperations();
    auto* sub = addChildWindow(m_area, m_editor, ChildBorder::Sizable);
    connect(m_editor, &FormTarvo::scaleStepped, m_view, &ViewMenu::step);
    connect(m_editor, &FormTarvo::resized, this, [this] { refitChild(m_editor); });
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // The zoom is painted in beside the editor: a click in the editor must not bury it.
    sub->installEventFilter(new KeepAbove(sub, [this] { return childWindowOf(m_zoom); }));
    connect(m_editor, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    m_documents->addStack(m_workspace->undoStack(), m_editor);
    m_documents->activateWindow(m_editor);
    // Ctrl+Z follows the active window; no window active (the frame left) changes nothing.
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        if (active)
            m_documents->activateWindow(active->widget());
    });
    // Closing the editor ends the program, so every document is asked, as by "Salir".
    m_editor->setCloseGuard([this] { return mayEnd([this] { endIfAllowed(); }); });
    connect(m_editor, &FormTarvo::closed, this, &FormTarvoMdi::endProgram);
    connect(m_editor, &FormTarvo::aboutRequested, this, &FormTarvoMdi::showAbout);
    connect(m_editor, &FormTarvo::zoomRequested, this, &FormTarvoMdi::openZoom);
    connect(m_editor, &FormTarvo::fileRequested, m_chooser, [this](const QString& tag) {
        if (tag == QLatin1String("CargaSprite")) {
            const auto load = [this, tag] { m_chooser->request(tag); };
            if (whenSpriteSaved(form_tarvo_texts::kLoadQuestion, load))
                load();
        } else if (tag == QLatin1String("GuardaListado")) {
            m_chooser->request(tag, m_editor->listingPattern());
        } else {
            m_chooser->request(tag);
        }
    });
    connect(m_editor, &FormTarvo::spriteDropped, this, [this](const QString& path) {
        const auto load = [this, path] { sprite_files::CargaSprite(m_workspace, m_editor, path); };
        if (whenSpriteSaved(form_tarvo_texts::kLoadQuestion, load))
            load();
    });
    connect(m_editor, &FormTarvo::bankRequested, this, &FormTarvoMdi::openBank);
    connect(m_editor, &FormTarvo::asicRequested, this, &FormTarvoMdi::showAsic);
    // The import window opens after the working folders are read.
    connect(m_editor, &FormTarvo::importRequested, this, [this] {
        m_chooser->Form_path();
        showImport();
    });
    sub->move(0, 0);
    sub->show();
}

FormTarvoMdi::~FormTarvoMdi() = default;

FormBanco* FormTarvoMdi::bankWindow() const
{
    return m_bankWindow;
}

QMdiSubWindow* FormTarvoMdi::spriteEditorWindow() const
{
    return childWindowOf(m_editor);
}

void FormTarvoMdi::buildMenu()
{
    QMenuBar* bar = menuBar();
    auto entry = [this, bar](const QString& name, const QString& caption) {
        auto* action = bar->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    connect(entry(QStringLiteral("Tarvo"), QStringLiteral("Tarvo")), &QAction::triggered, this,
            &FormTarvoMdi::toggleSpriteEditor);

    // What the next undo and redo of the active window's document do; their keys reach
    // every child window.
    auto* edit = bar->addMenu(QStringLiteral("Edición"));
    edit->setObjectName(QStringLiteral("Edicion"));
    edit->menuAction()->setObjectName(QStringLiteral("Edicion"));
    const UndoActions undo = addUndoKeys(m_documents->undoGroup(), this);
    edit->addAction(undo.undo);
    edit->addAction(undo.redo);
    auto* view = bar->addMenu(QStringLiteral("Ver"));
    view->setObjectName(QStringLiteral("Ver"));
    view->menuAction()->setObjectName(QStringLiteral("Ver"));
    m_view = new ViewMenu(view, this);
    connect(m_view, &ViewMenu::scaleChanged, this, &FormTarvoMdi::applyGridScale);
    connect(entry(QStringLiteral("Paleta(1)"), QStringLiteral("Paleta")), &QAction::triggered, this,
            &FormTarvoMdi::togglePalette);
    connect(entry(QStringLiteral("Mapeador(2)"), QStringLiteral("Mapeador")), &QAction::triggered,
            this, &FormTarvoMdi::toggleMapper);
    connect(entry(QStringLiteral("Imagen"), QStringLiteral("Imagen")), &QAction::triggered, this,
            &FormTarvoMdi::showImagePicker);
    auto* quit = entry(QStringLiteral("Salir(0)"), QStringLiteral("Salir"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    auto* help = bar->addMenu(QStringLiteral("Ayuda"));
    help->setObjectName(QStringLiteral("Ayuda"));
    help->menuAction()->setObjectName(QStringLiteral("Ayuda"));
    auto* contents = help->addAction(QStringLiteral("Contenido"));
    contents->setObjectName(QStringLiteral("Contenido"));
    contents->setShortcut(QKeySequence::HelpContents);
    connect(contents, &QAction::triggered, this, &FormTarvoMdi::showGuide);
    auto* about = help->addAction(QStringLiteral("Acerca de Tarvo"));
    about->setObjectName(QStringLiteral("Acerca_de_Tarvo"));
    connect(about, &QAction::triggered, this, &FormTarvoMdi::showAbout);
}

void FormTarvoMdi::applyGridScale(int scale)
{
    m_editor->setGridScale(scale);
    if (m_zoom) {
        m_zoom->setGridScale(scale);
        refitChild(m_zoom);
    }
}

void FormTarvoMdi::registerFileOperations()
{
    struct Operation
    {
        const char* tag;
        void (*run)(Workspace*, QWidget*, const QString&);
    };
    const Operation operations[] = {
        {"CargaSprite", &sprite_files::CargaSprite},
        {"GeneraHex", &sprite_files::GeneraHex},
        {"CargaHex", &sprite_files::CargaHex},
    };
    for (const Operation& op : operations)
        m_chooser->setOperation(QLatin1String(op.tag), [this, run = op.run](const QString& path) {
            run(m_workspace, m_editor, path);
        });
    // A save the person chose at a question lets what waited for it go on, once the
    // chooser is gone.
    m_chooser->setOperation(QStringLiteral("GuardaSprite"), [this](const QString& path) {
        if (sprite_files::GuardaSprite(m_workspace, m_editor, path) && m_afterSpriteSave)
            QMetaObject::invokeMethod(this, std::exchange(m_afterSpriteSave, {}),
                                      Qt::QueuedConnection);
    });
    // A sprite for a sub-block loads into the sprite editor, whose preview gives the
    // block editor its thumbnail.
    m_chooser->setOperation(QStringLiteral("CargaSpriteSub"), [this](const QString& path) {
        blockEditor(true)->CargaSpriteSub(path);
    });
    m_chooser->setOperation(QStringLiteral("BancoSprite"),
                            [this](const QString& path) { m_editor->setBankPath(path); });
    // The listing in the syntax the editor shows it in.
    m_chooser->setOperation(QStringLiteral("GuardaListado"),
                            [this](const QString& path) { m_editor->saveListing(path); });
    m_chooser->setOperation(QStringLiteral("GuardaPng"), [this](const QString& path) {
        sprite_files::GuardaPng(m_workspace, m_editor, path);
    });
    // The bank table outlives its window, so a save accepted after it closed still works.
    m_chooser->setOperation(QStringLiteral("GuardaPngBanco"), [this](const QString& path) {
        QWidget* parent = m_bankWindow ? static_cast<QWidget*>(m_bankWindow) : m_editor;
        FormBanco::GuardarPng(m_bank->bank(), *m_workspace, parent, path);
    });
    // The Tiled maps draw blocks in the pens the windows show now.
    m_chooser->setOperation(QStringLiteral("ExportaTiled"), [this](const QString& path) {
        mapper(true)->exportTiled(path, penColoursOf(m_workspace->model().pens));
    });
    m_chooser->setOperation(QStringLiteral("ImportaTiled"),
                            [this](const QString& path) { mapper(true)->importTiled(path); });
    // A sheet is cut on the bank window's cell fields: it needs the window.
    m_chooser->setOperation(QStringLiteral("CargaHojaBanco"), [this](const QString& path) {
        if (m_bankWindow)
            m_bankWindow->importSheet(path);
    });
    // The working pens outlive the palette editor, so a save accepted after it closed
    // still writes them. A load fills them for the editor to show and apply: the editor
    // opens again to take them.
    m_chooser->setOperation(QStringLiteral("GuardaPaleta"), [this](const QString& path) {
        FormPaleta* p = palette(false);
        FormPaleta::GuardaPaleta(*m_documents->palette(),
                                 p ? static_cast<QWidget*>(p) : m_editor, path);
    });
    m_chooser->setOperation(QStringLiteral("CargaPaleta"), [this](const QString& path) {
        FormPaleta* p = palette(true);
        showChildWindow(p);
        p->cargapaleta(path);
    });
    // The picture paths only land in the import window's fields; nothing is loaded.
    m_chooser->setOperation(QStringLiteral("CargaPaletaImg"),
                            [this](const QString& path) { showImport()->setPalettePath(path); });
    m_chooser->setOperation(QStringLiteral("CargaSptImg"),
                            [this](const QString& path) { showImport()->setDrawingPath(path); });
    m_chooser->setOperation(QStringLiteral("CargaPaletaConversion"), [this](const QString& path) {
        showImport()->setConversionPalettePath(path);
    });
    m_chooser->setOperation(QStringLiteral("GuardaPantalla"),
                            [this](const QString& path) { showImport()->saveScreen(path); });
}

void FormTarvoMdi::openBank()
{
    if (m_editor->bankPath().isEmpty()) {
        showMessage(m_editor, form_tarvo_texts::kBankFirst);
        return;
    }
    if (m_bankWindow && m_bankWindow->loaded() != 0) {
        m_bankWindow->showBank();
        return;
    }
    if (!m_bankWindow) {
        m_bankWindow = new FormBanco(m_workspace, m_bank);
        m_documents->addStack(m_bank->undoStack(), m_bankWindow);
        m_bankWindow->setPathSource([this] { return m_editor->bankPath(); });
        connect(m_bankWindow, &FormBanco::fileRequested, m_chooser,
                [this](const QString& tag) { m_chooser->request(tag); });
        // The bank it had is offered for saving to its own file first.
        connect(m_bankWindow, &FormBanco::bankDropped, this, [this](const QString& path) {
            if (m_bankWindow->CargaBanco(path))
                m_editor->setBankPath(path);
        });
        auto* sub = addChildWindow(m_area, m_bankWindow, ChildBorder::FixedTool);
        sub->move(FormBanco::kLeft, FormBanco::kTop);
        sub->hide();
        // The bank of this file, edited here, comes back as it was, with its history; one
        // with no history is read afresh, so a change made to the file meanwhile shows.
        if (m_bank->loaded() && m_bank->path() == m_editor->bankPath() &&
            m_bank->undoStack()->count() > 0) {
            m_bankWindow->showBank();
            return;
        }
    }
    m_bankWindow->CargaBanco(m_editor->bankPath());
}

FormBloques* FormTarvoMdi::blockEditor(bool create)
{
    if (!m_blocks && create) {
        m_blocks = new FormBloques(m_workspace, m_maps);
        m_blocks->setPreviewSource([this] {
            m_editor->drawPreview();
            return m_editor->preview()->picture();
        });
        connect(m_blocks, &FormBloques::fileRequested, m_chooser,
                [this](const QString& tag) { m_chooser->request(tag); });
        auto* sub = addChildWindow(m_area, m_blocks, ChildBorder::FixedTool, ChildStart::Hidden);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->move(FormBloques::kLeft, FormBloques::kTop);
        m_blocks->load();
    }
    return m_blocks;
}

FormBloques* FormTarvoMdi::showBlockEditor()
{
    FormBloques* blocks = blockEditor(true);
    showChildWindow(blocks);
    return blocks;
}

FormMapeador* FormTarvoMdi::mapper(bool create)
{
    if (!m_mapper && create) {
        m_mapper = new FormMapeador(m_maps, m_documents->mapper());
        m_mapper->setPenSource([this] { return penColoursOf(m_workspace->model().pens); });
        connect(m_workspace, &Workspace::pensChanged, m_mapper, &FormMapeador::pensChanged);
        m_documents->addStack(m_documents->mapper()->undoStack(), m_mapper);
        connect(m_mapper, &FormMapeador::fileRequested, m_chooser,
                [this](const QString& tag) { m_chooser->request(tag); });
        connect(m_mapper, &FormMapeador::blockEditorRequested, this,
                &FormTarvoMdi::showBlockEditor);
        // Its end hides the block editor, which stays made.
        connect(m_mapper, &FormMapeador::closed, this, [this] {
            if (FormBloques* blocks = blockEditor(false))
                if (QMdiSubWindow* sub = childWindowOf(blocks))
                    sub->hide();
        });
        auto* sub = addChildWindow(m_area, m_mapper, ChildBorder::FixedTool, ChildStart::Hidden);
        sub->move(0, 0);
        if (QMdiSubWindow* editor = spriteEditorWindow())
            editor->showMinimized();
        m_mapper->load();
    }
    return m_mapper;
}

void FormTarvoMdi::toggleMapper()
{
    QMdiSubWindow* sub = childWindowOf(mapper(true));
    if (sub->isVisible()) {
        sub->hide();
        if (QMdiSubWindow* blocks = childWindowOf(blockEditor(true)))
            blocks->hide();
        return;
    }
    showChildWindow(m_mapper);
    m_mapper->setFocus();
}

void FormTarvoMdi::toggleSpriteEditor()
{
    QMdiSubWindow* sub = spriteEditorWindow();
    if (!sub)
        return;
    const bool wasNormal = !(sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    showChildWindow(m_editor);
    m_editor->setFocus();
    if (wasNormal)
        sub->showMinimized();
    else
        sub->showNormal();
}

FormAbout* FormTarvoMdi::showAbout()
{
    if (!m_about) {
        m_about = new FormAbout;
        m_about->setFixedSize(FormAbout::kWidth, FormAbout::kHeight);
        auto* sub = addChildWindow(m_area, m_about, ChildBorder::FixedTool);
        sub->move(FormAbout::kLeft, FormAbout::kTop);
    }
    showChildWindow(m_about);
    return m_about;
}

FormAyuda* FormTarvoMdi::showGuide()
{
    if (!m_guide) {
        m_guide = new FormAyuda;
        auto* sub = addChildWindow(m_area, m_guide, ChildBorder::Sizable);
        sub->setGeometry(FormAyuda::kLeft, FormAyuda::kTop, FormAyuda::kWidth, FormAyuda::kHeight);
    }
    showChildWindow(m_guide);
    return m_guide;
}

FormZoom* FormTarvoMdi::zoom(bool create)
{
    if (!m_zoom && create) {
        m_zoom = new FormZoom(m_workspace);
        m_zoom->setGridScale(m_view->scale());
        connect(m_zoom, &FormZoom::scaleStepped, m_view, &ViewMenu::step);
        m_documents->addStack(m_workspace->undoStack(), m_zoom);
        auto* sub = addChildWindow(m_area, m_zoom, ChildBorder::FixedTool);
        sub->move(zoomPosition(sub->size()));
    }
    return m_zoom;
}

FormPaleta* FormTarvoMdi::palette(bool create)
{
    if (!m_palette && create) {
        // Its Ctrl+Z takes back the working pens' choices; its applies are the sprite's
        // steps, undone where the sprite is.
        m_palette = new FormPaleta(m_workspace, m_documents->palette());
        m_documents->addStack(m_documents->palette()->undoStack(), m_palette);
        connect(m_palette, &FormPaleta::saveRequested, m_chooser,
                [this] { m_chooser->request(QStringLiteral("GuardaPaleta")); });
        connect(m_palette, &FormPaleta::loadRequested, m_chooser,
                [this] { m_chooser->request(QStringLiteral("CargaPaleta")); });
        auto* sub = addChildWindow(m_area, m_palette, ChildBorder::FixedTool);
        sub->move(FormPaleta::kLeft, FormPaleta::kTop);
        sub->hide();
    }
    return m_palette;
}

FormAsic* FormTarvoMdi::asic(bool create)
{
    if (!m_asic && create) {
        // Its two files live beside "tarvo.cfg", which may have moved to the user's folder.
        m_asic = new FormAsic(asicDocument());
        addChildWindow(m_area, m_asic, ChildBorder::FixedSingle, ChildStart::Hidden);
        m_documents->addStack(asicDocument()->undoStack(), m_asic);
    }
    return m_asic;
}

AsicDocument* FormTarvoMdi::asicDocument()
{
    // Its two files live beside "tarvo.cfg", which may have moved to the user's folder.
    return m_documents->asic();
}

FormAsic* FormTarvoMdi::showAsic()
{
    FormAsic* a = asic(true);
    showChildWindow(a);
    return a;
}

ImportFolder FormTarvoMdi::importFolder() const
{
    // Read afresh and silently: a missing file means no folder set yet.
    WorkingFolders folders = m_chooser->folders();
    tarvo::lee_path(configFileName(), folders);
    return {QString::fromStdString(folders[WorkingFolder::Imagenes]), configFolder()};
}

FormImportar* FormTarvoMdi::importWindow(bool create)
{
    if (!m_import && create) {
        m_import = new FormImportar(m_workspace);
        m_documents->addStack(m_workspace->undoStack(), m_import);
        m_import->setFolderSource([this] { return importFolder(); });
        connect(m_import, &FormImportar::fileRequested, m_chooser,
                [this](const QString& tag) { m_chooser->request(tag); });
        connect(m_import, &FormImportar::asicExported, this, [this](const AsicExport& pixels) {
            asic(true);
            AsicDocument* document = asicDocument();
            std::vector<AsicPixel> sprite;
            for (int n = 0; n < AsicEditorModel::kPixelCount; ++n) {
                const AsicExportPixel& p = pixels[std::size_t(n)];
                sprite.push_back({p.pen, p.colour.value_or(document->model().pixel(n).colour)});
            }
            document->importPixels(sprite);
        });
        addChildWindow(m_area, m_import, ChildBorder::FixedSingle, ChildStart::Hidden);
    }
    return m_import;
}

FormImportar* FormTarvoMdi::showImport()
{
    FormImportar* window = importWindow(true);
    showChildWindow(window);
    return window;
}

FormImagen* FormTarvoMdi::showImagePicker()
{
    if (!m_imagePicker) {
        m_imagePicker = new FormImagen;
        m_imagePicker->setFolderSource([this] { return importFolder(); });
        // The picked cell becomes the import window's drawing, which "Cargar" loads; the
        // import window shows and loads its palette picture as it always did.
        connect(m_imagePicker, &FormImagen::cellPicked, this, [this](const QString& path) {
            FormImportar* window = showImport();
            if (!path.isEmpty())
                window->setDrawingPath(path);
            window->cargar();
        });
        addChildWindow(m_area, m_imagePicker, ChildBorder::FixedSingle);
    }
    showChildWindow(m_imagePicker);
    return m_imagePicker;
}

void FormTarvoMdi::togglePalette()
{
    FormPaleta* p = palette(true);
    QMdiSubWindow* sub = childWindowOf(p);
    if (sub->isVisible()) {
        sub->hide();
        return;
    }
    showChildWindow(p);
    p->setFocus();
}

QPoint FormTarvoMdi::zoomPosition(QSize size) const
{
    QWidget* view = m_area->viewport();
    const auto inView = [view](const QWidget* w) {
        return QRect(w->mapTo(view, QPoint(0, 0)), w->size());
    };
    // What the zoom must leave free: the pens, their numbers, the two colours and the
    // name field, where the editor shows them.
    QRect keepFree;
    if (QWidget* name = m_editor->findChild<QWidget*>(QStringLiteral("TextNombre"));
        name && name->isVisible()) {
        keepFree = inView(name);
        for (const QWidget* w : m_editor->findChildren<QWidget*>())
            if (w->isVisible() && (w->objectName().startsWith(QLatin1String("Label2(")) ||
                                   w->objectName().startsWith(QLatin1String("LabelCPC(")) ||
                                   w->objectName() == QLatin1String("FrColores")))
                keepFree |= inView(w);
    }
    QList<QPoint> wanted{{FormZoom::kLeft, 0}};
    if (!keepFree.isNull()) {
        const QRect editor = spriteEditorWindow()->geometry();
        const QRect grid = inView(m_editor->findChild<QWidget*>(QStringLiteral("FrameGrid")));
        // Beside the grid: right of the editor, below the grid, left of the editor.
        wanted << QPoint(editor.right() + 1, grid.top()) << QPoint(grid.left(), grid.bottom() + 1)
               << QPoint(editor.left() - size.width(), grid.top());
    }
    // The first place inside the area that covers nothing; failing that, the one that
    // covers least.
    QPoint best;
    qint64 leastCovered = -1;
    for (const QPoint& at : wanted) {
        const QPoint fitted = fittedPosition(at, size, view->size());
        const QRect covered = QRect(fitted, size) & keepFree;
        const qint64 cover = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (cover == 0)
            return fitted;
        if (leastCovered < 0 || cover < leastCovered) {
            leastCovered = cover;
            best = fitted;
        }
    }
    return best;
}

void FormTarvoMdi::openZoom(int column, int row)
{
    FormZoom* z = zoom(true);
    z->columnField()->setText(QString::number(column));
    z->rowField()->setText(QString::number(row));
    showChildWindow(z);
    z->loader(column, row);
}

void FormTarvoMdi::endProgram()
{
    if (m_ending)
        return;
    m_ending = true;
    // No window is asked whether it may close; everything simply goes away.
    hide();
    emit programEnded();
    QCoreApplication::exit(0);
}

bool FormTarvoMdi::whenSpriteSaved(const QString& question, std::function<void()> then)
{
    if (!m_workspace->unsaved())
        return true;
    // Saving goes through the chooser, and what waits goes on from there.
    return mayGoOnAfterAsking(this, question, [this, &then] {
        m_chooser->request(QStringLiteral("GuardaSprite"));
        m_afterSpriteSave = std::move(then);
        // A chooser closed without saving lets go of what waited.
        if (FormArchivo* chooser = m_chooser->openChooser())
            connect(chooser, &FormArchivo::closed, this, [this] {
                QMetaObject::invokeMethod(this, [this] { m_afterSpriteSave = nullptr; },
                                          Qt::QueuedConnection);
            });
        return false;
    });
}

bool FormTarvoMdi::mayEnd(std::function<void()> then)
{
    if (!whenSpriteSaved(form_tarvo_texts::kEndQuestion, std::move(then)))
        return false;
    if (!FormBanco::offerSave(*m_bank, *m_workspace, this, form_banco_texts::kSaveBeforeEnd))
        return false;
    if (m_documents->hasAsic() && !offerSaveAsic(this, *m_documents->asic(), AsicWork::All))
        return false;
    return screenMayEnd();
}

bool FormTarvoMdi::screenMayEnd()
{
    // A mapper closed without saving was asked then; its size fields, which the file needs,
    // went with it.
    const MapperDocument* screen = m_documents->mapper();
    if (!m_mapper || !screen->modified())
        return true;
    return mayGoOnAfterAsking(this, kScreenEndQuestion.arg(screen->number()),
                              [this] { return m_mapper->saveCurrent(); });
}

void FormTarvoMdi::endIfAllowed()
{
    if (mayEnd([this] { endIfAllowed(); }))
        endProgram();
}

void FormTarvoMdi::closeEvent(QCloseEvent* event)
{
    if (!m_ending && !mayEnd([this] { close(); })) {
        event->ignore();
        return;
    }
    event->accept();
    endProgram();
}

} // namespace tarvo
