/*
 * Builds the main window of the sprite editor and keeps it in step with the model that Workspace
 * holds. Clicks, strokes and keys call Workspace, and its change signals come back to the refresh
 * methods, so controls show what the model says and not what was clicked. Most file work is only
 * announced by a signal; the assembler or C listing is made and written here. The constructor
 * creates the controls, then records their places at scale 1, from which relayout computes each
 * later scale. load() comes after construction and starts the workspace.
 */
#include "ui/sprite/form_tarvo.h"

#include "core/encoding/listing.h"
#include "core/encoding/mode1_pens.h"
#include "core/export/c_header.h"
#include "core/export/label.h"
#include "core/files/atomic_writer.h"
#include "ui/shell/cell_grid.h"
#include "ui/shell/clickable_label.h"
#include "ui/shell/colour_convert.h"
#include "ui/shell/controls.h"
#include "ui/shell/file_drops.h"
#include "ui/shell/message_box.h"
#include "ui/shell/picture_box.h"
#include "ui/shell/readable_text.h"
#include "ui/shell/syntax_choice.h"
#include "ui/shell/system_colours.h"
#include "ui/shell/upward_scroll_bar.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/form_tarvo_texts.h"
#include "ui/sprite/sprite_keys.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

namespace tarvo {

namespace texts = form_tarvo_texts;

namespace {

// The smallest size of the window, used at grid scale 1; relayout only ever asks for this or more.
constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 560;
constexpr int kRightColumn = 596;
// 596 + 356 = 952, which leaves a margin of 8 in a window 960 wide.
constexpr int kRightWidth = 356;
// 432 + 120 = 552, again 8 short of the window's height of 560. listingPlace() moves this down and
// widens it when the grid frame grows.
constexpr QRect kListingPlace{8, 432, 577, 120};
// Two lines of the warning above the listing, which then gives them its top.
constexpr int kWarningHeight = 30;

constexpr int kGridFrameWidth = 577;
// Controls of the right column from here down stand below the preview.
constexpr int kBelowPreview = 446;
// The frame starts at 300, so at scale 1 it ends at 440, just above the controls that start at
// kBelowPreview.
constexpr int kPreviewFrameHeight = 140;
constexpr int kPreviewButtonTop = 108;

// Cell measures for one layout and scale. The last two values stay one above the pitches: layout 0
// at scale 2 gives pitches of 16 and 8, then 17 and 9. relayout also calls this with scale 1 to
// learn how much the grid has grown.
CellGrid::Layout gridLayout(int layout, int scale)
{
    // Mode 0 rows are half as high, so a pixel looks twice as wide as high.
    const int pitchY = (layout == 0 ? 4 : 8) * scale;
    return {kGridColumns, kGridRows, 8 * scale, pitchY, 8 * scale + 1, pitchY + 1};
}

// Width and left edge of the preview picture inside its frame, both for scale 1. relayout
// multiplies the width by the scale, but uses the left edge at scale 1 alone and centres the
// picture at larger scales.
struct PreviewPlace
{
    int width;
    int left;
};
constexpr PreviewPlace kPreviewMode0{284, 40};
constexpr PreviewPlace kPreviewMode1{143, 109};
constexpr int kPreviewTop = 16;
constexpr int kPreviewHeight = 86;

// The pen's number in black or white, whichever reads on its colour.
QString swatchStyle(Colour c)
{
    return QStringLiteral("background-color: %1; color: %2; border: 1px solid black;")
        .arg(toQColor(c).name(), readableTextColour(toQColor(c)).name());
}

} // namespace

// The workspace must not be null: its model is read while the controls are being built. The steps
// below depend on each other: the grid comes before the tools, whose keys hang on it, and every
// direct child except the frame and listing parts must exist before the places are recorded.
FormTarvo::FormTarvo(Workspace* workspace, QWidget* parent)
    : QWidget(parent), m_workspace(workspace)
{
    setObjectName(QStringLiteral("FormTarvo"));
    acceptFileDrops(this, {QStringLiteral("spt")},
                    [this](const QString& path) { emit spriteDropped(path); });
    setFixedSize(kWindowWidth, kWindowHeight);
    setWindowTitle(texts::kCaptionMode0);

    auto* title = label(QStringLiteral("Label8"), texts::kTitle, this, {8, 4, 280, 26});
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(12);
    title->setFont(titleFont);
    title->setAccessibleName(texts::kTitle);

    auto* about = new ClickableLabel(QStringLiteral("<u>%1</u>").arg(texts::kAbout), this);
    about->setObjectName(QStringLiteral("Label5"));
    about->setGeometry(300, 8, 60, 20);
    about->setStyleSheet(QStringLiteral("color: blue;"));
    about->setCursor(Qt::PointingHandCursor);
    // Reached by Tab but not by a click, so using the link with the mouse leaves the keyboard
    // focus where it was, for instance on the grid.
    about->setFocusPolicy(Qt::TabFocus);
    about->setAccessibleName(texts::kAbout);
    connect(about, &ClickableLabel::clicked, this, &FormTarvo::aboutRequested);

    // Made without a title, which refreshName fills in. The Mode 1 height goes with the
    // gridLayout(1, 1) below; refreshMode brings the real layout later.
    m_gridFrame = frame(QStringLiteral("FrameGrid"), {}, this,
                        {8, kGridFrameTop, 577, kGridFrameHeightMode1});
    // Shown around the grid while it has the keyboard focus, never over its cells.
    auto* focusFrame = new QFrame(m_gridFrame);
    focusFrame->setObjectName(QStringLiteral("FocoGrid"));
    focusFrame->setAutoFillBackground(true);
    focusFrame->setBackgroundRole(QPalette::Highlight);
    focusFrame->hide();
    // Made after focusFrame and so stacked above it. The highlighted frame is a filled rectangle,
    // and the grid covers all of it but the rim.
    m_grid = new CellGrid(m_gridFrame);
    m_grid->setObjectName(QStringLiteral("Label1"));
    m_grid->setAccessibleName(texts::kGridAccessible);
    m_grid->move(8, 16);
    m_grid->setLayout(gridLayout(1, 1));
    // The grid is given a way to read the model and not a copy of the colours, so cellsChanged
    // needs nothing more than a repaint.
    m_grid->setColourSource(
        [this](int i) { return toQColor(m_workspace->model().sprite.cell(i)).rgb(); });
    // Tab reaches the grid too: its shortcuts work only while it has the focus.
    m_grid->setFocusPolicy(Qt::StrongFocus);
    connect(m_grid, &CellGrid::strokeStarted, m_workspace, &Workspace::beginStroke);
    // Captures no window: the focus also leaves while the window is being destroyed.
    connect(m_grid, &CellGrid::focusChanged, focusFrame, [grid = m_grid, focusFrame](bool focused) {
        // Two pixels wider on each side than the grid: with the grid at 8, 16 the frame starts at
        // 6, 14. The place is taken anew on each focus change, because the grid's size depends on
        // layout and scale.
        focusFrame->setGeometry(grid->geometry().adjusted(-2, -2, 2, 2));
        focusFrame->setVisible(focused);
    });
    connect(m_grid, &CellGrid::cellPressed, this, &FormTarvo::onCellPressed);
    connect(m_grid, &CellGrid::cellDragged, this, &FormTarvo::onCellDragged);
    connect(m_grid, &CellGrid::scaleStepped, this, &FormTarvo::scaleStepped);

    buildTools();
    buildColours();
    buildSize();
    buildPreview();
    buildFiles();
    addSpriteKeys(this, m_workspace);

    m_listing = new QPlainTextEdit(this);
    m_listing->setObjectName(QStringLiteral("Text_codigoASM"));
    m_listing->setAccessibleName(texts::kHex);
    m_listing->setReadOnly(true);
    m_listing->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_listing->setGeometry(kListingPlace);
    // Hidden until the show button of buildFiles toggles it; copying and saving the listing work
    // all the same.
    m_listing->hide();
    m_mode1Warning =
        label(QStringLiteral("LabelAvisoModo1"), {}, this,
              {kListingPlace.left(), kListingPlace.top(), kListingPlace.width(), kWarningHeight});
    m_mode1Warning->setWordWrap(true);
    m_mode1Warning->setStyleSheet(QStringLiteral("color: #A00000;"));
    m_mode1Warning->hide();

    connect(m_workspace, &Workspace::unsavedChanged, this, &FormTarvo::refreshTitle);
    // Has to follow the build calls and the listing, since it finds the controls by object name
    // and passes over a missing one without a word.
    setTabOrderOfControls();
    // The grid frame and the listing are placed from the layout; the rest moves from here.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != m_gridFrame && w != m_listing && w != m_mode1Warning)
            m_placeAtOne.insert(w, w->geometry());

    connect(m_workspace, &Workspace::cellChanged, m_grid, &CellGrid::updateCell);
    connect(m_workspace, &Workspace::cellsChanged, m_grid, qOverload<>(&QWidget::update));
    connect(m_workspace, &Workspace::sizeChanged, this, &FormTarvo::refreshSize);
    connect(m_workspace, &Workspace::modeChanged, this, &FormTarvo::refreshMode);
    connect(m_workspace, &Workspace::pensChanged, this, &FormTarvo::refreshPens);
    connect(m_workspace, &Workspace::coloursChanged, this, &FormTarvo::refreshColours);
    connect(m_workspace, &Workspace::nameChanged, this, &FormTarvo::refreshName);
    connect(m_workspace, &Workspace::bordersChanged, this,
            [this] { m_grid->setBorders(m_workspace->model().sprite.borders()); });

    // Changes made before the connections above sent nothing here, so the first state is read
    // directly. The mode is not among these: the window keeps the Mode 1 arrangement until
    // modeChanged arrives.
    refreshPens();
    refreshColours();
    refreshSize();
}

// Links the controls in pairs by object name. A renamed control drops out of this chain silently,
// so a new name has to be changed here too.
void FormTarvo::setTabOrderOfControls()
{
    // Row by row as they stand: the tools, the grid and its listing, then the right
    // column from the colours down to the other windows' buttons.
    QStringList names = {QStringLiteral("Label5"),          QStringLiteral("Command7"),
                         QStringLiteral("CommandZoom"),     QStringLiteral("Commandfill"),
                         QStringLiteral("Command13"),       QStringLiteral("Command15"),
                         QStringLiteral("Command16"),       QStringLiteral("Command8"),
                         QStringLiteral("Command14"),       QStringLiteral("Command17"),
                         QStringLiteral("CommandVoltearV"), QStringLiteral("Command6"),
                         QStringLiteral("Command3"),        QStringLiteral("Command4"),
                         QStringLiteral("CommandPng"),      QStringLiteral("Command5"),
                         QStringLiteral("Label1"),          QStringLiteral("Text_codigoASM"),
                         QStringLiteral("Check_mascara"),   QStringLiteral("ComboSintaxis"),
                         QStringLiteral("TextNombre")};
    // Swatch names carry the pen's index, as buildColours sets them, so a different pen count
    // needs no change here.
    for (int i = 0; i < PenTable::kCount; ++i)
        names << QStringLiteral("Label2(%1)").arg(i);
    names << QStringList{QStringLiteral("VScroll2"),
                         QStringLiteral("VScroll1"),
                         QStringLiteral("Label6"),
                         QStringLiteral("Label7"),
                         QStringLiteral("Label11"),
                         QStringLiteral("Label12"),
                         QStringLiteral("Option1(0)"),
                         QStringLiteral("Option1(1)"),
                         QStringLiteral("Command10"),
                         QStringLiteral("Command1"),
                         QStringLiteral("Command9"),
                         QStringLiteral("Command_ver_codigo_Asm"),
                         QStringLiteral("CommandCopiarAsm"),
                         QStringLiteral("CommandGuardarAsm"),
                         QStringLiteral("TextRutaBanco"),
                         QStringLiteral("Command12"),
                         QStringLiteral("Command11"),
                         QStringLiteral("Command18"),
                         QStringLiteral("C_ASIC")};
    QWidget* previous = nullptr;
    for (const QString& name : names) {
        QWidget* w = findChild<QWidget*>(name);
        if (!w)
            continue;
        // previous moves on only when a control was found, so a missing name joins its neighbours
        // and does not cut the chain in two.
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

void FormTarvo::load()
{
    m_workspace->start();
    // The constructor gives the grid frame no title and does not call this, so the name is put in
    // place here once the workspace has started.
    refreshName();
    // The grid's keys (Delete, Ctrl+C ...) work from the start.
    m_grid->setFocus();
}

// Makes a 32 by 32 button with a 24 pixel icon at a point in the parent's coordinates. The tip
// doubles as the accessible name, because an icon alone gives a screen reader nothing to say. The
// parent owns the button, and the object name is what setTabOrderOfControls looks for.
QToolButton* FormTarvo::addTool(const QString& name, ToolIcon icon, const QString& tip,
                                QWidget* parent, QPoint at)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(toolIcon(icon));
    b->setIconSize({24, 24});
    b->setGeometry(QRect(at, QSize(32, 32)));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(false);
    return b;
}

// Makes the tool row from a table, then wires each button by its name. Shortcuts press the buttons
// and do not call the workspace themselves, so a key and its button share one path. Needs m_grid,
// which owns the editing shortcuts.
void FormTarvo::buildTools()
{
    struct Tool
    {
        const char* name;
        ToolIcon icon;
        const QString& tip;
        int x;
    };
    const Tool tools[] = {
        {"Command7", ToolIcon::Pencil, texts::kTipPencil, 8},
        {"CommandZoom", ToolIcon::Magnifier, texts::kTipZoom, 44},
        {"Commandfill", ToolIcon::PaintBucket, texts::kTipFill, 80},
        {"Command13", ToolIcon::Copy, texts::kTipCopy, 124},
        {"Command15", ToolIcon::Paste, texts::kTipPaste, 160},
        {"Command16", ToolIcon::Scissors, texts::kTipCut, 196},
        {"Command8", ToolIcon::WasteBin, texts::kTipClear, 232},
        {"Command14", ToolIcon::MirrorLeftRight, texts::kTipMirrorLeftRight, 276},
        {"Command17", ToolIcon::MirrorTopBottom, texts::kTipMirrorTopBottom, 312},
        {"Command6", ToolIcon::GridLines, texts::kTipGrid, 348},
        {"Command3", ToolIcon::Save, texts::kTipSave, 400},
        {"Command4", ToolIcon::Open, texts::kTipOpen, 436},
        {"Command5", ToolIcon::Exit, texts::kTipExit, 553},
    };
    // Serves only this method. operator[] on a QHash adds a null button for an unknown name, so
    // the names used below must be spelled exactly as in the table.
    QHash<QString, QToolButton*> made;
    for (const Tool& t : tools)
        made[QLatin1String(t.name)] =
            addTool(QLatin1String(t.name), t.icon, t.tip, this, {t.x, 40});

    // The text tells the receiver which file operation is wanted. This window neither asks for the
    // path nor writes the sprite; it just passes the request on.
    connect(made["Command3"], &QToolButton::clicked, this,
            [this] { emit fileRequested(QStringLiteral("GuardaSprite")); });
    connect(made["Command4"], &QToolButton::clicked, this,
            [this] { emit fileRequested(QStringLiteral("CargaSprite")); });
    connect(made["Command13"], &QToolButton::clicked, m_workspace, &Workspace::copy);
    connect(made["Command15"], &QToolButton::clicked, m_workspace, &Workspace::paste);
    connect(made["Command16"], &QToolButton::clicked, m_workspace, &Workspace::cut);
    connect(made["Command8"], &QToolButton::clicked, m_workspace, &Workspace::clear);
    connect(made["Command14"], &QToolButton::clicked, m_workspace, &Workspace::mirrorLeftRight);
    connect(made["Command17"], &QToolButton::clicked, m_workspace, &Workspace::mirrorTopBottom);
    // Above the tool row, where nothing stood: the turn the flipped exports make, by name.
    auto* flip = button(QStringLiteral("CommandVoltearV"), texts::kFlipVertical,
                        texts::kTipFlipVertical, this, {368, 6, 112, 28});
    // The same slot as Command17, so the icon and the captioned button give the same result.
    connect(flip, &QPushButton::clicked, m_workspace, &Workspace::mirrorTopBottom);
    connect(made["Command6"], &QToolButton::clicked, m_workspace, &Workspace::toggleBorders);
    // close() goes through closeEvent, so this button asks m_mayClose just as the window's own
    // close button does.
    connect(made["Command5"], &QToolButton::clicked, this, &QWidget::close);
    // No icon says "picture file": the caption does.
    auto* png =
        addTool(QStringLiteral("CommandPng"), ToolIcon::Save, texts::kTipSavePng, this, {472, 40});
    // addTool always sets an icon, so it is taken out again here; a tool button shows its text by
    // default only when it has no icon.
    png->setIcon(QIcon());
    png->setText(texts::kPng);
    connect(png, &QToolButton::clicked, this,
            [this] { emit fileRequested(QStringLiteral("GuardaPng")); });

    // The pencil, the zoom pick and the fill are one choice: exactly one shows pressed,
    // the one the model holds, whatever was clicked how often.
    const std::pair<const char*, SpriteTool> choices[] = {{"Command7", SpriteTool::Pencil},
                                                          {"CommandZoom", SpriteTool::ZoomPick},
                                                          {"Commandfill", SpriteTool::Fill}};
    // Each button's id is its SpriteTool value, which lets refreshTool go from the model to the
    // button without a second table.
    m_tools = new QButtonGroup(this);
    m_tools->setExclusive(true);
    for (const auto& [name, tool] : choices) {
        QToolButton* b = made[name];
        b->setCheckable(true);
        m_tools->addButton(b, int(tool));
        // The tool is copied with an initialiser because a structured binding cannot be captured
        // by its plain name before C++20.
        connect(b, &QToolButton::clicked, this,
                [this, tool = tool] { m_workspace->setTool(tool); });
    }
    connect(m_workspace, &Workspace::toolChanged, this, &FormTarvo::refreshTool);
    // toolChanged reports later changes only, so the starting tool is marked here.
    refreshTool();

    // Copy, paste, cut, clear and the grid lines act on the grid: a text field with the
    // focus keeps its own Ctrl+C and Delete. Saving and opening work from anywhere.
    struct Key
    {
        QKeySequence keys;
        QToolButton* button;
        QWidget* owner;
        // WidgetShortcut needs the owner itself to have the focus; WidgetWithChildrenShortcut is
        // content with the focus on anything inside it.
        Qt::ShortcutContext context;
    };
    const Key keys[] = {
        {QKeySequence::Copy, made["Command13"], m_grid, Qt::WidgetShortcut},
        {QKeySequence::Paste, made["Command15"], m_grid, Qt::WidgetShortcut},
        {QKeySequence::Cut, made["Command16"], m_grid, Qt::WidgetShortcut},
        {QKeySequence::Delete, made["Command8"], m_grid, Qt::WidgetShortcut},
        {QKeySequence(Qt::CTRL | Qt::Key_G), made["Command6"], m_grid, Qt::WidgetShortcut},
        {QKeySequence::Save, made["Command3"], this, Qt::WidgetWithChildrenShortcut},
        {QKeySequence::Open, made["Command4"], this, Qt::WidgetWithChildrenShortcut},
    };
    for (const Key& k : keys) {
        auto* action = new QAction(k.owner);
        action->setShortcut(k.keys);
        action->setShortcutContext(k.context);
        // click() does nothing on a disabled button, so a shortcut cannot do what its button would
        // refuse.
        connect(action, &QAction::triggered, k.button, &QToolButton::click);
        // An action's shortcut works only once the action is added to a widget; being the widget's
        // child is not enough.
        k.owner->addAction(action);
    }
}

// Presses the button of the model's tool, and the exclusive group releases the others. setChecked
// does not emit clicked, so setTool is not called again from here. A tool without a button leaves
// the group as it is.
void FormTarvo::refreshTool()
{
    if (QAbstractButton* b = m_tools->button(int(m_workspace->model().tool)))
        b->setChecked(true);
}

// Builds the two current colours, the mask and syntax choices, the name field and the pen
// swatches. Colours and pen numbers stay blank here; refreshColours and refreshPens fill them in
// from the model.
void FormTarvo::buildColours()
{
    auto* colours = frame(QStringLiteral("FrColores"), texts::kColours, this,
                          {kRightColumn, 4, kRightWidth, 64});
    m_left = new ClickableLabel({}, colours);
    m_left->setObjectName(QStringLiteral("ColorActual"));
    m_left->setGeometry(10, 20, 36, 36);
    m_left->setToolTip(texts::kTipLeftColour);
    m_left->setAccessibleName(texts::kTipLeftColour);
    m_right = new ClickableLabel({}, colours);
    m_right->setObjectName(QStringLiteral("ColorActual2"));
    m_right->setGeometry(54, 20, 36, 36);
    m_right->setToolTip(texts::kTipRightColour);
    m_right->setAccessibleName(texts::kTipRightColour);
    m_mask = new QCheckBox(texts::kUseMask, colours);
    m_mask->setObjectName(QStringLiteral("Check_mascara"));
    m_mask->setGeometry(100, 28, 108, 22);
    m_mask->setAccessibleName(texts::kUseMask);
    m_syntax = syntaxChoice(QStringLiteral("ComboSintaxis"), texts::kTipSyntax, colours,
                            {210, 30, 48, 18}, {258, 26, 90, 26});
    // The listing shown follows the choice at once.
    connect(m_syntax, &QComboBox::currentIndexChanged, this, [this] {
        // The listing is created after this method has run, hence the test for null. A hidden
        // listing can wait, since showing, copying and saving each rebuild it first.
        if (m_listing && m_listing->isVisible())
            rebuildListing();
    });

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("TextNombre"));
    m_name->setGeometry(kRightColumn, 74, 200, 24);
    // Filled before textChanged is connected below, so this first text is not sent back to the
    // workspace as a new name.
    m_name->setText(QString::fromStdString(m_workspace->model().sprite.name()));
    m_name->setAccessibleName(texts::kName);
    // Only names a field of the sprite file can hold (tarvo::fieldText): no double quote,
    // or one inside a name that needs no quotes (no comma, no leading blank) and does not
    // start with it.
    m_name->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\"]*|(?![ \t\"])[^,\r\n]*")), m_name));
    m_name->setToolTip(texts::kName);
    // The validator above takes a,b and a"b but refuses a,"b and "ab. textChanged also fires on
    // setText, so a name written by refreshName reaches setName again; the comparison in
    // refreshName stops that from going round.
    connect(m_name, &QLineEdit::textChanged, m_workspace, &Workspace::setName);

    // Nine pens to a row, 39 apart, with the rows 42 apart. Pen 8 stands at x 908 and y 104, and
    // pen 9 starts the second row at x 596 and y 146.
    for (int i = 0; i < PenTable::kCount; ++i) {
        const int row = i < 9 ? 0 : 1;
        const int x = kRightColumn + (i - row * 9) * 39;
        const int y = 104 + row * 42;
        auto* swatch =
            new ClickableLabel(i < PenTable::kMaskPen ? QString::number(i) : QString(), this);
        swatch->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        swatch->setGeometry(x, y, 30, 22);
        swatch->setAlignment(Qt::AlignCenter);
        QString tip = texts::kTipPen.arg(i);
        // Only the drawing pens have keys of their own, one for each mouse button's colour, so the
        // other tips stop at the pen's number.
        if (i < PenTable::kDrawingPens)
            tip += texts::kTipPenKeys.arg(
                penKey(i, Qt::LeftButton).toString(QKeySequence::NativeText),
                penKey(i, Qt::RightButton).toString(QKeySequence::NativeText));
        swatch->setToolTip(tip);
        swatch->setAccessibleName(texts::kTipPen.arg(i));
        swatch->setFocusPolicy(Qt::TabFocus); // Space picks the left colour

        // pressed carries the mouse button, which pressPen needs to tell the left colour from the
        // right one. The index is captured by value because the loop variable is gone by the time
        // of the click.
        connect(swatch, &ClickableLabel::pressed, this,
                [this, i](Qt::MouseButton button) { m_workspace->pressPen(i, button); });
        m_pens[std::size_t(i)] = swatch;
        auto* number = new ClickableLabel({}, this);
        number->setObjectName(QStringLiteral("LabelCPC(%1)").arg(i));
        // One pixel below the swatch, which is 22 high. The label ends 37 below the row's top,
        // inside the 42 that separate the rows.
        number->setGeometry(x, y + 23, 30, 14);
        number->setAlignment(Qt::AlignCenter);
        m_penNumbers[std::size_t(i)] = number;
    }
}

// Builds the size bars, the presets and the mode choice. None of them changes the display
// directly: each asks the workspace, and refreshSize or refreshMode shows what the model made of
// it.
void FormTarvo::buildSize()
{
    auto* box = frame(QStringLiteral("FrSprite"), texts::kSprite, this,
                      {kRightColumn, 190, kRightWidth, 104});
    label(QStringLiteral("Label3"), texts::kWidth, box, {8, 22, 80, 20});
    label(QStringLiteral("Label4"), texts::kHeight, box, {8, 60, 80, 20});
    m_width = new QLineEdit(box);
    m_width->setObjectName(QStringLiteral("TextAncho"));
    m_width->setGeometry(90, 20, 40, 22);
    m_width->setAccessibleName(texts::kWidth);
    // Display only: refreshSize writes the model's text here, and sizes are changed with the bars
    // and the presets.
    m_width->setEnabled(false);
    m_height = new QLineEdit(box);
    m_height->setObjectName(QStringLiteral("TextAlto"));
    m_height->setGeometry(90, 58, 40, 22);
    m_height->setAccessibleName(texts::kHeight);
    m_height->setEnabled(false);

    // Up makes the sprite larger: both bars have their maximum at the top.
    m_widthScroll = new UpwardScrollBar(box);
    m_widthScroll->setObjectName(QStringLiteral("VScroll2"));
    m_widthScroll->setGeometry(134, 14, 16, 36);
    // No steps are set here, unlike for the height, because the width's step depends on the
    // current size and refreshSize sets it.
    m_widthScroll->setRange(0, SpriteSize::kMaxWidth);
    m_widthScroll->setAccessibleName(texts::kWidth);
    m_heightScroll = new UpwardScrollBar(box);
    m_heightScroll->setObjectName(QStringLiteral("VScroll1"));
    m_heightScroll->setGeometry(134, 52, 16, 36);
    m_heightScroll->setRange(0, SpriteSize::kMaxHeight);
    m_heightScroll->setSingleStep(1);
    m_heightScroll->setPageStep(1);
    m_heightScroll->setAccessibleName(texts::kHeight);
    // A thumb dropped at 7 asks for a width position of 6. When sizeChanged follows, refreshSize
    // moves the bar to the value the model holds.
    connect(m_widthScroll, &QScrollBar::valueChanged, this, [this](int v) {
        // A dragged thumb can land anywhere; widths are even.
        m_workspace->setWidthScroll(v - v % 2);
    });
    connect(m_heightScroll, &QScrollBar::valueChanged, m_workspace, &Workspace::setHeightScroll);

    struct Preset
    {
        const char* name;
        int width;
        int height;
        QPoint at;
    };
    const Preset presets[] = {{"Label6", 8, 16, {164, 22}},
                              {"Label7", 16, 16, {210, 22}},
                              {"Label11", 24, 16, {164, 60}},
                              {"Label12", 24, 24, {210, 60}}};
    for (const Preset& p : presets) {
        // Made from the same numbers that the click applies, so 24 and 16 read 24x16 and the
        // caption cannot drift from the size.
        const QString caption = QStringLiteral("%1x%2").arg(p.width).arg(p.height);
        auto* preset = new ClickableLabel(caption, box);
        preset->setObjectName(QLatin1String(p.name));
        preset->setGeometry(QRect(p.at, QSize(42, 20)));
        preset->setStyleSheet(QStringLiteral("color: blue;"));
        preset->setCursor(Qt::PointingHandCursor);
        preset->setFocusPolicy(Qt::TabFocus);
        preset->setAccessibleName(caption);
        // The preset is captured as a copy, since the table is local to this method and the click
        // comes long after it.
        connect(preset, &ClickableLabel::clicked, this,
                [this, p] { m_workspace->applyPreset(p.width, p.height); });
    }

    // The radio buttons share this frame as their parent, which is what makes them exclude each
    // other.
    auto* modes = frame(QStringLiteral("FrModo"), {}, box, {262, 12, 86, 84});
    const QString captions[2] = {texts::kMode0, texts::kMode1};
    const char* labels[2] = {"Label10", "Label9"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(modes);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        option->setGeometry(8, 14 + 32 * i, 20, 20);
        option->setAccessibleName(captions[i]);
        option->setToolTip(captions[i]);
        label(QLatin1String(labels[i]), captions[i], modes, {30, 14 + 32 * i, 52, 20});
        // Uses clicked and not toggled: refreshMode checks these buttons from code, and toggled
        // would send that back as a new choice. The index is the mode number itself.
        connect(option, &QRadioButton::clicked, this, [this, i] { m_workspace->selectMode(i); });
        m_modes[std::size_t(i)] = option;
    }
}

void FormTarvo::buildPreview()
{
    auto* box = frame(QStringLiteral("FrVista"), texts::kPreview, this,
                      {kRightColumn, 300, kRightWidth, kPreviewFrameHeight});
    m_previewFrame = box;
    m_preview = new PictureBox(box);
    m_preview->setObjectName(QStringLiteral("Picture1"));
    m_preview->setAccessibleName(texts::kPreview);
    // The Mode 1 place is just a start; relayout sets the real one when the mode or the scale
    // changes.
    m_preview->setGeometry(kPreviewMode1.left, kPreviewTop, kPreviewMode1.width, kPreviewHeight);
    m_preview->clear(systemColour(SystemColour::InactiveBorder));
    auto* draw = new QPushButton(texts::kPreviewButton, box);
    draw->setObjectName(QStringLiteral("Command10"));
    draw->setGeometry(8, kPreviewButtonTop, 80, 26);
    m_previewButton = draw;
    draw->setToolTip(texts::kTipPreview);
    draw->setAccessibleName(texts::kTipPreview);
    // Cell changes are not connected to the preview, so it keeps the last picture until this
    // button is pressed or the scale changes.
    connect(draw, &QPushButton::clicked, this, &FormTarvo::drawPreview);
}

void FormTarvo::buildFiles()
{
    // The top of 446 equals kBelowPreview, and relayout tests with >=, so this frame and the bank
    // frame beside it move down when the preview grows.
    auto* hex = frame(QStringLiteral("FrHex"), texts::kHex, this, {kRightColumn, 446, 212, 58});
    auto* saveHex =
        addTool(QStringLiteral("Command1"), ToolIcon::Save, texts::kTipGenerateHex, hex, {8, 20});
    auto* loadHex =
        addTool(QStringLiteral("Command9"), ToolIcon::Open, texts::kTipLoadHex, hex, {44, 20});
    auto* show = addTool(QStringLiteral("Command_ver_codigo_Asm"), ToolIcon::Magnifier,
                         texts::kTipShowAsm, hex, {80, 20});
    auto* copy = addTool(QStringLiteral("CommandCopiarAsm"), ToolIcon::Copy, texts::kTipCopyAsm,
                         hex, {124, 20});
    auto* saveListingButton = addTool(QStringLiteral("CommandGuardarAsm"), ToolIcon::Save,
                                      texts::kTipSaveAsm, hex, {160, 20});
    connect(saveHex, &QToolButton::clicked, this,
            [this] { emit fileRequested(QStringLiteral("GeneraHex")); });
    connect(loadHex, &QToolButton::clicked, this,
            [this] { emit fileRequested(QStringLiteral("CargaHex")); });
    connect(show, &QToolButton::clicked, this, [this] {
        // Toggled before the rebuild, because refreshMode1Warning, the last step of
        // rebuildListing, looks at whether the listing is visible. The other way round, the
        // warning would follow the old state.
        m_listing->setVisible(!m_listing->isVisible());
        rebuildListing();
    });
    connect(copy, &QToolButton::clicked, this, [this] {
        // The listing may be hidden or older than the last stroke, so it is made afresh before it
        // is copied.
        rebuildListing();
        // CR LF, as in every file the listing goes into.
        QGuiApplication::clipboard()->setText(listing());
    });
    // The path comes from outside: the receiver can offer listingPattern() and hand the chosen
    // file to saveListing().
    connect(saveListingButton, &QToolButton::clicked, this,
            [this] { emit fileRequested(QStringLiteral("GuardaListado")); });

    auto* bank = frame(QStringLiteral("FrBanco"), texts::kBank, this,
                       {kRightColumn + 218, 446, kRightWidth - 218, 58});
    m_bankPath = new QLineEdit(bank);
    m_bankPath->setObjectName(QStringLiteral("TextRutaBanco"));
    m_bankPath->setGeometry(8, 24, 60, 24);
    m_bankPath->setAccessibleName(texts::kBank);
    auto* choose = new QPushButton(QStringLiteral("..."), bank);
    choose->setObjectName(QStringLiteral("Command12"));
    choose->setGeometry(72, 24, 28, 24);
    choose->setToolTip(texts::kTipChooseBank);
    choose->setAccessibleName(texts::kTipChooseBank);
    connect(choose, &QPushButton::clicked, this,
            [this] { emit fileRequested(QStringLiteral("BancoSprite")); });
    auto* open =
        addTool(QStringLiteral("Command11"), ToolIcon::Open, texts::kTipOpenBank, bank, {102, 20});
    // Carries no path; the receiver can read it through bankPath().
    connect(open, &QToolButton::clicked, this, &FormTarvo::bankRequested);

    auto* import = new QPushButton(texts::kImport, this);
    import->setObjectName(QStringLiteral("Command18"));
    import->setGeometry(kRightColumn, 512, 120, 28);
    connect(import, &QPushButton::clicked, this, &FormTarvo::importRequested);
    auto* asic = new QPushButton(texts::kAsic, this);
    asic->setObjectName(QStringLiteral("C_ASIC"));
    asic->setGeometry(kRightColumn + 126, 512, 80, 28);
    connect(asic, &QPushButton::clicked, this, &FormTarvo::asicRequested);
}

// Makes the listing from the model and the mask and syntax choices, and keeps it twice:
// m_listingBytes goes into files unchanged, m_listingText to the view and the clipboard. Anything
// that hands out the listing calls this first, as edits to the sprite do not refresh it.
void FormTarvo::rebuildListing()
{
    const EditorModel& model = m_workspace->model();
    const bool mask = m_mask->isChecked();
    const auto syntax = chosenSyntax(m_syntax);
    // The sprite's name labels the data; the program's own form has never had a label.
    const std::string label =
        syntax == Syntax::Tarvo ? std::string() : labelFromText(model.sprite.name(), "sprite");
    m_listingBytes =
        listingText(model.sprite, model.pens, model.sprite.mode(), mask, syntax, label);
    m_listingText = QString::fromStdString(m_listingBytes);
    m_listing->setPlainText(m_listingText);
    refreshMode1Warning();
}

// Warns about pens that Mode 1 cannot hold, and shares the listing's place between the warning and
// the text. It runs after each rebuild and from relayout, so both the contents and the geometry
// are brought up to date here.
void FormTarvo::refreshMode1Warning()
{
    const EditorModel& model = m_workspace->model();
    // Mode 0 is not searched at all: an empty result stands for nothing found.
    const PensBeyondMode1 found =
        model.sprite.mode() == 0 ? PensBeyondMode1{} : pensBeyondMode1(model.sprite, model.pens);
    // The warning belongs to the listing and hides with it. isVisible() is also false while the
    // window itself is not shown.
    const bool shown = found.count > 0 && m_listing->isVisible();
    if (found.count > 0)
        m_mode1Warning->setText(
            (found.count == 1 ? texts::kMode1PenWarningOne : texts::kMode1PenWarning)
                .arg(found.count)
                .arg(found.firstColumn)
                .arg(found.firstRow));
    m_mode1Warning->setAccessibleName(m_mode1Warning->text());
    m_mode1Warning->setVisible(shown);
    const QRect place = listingPlace();
    // Both places are set even when nothing shows, so a later show finds them right. With a
    // warning, a listing at 432 and 120 high starts at 462 and is 90 high; its bottom edge stays
    // put.
    m_mode1Warning->setGeometry(place.left(), place.top(), place.width(), kWarningHeight);
    m_listing->setGeometry(shown ? place.adjusted(0, kWarningHeight, 0, 0) : place);
}

// Gives the file patterns with the chosen syntax's own ending first. For an ending of .c the
// result is *.c;*.asm;*.s;*.h.
QString FormTarvo::listingPattern() const
{
    const std::string_view ending = syntaxFileExtension(chosenSyntax(m_syntax));
    // The length is passed along because a string_view need not end in a zero byte.
    const QString first = QStringLiteral("*") + QLatin1String(ending.data(), qsizetype(ending.size()));
    QStringList patterns{QStringLiteral("*.asm"), QStringLiteral("*.s"), QStringLiteral("*.c"),
                         QStringLiteral("*.h")};
    // Removed before it is put in front, so it does not appear twice. An ending outside the list
    // is simply added.
    patterns.removeAll(first);
    patterns.prepend(first);
    return patterns.join(QLatin1Char(';'));
}

// Writes the current listing to the path, choosing the form by syntax and file ending. With C
// chosen, a .c path writes the pair and a header path is refused; any other path gets the plain
// listing. A failed write is shown to the user with its reason, and nothing is returned to the
// caller.
void FormTarvo::saveListing(const QString& path)
{
    rebuildListing();
    const std::string file = path.toStdString();
    // C goes into NAME.c with the NAME.h a program includes wherever it uses the sprite.
    if (chosenSyntax(m_syntax) == Syntax::C) {
        if (isCHeaderPath(file)) {
            // The message suggests the source file instead, made by changing the last letter:
            // sprite.h becomes sprite.c.
            showMessage(this, texts::kListingHeaderAlone.arg(path.left(path.size() - 1) + 'c'));
            return;
        }
        if (isCSourcePath(file)) {
            const PairWriteResult written = writeCExport(file, m_listingBytes);
            if (!written.ok())
                showMessage(this, texts::kCannotSaveListing.arg(
                                      path, QString::fromStdString(written.error)));
            return;
        }
    }
    const Result<void> written = writeFileAtomically(file, m_listingBytes);
    if (!written.ok())
        showMessage(this,
                    texts::kCannotSaveListing.arg(path, QString::fromStdString(written.error)));
}

// Returns the text of the last rebuildListing(), not the text of the view: QPlainTextEdit keeps
// lines as blocks and would give them back with a bare LF.
QString FormTarvo::listing() const
{
    return m_listingText;
}

QString FormTarvo::bankPath() const
{
    return m_bankPath->text();
}
void FormTarvo::setBankPath(const QString& path)
{
    m_bankPath->setText(path);
}

// Sends a press to the tool the model holds. Every case returns, and the pencil shares
// onCellDragged, so the first cell of a stroke is painted by the same rule as the rest.
void FormTarvo::onCellPressed(int cell, Qt::MouseButtons buttons)
{
    switch (m_workspace->model().tool) {
    case SpriteTool::ZoomPick: {
        const ZoomOrigin origin = zoomOriginFor(cell);
        emit zoomRequested(origin.column, origin.row);
        return;
    }
    case SpriteTool::Fill:
        // paintColour may give no colour for the buttons held, and then the press changes nothing.
        if (const auto colour = m_workspace->paintColour(buttons))
            m_workspace->fill(cell, *colour);
        return;
    case SpriteTool::Pencil:
        onCellDragged(cell, buttons);
        return;
    }
}

// Dragging paints with the pencil alone. Without this test a fill or a zoom pick would act like a
// pencil as soon as the mouse moved on to the next cell.
void FormTarvo::onCellDragged(int cell, Qt::MouseButtons buttons)
{
    if (m_workspace->model().tool != SpriteTool::Pencil)
        return;
    if (const auto colour = m_workspace->paintColour(buttons))
        m_workspace->paintCell(cell, *colour);
}

// Paints the sprite's shown cells as blocks, in the shape its mode gives them: 4 by 2 in mode 0
// and 2 by 2 in mode 1, times the scale. Mode 0 at scale 2 therefore draws blocks of 8 by 4.
void FormTarvo::drawPreview()
{
    const EditorModel& model = m_workspace->model();
    // The sprite may have become smaller since the last drawing, so the old picture is wiped
    // first.
    m_preview->clear(systemColour(SystemColour::InactiveBorder));
    // From now on setGridScale redraws the preview; before the first drawing it only clears it.
    m_previewDrawn = true;
    const int pixelWidth = (model.sprite.mode() == 0 ? 4 : 2) * m_scale;
    const int pixelHeight = 2 * m_scale;
    m_preview->draw([&](QPainter& p) {
        for (int c = 0; c < model.spriteWidth(); ++c)
            for (int r = 0; r < model.spriteHeight(); ++r)
                p.fillRect(c * pixelWidth, r * pixelHeight, pixelWidth, pixelHeight,
                           toQColor(model.sprite.cell(cellIndex(r, c))));
    });
}

// Copies the model's size into the fields, bars and grid.
void FormTarvo::refreshSize()
{
    const SpriteSize& size = m_workspace->model().sprite.size();
    m_width->setText(QString::fromStdString(size.widthText()));
    m_height->setText(QString::fromStdString(size.heightText()));
    // setValue would otherwise emit valueChanged and send the size straight back to the workspace.
    // The blockers last until the method returns.
    const QSignalBlocker blockWidth(m_widthScroll);
    const QSignalBlocker blockHeight(m_heightScroll);
    m_widthScroll->setValue(size.widthScroll());
    m_heightScroll->setValue(size.heightScroll());
    m_grid->setVisibleRect(size.shownWidth(), size.shownHeight());
    // The step is taken from the size itself, so it is renewed with each change. Page and single
    // step are equal, which makes the groove move as far as an arrow.
    m_widthScroll->setSingleStep(size.widthStep());
    m_widthScroll->setPageStep(size.widthStep());
}

// Shows a change of mode: the radio button, the pens that exist in it, the title and the
// arrangement of the window.
void FormTarvo::refreshMode()
{
    const Sprite& sprite = m_workspace->model().sprite;
    const int mode = sprite.mode();
    const int layout = sprite.layout();
    // The mode serves as an index here, so it must be 0 or 1. setChecked does not emit clicked, so
    // selectMode is not called again.
    m_modes[std::size_t(mode)]->setChecked(true);
    for (int i = 0; i < PenTable::kCount; ++i) {
        const bool shown = PenTable::shownInMode(i, mode);
        m_pens[std::size_t(i)]->setVisible(shown);
        m_penNumbers[std::size_t(i)]->setVisible(shown);
    }
    refreshTitle();
    relayout();
    refreshSize();
}

// Takes any number and brings it into the allowed range first, so stepping past either end comes
// out as the current scale and returns without work.
void FormTarvo::setGridScale(int scale)
{
    scale = std::clamp(scale, kGridScaleMin, kGridScaleMax);
    if (scale == m_scale)
        return;
    // Stored before relayout and drawPreview, which both read it.
    m_scale = scale;
    relayout();
    // A preview drawn at the old scale would show the sprite in the wrong size.
    if (m_previewDrawn)
        drawPreview();
    else
        m_preview->clear(systemColour(SystemColour::InactiveBorder));
}

// Where the listing and its warning go: at 432, or below the grid frame once that reaches further
// down, and as wide as the frame. QRect::bottom() is the last row inside the frame, so adding 8
// leaves 7 clear pixels.
QRect FormTarvo::listingPlace() const
{
    const int top = std::max(kListingPlace.top(), m_gridFrame->geometry().bottom() + 8);
    return {kListingPlace.left(), top, m_gridFrame->width(), kListingPlace.height()};
}

// Computes the whole window for the current layout, mode and scale. The grid frame comes first,
// since the right column moves by its growth and the listing hangs below it; the window size comes
// last, from the union of all places.
void FormTarvo::relayout()
{
    const Sprite& sprite = m_workspace->model().sprite;
    const int layout = sprite.layout();
    const CellGrid::Layout grid = gridLayout(layout, m_scale);
    m_grid->setLayout(grid);
    // How much larger the grid is than at scale 1, in both directions; zero at scale 1.
    const QSize growth = grid.size() - gridLayout(layout, 1).size();
    m_gridFrame->resize(kGridFrameWidth + growth.width(),
                        (layout == 0 ? kGridFrameHeightMode0 : kGridFrameHeightMode1) +
                            growth.height());

    // At scale 2 the picture is 86 higher, so the frame grows from 140 to 226 and the button moves
    // from 108 to 194.
    const int previewGrowth = kPreviewHeight * (m_scale - 1);
    QRect taken = m_gridFrame->geometry();
    // Starts from the recorded places and not from the current ones. Shifts would otherwise add up
    // with every change of scale, and going back to scale 1 would not restore the window.
    for (auto it = m_placeAtOne.cbegin(); it != m_placeAtOne.cend(); ++it) {
        QRect r = it.value();
        // Right column controls move aside by the grid's growth, and those below the preview also
        // move down. Everything to the left of the column keeps its place.
        if (r.left() >= kRightColumn)
            r.translate(growth.width(), r.top() >= kBelowPreview ? previewGrowth : 0);
        it.key()->setGeometry(r);
        taken |= r;
    }
    // Follows the loop, which has just put this frame back to its size at scale 1. At scale 2 the
    // wider Mode 0 picture needs 568 + 16 = 584. The width does not depend on the mode, so
    // changing mode leaves the frame alone.
    m_previewFrame->resize(std::max(kRightWidth, kPreviewMode0.width * m_scale + 16),
                           kPreviewFrameHeight + previewGrowth);
    taken |= m_previewFrame->geometry();
    m_previewButton->move(8, kPreviewButtonTop + previewGrowth);
    // The mode decides how wide the picture is, the layout where it starts at scale 1.
    const PreviewPlace width = sprite.mode() == 0 ? kPreviewMode0 : kPreviewMode1;
    const PreviewPlace place = layout == 0 ? kPreviewMode0 : kPreviewMode1;
    const int previewWidth = width.width * m_scale;
    // Centring at scale 1 would give 36 and 106, not the fixed edges of 40 and 109. At scale 2 a
    // Mode 0 picture starts at (584 - 568) / 2 = 8.
    const int left = m_scale == 1 ? place.left : (m_previewFrame->width() - previewWidth) / 2;
    m_preview->setGeometry(left, kPreviewTop, previewWidth, kPreviewHeight * m_scale);

    // Needs the grid frame's new size, which listingPlace() reads.
    refreshMode1Warning();
    // Counted even while the listing is hidden, so showing it does not change the size of the
    // window.
    taken |= listingPlace();
    // right() and bottom() are the last pixels inside, hence the 1 before the margin of 8. At
    // scale 1 the right column ends at 951, and 951 + 1 + 8 gives 960.
    const QSize size(std::max(kWindowWidth, taken.right() + 1 + 8),
                     std::max(kWindowHeight, taken.bottom() + 1 + 8));
    // Skipped when nothing changed, so resized is emitted for real changes of size only.
    if (size != this->size()) {
        setFixedSize(size);
        emit resized();
    }
}

void FormTarvo::refreshPens()
{
    const PenTable& pens = m_workspace->model().pens;
    // Covers the pens hidden in the current mode as well, so a change of mode only has to show
    // them.
    for (int i = 0; i < PenTable::kCount; ++i) {
        m_pens[std::size_t(i)]->setStyleSheet(swatchStyle(pens.colour(i)));
        m_penNumbers[std::size_t(i)]->setText(QString::fromStdString(pens.firmware(i)));
    }
}

void FormTarvo::refreshColours()
{
    m_left->setStyleSheet(swatchStyle(m_workspace->model().left));
    m_right->setStyleSheet(swatchStyle(m_workspace->model().right));
}

void FormTarvo::refreshName()
{
    const QString name = QString::fromStdString(m_workspace->model().sprite.name());
    m_gridFrame->setTitle(name);
    // The name often comes from this very field. Setting the same text again would throw the
    // cursor to the end in the middle of typing.
    if (m_name->text() != name)
        m_name->setText(name);
}

void FormTarvo::refreshTitle()
{
    const QString caption =
        m_workspace->model().sprite.mode() == 0 ? texts::kCaptionMode0 : texts::kCaptionMode1;
    setWindowTitle(m_workspace->unsaved() ? caption + texts::kUnsavedMark : caption);
}

// Lets the owner's m_mayClose refuse the closing; with no such function set, the window closes at
// once. closed is emitted only after the event is accepted, so a refusal sends no signal.
void FormTarvo::closeEvent(QCloseEvent* event)
{
    if (m_mayClose && !m_mayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

} // namespace tarvo
