/*
 * Shows three consecutive entries of a sprite bank and lets them be selected, filled, cleared,
 * moved, animated and saved. The entries live in the BankDocument, while the pens, the mode and
 * the editor's sprite come from the Workspace. Picture k, counted from 0, shows entry m_first + k,
 * counted from 1, and the selection is a picture rather than an entry. The window's own changes
 * run inside edit(), which holds refresh() back, and then redraw what they need; changes made
 * elsewhere arrive through the document's signals and redraw by refresh().
 */
#include "ui/bank/form_banco.h"

#include "core/bank/bank_file.h"
#include "core/bank/pen_entry.h"
#include "core/bank/sprite_bank.h"
#include "core/export/label.h"
#include "core/sheets/png_sheets.h"
#include "core/files/field_reader.h"
#include "core/files/number.h"
#include "core/import/sheet_grid.h"
#include "picture/picture_reader.h"
#include "png/png_writer.h"
#include "ui/bank/form_banco_texts.h"
#include "ui/documents/bank_document.h"
#include "ui/shell/child_window.h"
#include "ui/shell/colour_convert.h"
#include "ui/shell/controls.h"
#include "ui/shell/entry_picture.h"
#include "ui/shell/file_drops.h"
#include "ui/shell/message_box.h"
#include "ui/shell/picture_box.h"
#include "ui/shell/system_colours.h"
#include "ui/documents/workspace.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>
#include <vector>

namespace tarvo {

namespace texts = form_banco_texts;

namespace {

// A bank cell is drawn 4 x 2 pixels, the shape of a mode 0 pixel.
constexpr int kCellWidth = 4;
constexpr int kCellHeight = 2;

// Picture k has its top at kPictureTop + k * kPicturePitch: 36, 134 and 232.
constexpr int kPictureLeft = 10;
constexpr int kPictureTop = 36;
constexpr int kPicturePitch = 98;
// How far each frame shows around its picture.
constexpr int kFrameLeft = 8;
constexpr int kFrameRight = 11;
constexpr int kFrameTopBottom = 3;
// An entry's name stands under its drawing: below the most rows an entry can hold, over
// the picture's last pixels and the frame's margin, never over a drawn cell.
constexpr int kNameTop = kCellHeight * SpriteBanco::kRows;
constexpr int kNameHeight = 12;

// Below the controls the window has always had, which stay where they are.
constexpr int kSheetRowTop = 404;
constexpr int kAnimationRowTop = 440;
constexpr int kPreviewTop = 474;
constexpr int kWindowWidth = 347;
// 474 + 86 + 8 = 568. The window has a fixed size, so anything added below the preview has to be
// counted in here.
constexpr int kWindowHeight = kPreviewTop + 86 + 8;
constexpr int kMaxFps = 50;

// A whole number of a field, or nothing.
std::optional<int> fieldNumber(const QLineEdit* field)
{
    // Blank text, "abc" and "3.5" give nothing, while " 12 " gives 12. A negative number is
    // returned as it is, so ranges are the caller's to check.
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Every frame keeps a thin line, so that an entry with nothing drawn still shows where it
// is whatever colour marks the selection.
QColor outlineColour()
{
    return QApplication::palette().color(QPalette::Dark);
}

} // namespace

// Both pointers are kept and used for as long as the window lives, so the workspace and the
// document have to outlive it. The order of the steps matters: siblings made later stand above
// earlier ones, and several helpers read the arrays filled here.
FormBanco::FormBanco(Workspace* workspace, BankDocument* document, QWidget* parent)
    : QWidget(parent), m_workspace(workspace), m_document(document)
{
    setObjectName(QStringLiteral("FormBanco"));
    // A dropped bank only has its path reported; nothing is loaded here.
    acceptFileDrops(this, {QStringLiteral("spb")},
                    [this](const QString& path) { emit bankDropped(path); });
    showTitle();
    setFixedSize(kWindowWidth, kWindowHeight);

    auto* title = new QLabel(texts::kTitle, this);
    title->setObjectName(QStringLiteral("Label2"));
    QFont bold = title->font();
    bold.setPointSizeF(13.5);
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(8, 4, 220, 26);

    m_firstLabel = new QLabel(this);
    m_firstLabel->setObjectName(QStringLiteral("Label1"));
    showValue(m_firstLabel, texts::kFirstShown, QString::number(m_first));
    m_firstLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_firstLabel->setGeometry(236, 8, 48, 20);

    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("LabelNumeroSprites"));
    showValue(m_countLabel, texts::kCount, {});
    m_countLabel->setGeometry(292, 8, 48, 20);

    // Frames first, so that each stands behind its picture.
    for (int k = 0; k < kPictures; ++k) {
        auto* frame = new QLabel(this);
        frame->setObjectName(QStringLiteral("LabelAviso(%1)").arg(k));
        frame->setAutoFillBackground(true);
        frame->setGeometry(
            kPictureLeft - kFrameLeft, kPictureTop + k * kPicturePitch - kFrameTopBottom,
            kPictureWidth + kFrameLeft + kFrameRight, kPictureHeight + 2 * kFrameTopBottom);
        // Stored before the call to showFocus(), which looks the frame up by its index.
        m_frames[std::size_t(k)] = frame;
        showFocus(k, false);
    }
    // A new window has nothing selected: no frame has the selection's colour.
    setFrameColour(0, systemColour(SystemColour::WindowBackground));
    setFrameColour(1, systemColour(SystemColour::CaptionText));
    setFrameColour(2, systemColour(SystemColour::CaptionText));

    for (int k = 0; k < kPictures; ++k) {
        auto* picture = new EntryPicture(QSize(kPictureWidth, kPictureHeight), this);
        picture->setObjectName(QStringLiteral("Picture1(%1)").arg(k));
        picture->move(kPictureLeft, kPictureTop + k * kPicturePitch);
        picture->clear(
            systemColour(k == 0 ? SystemColour::ActiveBorder : SystemColour::ButtonFace));
        picture->setToolTip(texts::kTipPicture);
        picture->setAccessibleName(texts::kPicture.arg(m_first + k));
        // k is captured by value, as the loop is long over when a click comes. The entry is worked
        // out only then, from the m_first of that moment.
        connect(picture, &EntryPicture::clicked, this, [this, k] { selectPicture(k); });
        connect(picture, &EntryPicture::doubleClicked, this, [this, k] { bringIntoEditor(k); });
        connect(picture, &EntryPicture::focusChanged, this,
                [this, k](bool focused) { showFocus(k, focused); });
        // The filter sees presses and releases before the picture does, which is how a drag from
        // one picture to another is noticed.
        picture->installEventFilter(this);
        m_pictures[std::size_t(k)] = picture;
    }

    QFont small = font();
    small.setPointSizeF(7);
    for (int k = 0; k < kPictures; ++k) {
        auto* name = new QLabel(this);
        name->setObjectName(QStringLiteral("LabelNombre(%1)").arg(k));
        name->setFont(small);
        name->setAutoFillBackground(true);
        name->setContentsMargins(2, 0, 2, 0);
        // Clicks go through to the picture beneath.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        name->move(kPictureLeft, kPictureTop + k * kPicturePitch + kNameTop);
        m_names[std::size_t(k)] = name;
    }
    // Needs both arrays filled, since it sets the name labels and also the pictures' accessible
    // descriptions.
    showNames(m_first);

    struct Button
    {
        const char* name;
        const QString& caption;
        const QString& tip;
        QRect at;
    };
    // The lower arrow ends level with the third picture: its top is that picture's bottom edge
    // less the button's own 40 pixels.
    const Button buttons[] = {
        {"Command2", texts::kUp, texts::kTipUp, {311, kPictureTop, 34, 40}},
        {"Command1",
         texts::kDown,
         texts::kTipDown,
         {311, kPictureTop + 2 * kPicturePitch + kPictureHeight - 40, 34, 40}},
        {"Command7", texts::kClear, texts::kTipClear, {8, 326, 104, 28}},
        {"Command5(0)", texts::kFetch, texts::kTipFetch, {120, 326, 104, 28}},
        {"Command4", texts::kAdd, texts::kTipAdd, {232, 326, 104, 28}},
        {"CommandPng", texts::kPng, texts::kTipPng, {56, 366, 56, 28}},
        {"Command6", texts::kSave, texts::kTipSave, {120, 366, 104, 28}},
        {"Command3", texts::kClose, texts::kTipClose, {232, 366, 104, 28}},
    };
    for (const Button& b : buttons)
        button(QLatin1String(b.name), b.caption, b.tip, this, b.at);
    // Finds each button by the object name given in the table above, so a name changed there has
    // to be changed here as well.
    const auto on = [this](const char* name, auto action) {
        connect(findChild<QPushButton*>(QLatin1String(name)), &QPushButton::clicked, this, action);
    };
    on("Command2", [this] { up(); });
    on("Command1", [this] { down(); });
    on("Command7", [this] { borrar(); });
    on("Command5(0)", [this] { traer(); });
    on("Command4", [this] { add(); });
    // No path is known at this point, so the button only asks for a file and writes nothing
    // itself.
    on("CommandPng", [this] { emit fileRequested(QStringLiteral("GuardaPngBanco")); });
    on("Command6", [this] { guardarBanco(); });
    on("Command3", [this] { closeChildWindow(this); });

    buildSheetRow();
    // Makes m_timer and m_animate, which stopAnimation() uses, so it has to run before the signals
    // below are connected to it.
    buildAnimationRow();

    // The label is the state itself: loaded() reads the 0 or 1 back from its text, so nothing else
    // may be written in it.
    m_loadedLabel = new QLabel(this);
    m_loadedLabel->setObjectName(QStringLiteral("LabelCargado"));
    showValue(m_loadedLabel, texts::kLoaded, QStringLiteral("0"));
    m_loadedLabel->setGeometry(8, 370, 40, 20);

    // A bank read before this window opened shows as it stands.
    if (m_document->loaded()) {
        showValue(m_loadedLabel, texts::kLoaded, QStringLiteral("1"));
        showCount();
        MostrarPrimeros3();
    }
    // Whatever changes what the animation shows stops it.
    connect(m_document, &BankDocument::entriesChanged, this, &FormBanco::stopAnimation);
    connect(m_document, &BankDocument::countChanged, this, &FormBanco::stopAnimation);
    connect(m_document, &BankDocument::reset, this, &FormBanco::stopAnimation);
    connect(m_workspace, &Workspace::pensChanged, this, &FormBanco::stopAnimation);
    connect(m_workspace, &Workspace::modeChanged, this, &FormBanco::stopAnimation);
    // Slots run in the order they were connected, so the animation has stopped before the redraw.
    // During the window's own edits refresh() does nothing, but stopAnimation() still runs.
    connect(m_document, &BankDocument::entriesChanged, this, [this] { refresh(); });
    connect(m_document, &BankDocument::countChanged, this, [this] { refresh(); });
    connect(m_document, &BankDocument::modifiedChanged, this, [this] { showTitle(); });

    auto* earlier = new QAction(texts::kMoveUp, this);
    earlier->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    connect(earlier, &QAction::triggered, this, [this] { moveSelected(-1); });
    auto* later = new QAction(texts::kMoveDown, this);
    later->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    connect(later, &QAction::triggered, this, [this] { moveSelected(1); });
    for (QAction* a : {earlier, later}) {
        // The keys act while the focus is in this window or one of its children, and stay free for
        // other windows.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }

    // The pictures show the pens' colours now, as "Guardar Banco" writes them.
    connect(m_workspace, &Workspace::pensChanged, this, [this] {
        if (loaded() != 0)
            Mostrar3(m_first);
    });
}

void FormBanco::buildSheetRow()
{
    label(QStringLiteral("LabelCelda"), texts::kCell, this, {8, kSheetRowTop + 4, 36, 20});
    m_cellWidth = field(QStringLiteral("TextCeldaAncho"), QStringLiteral("16"), this,
                        {44, kSheetRowTop, 40, 24}, texts::kTipCellWidth);
    label(QStringLiteral("LabelCeldaPor"), texts::kBy, this, {88, kSheetRowTop + 4, 10, 20});
    m_cellHeight = field(QStringLiteral("TextCeldaAlto"), QStringLiteral("16"), this,
                         {100, kSheetRowTop, 40, 24}, texts::kTipCellHeight);
    // The text given to field() for accessibility serves as the tooltip too, so the two cannot
    // differ.
    for (QLineEdit* f : {m_cellWidth, m_cellHeight})
        f->setToolTip(f->accessibleName());
    m_wide = new QCheckBox(texts::kWide, this);
    m_wide->setObjectName(QStringLiteral("CheckHojaAncha"));
    m_wide->setGeometry(148, kSheetRowTop, 60, 24);
    m_wide->setToolTip(texts::kTipWide);
    m_wide->setAccessibleDescription(texts::kTipWide);
    auto* sheet = button(QStringLiteral("CommandHoja"), texts::kImportSheet, texts::kTipImportSheet,
                         this, {232, kSheetRowTop - 2, 104, 28});
    connect(sheet, &QPushButton::clicked, this, &FormBanco::requestSheet);
}

void FormBanco::buildAnimationRow()
{
    struct Field
    {
        const char* name;
        const QString& caption;
        const QString& tip;
        const char* value;
        int left;
        // The address of the member to fill, since the field itself is made only in the loop
        // below.
        QLineEdit** into;
    };
    const Field fields[] = {
        {"TextDesde", texts::kFrom, texts::kTipFrom, "1", 8, &m_from},
        {"TextHasta", texts::kTo, texts::kTipTo, "3", 86, &m_to},
        {"TextFps", texts::kFps, texts::kTipFps, "8", 164, &m_fps},
    };
    for (const Field& f : fields) {
        auto* caption = label(QStringLiteral("Label%1").arg(QLatin1String(f.name)), f.caption, this,
                              {f.left, kAnimationRowTop + 4, 38, 20});
        *f.into = field(QLatin1String(f.name), QLatin1String(f.value), this,
                        {f.left + 40, kAnimationRowTop, 34, 24}, f.caption);
        (*f.into)->setToolTip(f.tip);
        caption->setBuddy(*f.into);
    }
    m_animate = button(QStringLiteral("CommandAnimar"), texts::kAnimate, texts::kTipAnimate, this,
                       {244, kAnimationRowTop - 2, 92, 28});
    connect(m_animate, &QPushButton::clicked, this, [this] {
        if (animating())
            stopAnimation();
        else
            startAnimation();
    });
    m_preview = new PictureBox(this);
    m_preview->setObjectName(QStringLiteral("PictureAnimacion"));
    // A border shows where it is before anything plays; the drawing is the entries' size.
    m_preview->setFlatBorder(outlineColour());
    m_preview->setGeometry(kPictureLeft - 1, kPreviewTop - 1, kPictureWidth + 2,
                           kPictureHeight + 2);
    m_preview->setAccessibleName(texts::kAnimation);
    m_preview->clear(systemColour(SystemColour::ButtonFace));
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TimerAnimacion"));
    connect(m_timer, &QTimer::timeout, this, &FormBanco::nextFrame);
}

bool FormBanco::animating() const
{
    return m_timer->isActive();
}

// Checks all three fields before it changes anything, so a refused start leaves a running
// animation as it was. With 5 entries, 2 to 5 is accepted, while 4 to 2 and 3 to 6 are refused. An
// empty bank is refused whatever the fields say, because the first entry must be at least 1 and
// the last at most 0.
bool FormBanco::startAnimation()
{
    const int count = m_document->bank().count();
    const auto from = fieldNumber(m_from);
    const auto to = fieldNumber(m_to);
    const auto fps = fieldNumber(m_fps);
    if (!from || !to || !fps || *from < 1 || *to > count || *from > *to || *fps < 1 ||
        *fps > kMaxFps) {
        showMessage(this, texts::kBadAnimation.arg(count));
        return false;
    }
    m_animationFrom = *from;
    m_animationTo = *to;
    m_frame = *from;
    // The timer's first tick comes a whole interval later, so the first frame is drawn at once.
    drawFrame();
    // Whole milliseconds: 8 frames a second give 125, 30 give 33 and the limit of 50 gives 20. The
    // check above keeps 0 out of the division.
    m_timer->start(1000 / *fps);
    m_animate->setText(texts::kStop);
    return true;
}

// The last frame stays in the preview. Calling it with nothing playing does no harm, which lets
// the change signals connect to it without a test.
void FormBanco::stopAnimation()
{
    m_timer->stop();
    m_animate->setText(texts::kAnimate);
}

void FormBanco::nextFrame()
{
    if (!m_frame)
        return;
    // From 2 to 4 the frames run 2, 3, 4, 2 and so on; a range of one entry repeats that entry.
    m_frame = *m_frame >= m_animationTo ? m_animationFrom : *m_frame + 1;
    drawFrame();
}

void FormBanco::drawFrame()
{
    // Entries differ in size, so without this a small frame would keep the edges of a larger one
    // before it.
    m_preview->clear(m_preview->background());
    if (!m_frame || !SpriteBank::isEntry(*m_frame))
        return;
    const SpriteBanco& record = m_document->bank().record(*m_frame);
    const PenTable& pens = m_workspace->model().pens;
    // The CPC's shape: a mode 1 pixel is square, half a mode 0 pixel's width.
    const int cellWidth = m_workspace->model().sprite.mode() == 0 ? kCellWidth : kCellWidth / 2;
    // Alto comes from the record and may be larger than the rows it has, so the limit keeps the
    // index into Filas in range.
    const int height = std::min<int>(record.Alto, SpriteBanco::kRows);
    m_preview->draw([&](QPainter& p) {
        for (int r = 0; r < height; ++r) {
            const std::vector<int> row = rowPens(record.Filas[std::size_t(r)]);
            // The shorter of the two counts: with Ancho 16 and a row of 10 pens, 10 cells are
            // drawn and the next row goes on as usual, where drawEntry() would stop.
            const int width = std::min<int>(record.Ancho, int(row.size()));
            for (int c = 0; c < width; ++c)
                p.fillRect(cellWidth * c, kCellHeight * r, cellWidth, kCellHeight,
                           toQColor(pens.colour(row[std::size_t(c)])));
        }
    });
}

// Reads the cell size anew at each call. A field that holds no number becomes 0 and is judged by
// sheetGridProblem() with the rest, in the mode the editor has now. On a problem the user has
// already been told, so callers just return.
std::optional<SheetGrid> FormBanco::cellGrid()
{
    const SheetGrid grid{fieldNumber(m_cellWidth).value_or(0),
                         fieldNumber(m_cellHeight).value_or(0), 0, 0, m_wide->isChecked()};
    if (sheetGridProblem(grid, m_workspace->model().sprite.mode())) {
        showMessage(this, texts::kBadCell);
        return std::nullopt;
    }
    return grid;
}

void FormBanco::requestSheet()
{
    // Tested before the file is asked for, so that a bad size is reported first. importSheet()
    // tests again, as the fields or the mode may have changed since.
    if (cellGrid())
        emit fileRequested(QStringLiteral("CargaHojaBanco"));
}

// Takes a whole sheet or nothing: every check and the conversion come before the first change to
// the bank, so each return of false leaves the bank as it was. The steps are the grid, the
// picture, the layout, the cells worth taking, the room left, the cutting and then the storing.
bool FormBanco::importSheet(const QString& path)
{
    const int mode = m_workspace->model().sprite.mode();
    const std::optional<SheetGrid> cells = cellGrid();
    if (!cells)
        return false;
    const SheetGrid& grid = *cells;
    const PictureRead read = readPictureFile(path.toStdString());
    if (!read.ok()) {
        showMessage(this, texts::kCannotReadSheet.arg(path, QString::fromStdString(read.error)));
        return false;
    }
    const Picture& sheet = *read.value;
    const auto layout = sheetLayout(grid, sheet.width, sheet.height);
    if (!layout.ok()) {
        showMessage(this, texts::kNoCell.arg(path)
                              .arg(sheet.width)
                              .arg(sheet.height)
                              .arg(grid.cellWidth)
                              .arg(grid.cellHeight));
        return false;
    }
    const auto taken = sheetCellsTaken(sheet, grid, *layout.value, {});
    // Counted before cutting, so that the message can give both numbers: with room for 3, a sheet
    // with 4 cells to take is refused whole.
    const int room = SpriteBank::kMaxEntries - m_document->bank().count();
    if (taken.value->empty()) {
        showMessage(this, texts::kSheetEmpty.arg(path));
        return false;
    }
    if (int(taken.value->size()) > room) {
        showMessage(this, texts::kSheetTooBig.arg(path).arg(taken.value->size()).arg(room));
        return false;
    }
    const PenTable& pens = m_workspace->model().pens;
    ConversionSettings settings;
    settings.maskAlpha = true;
    // The colours are matched only against the pens that importPenCount() allows in this mode, not
    // against the whole table.
    const PictureImport import{mode, settings,
                               InkChoice::of(inksOfPens(pens, importPenCount(mode)))};
    const auto cut = cutSheet(sheet, grid, {}, import, room);
    if (!cut.ok()) {
        showMessage(this, texts::kCannotReadSheet.arg(path, QString::fromStdString(cut.error)));
        return false;
    }

    // completeBaseName() drops only the last suffix, so hero.walk.png gives hero.walk, which
    // labelFromText() turns into the common stem of the entries' names.
    const std::string stem =
        labelFromText(QFileInfo(path).completeBaseName().toStdString(), "hoja");
    QUndoStack* undo = m_document->undoStack();
    edit([&] {
        // The macro makes one undo step of the sheet, however many entries it adds. Nothing
        // between here and endMacro() may return early, or the macro would stay open.
        undo->beginMacro(texts::kUndoSheet);
        for (const SheetSprite& s : cut.value->sprites) {
            Sprite cells;
            cells.setName(sheetEntryName(stem, s.cell));
            cells.size().setHeightText(std::to_string(s.pens.height));
            cells.size().setWidthText(std::to_string(s.pens.width));
            for (int r = 0; r < s.pens.height; ++r)
                for (int c = 0; c < s.pens.width; ++c) {
                    // Pens lie row after row: in a cell 16 wide, row 2 and column 3 are at 2 * 16
                    // + 3 = 35. The sprite takes colours, so the pen goes through the table, a
                    // negative one as the mask pen.
                    const int pen = s.pens.pens[std::size_t(r * s.pens.width + c)];
                    cells.setCell(cellIndex(r, c), pens.colour(pen < 0 ? PenTable::kMaskPen : pen));
                }
            // The new entry goes to the end, so count(), read again after add(), is its number.
            m_document->add();
            m_document->store(m_document->bank().count(), cells, pens);
        }
        undo->endMacro();
        return true;
    });
    // The new entries, the last of them in the third picture.
    const int first = std::max(1, m_document->bank().count() - 2);
    // With 10 entries the view starts at 8 and shows 8, 9 and 10; with 2 it starts at 1.
    setFirst(first);
    showCount();
    Mostrar3(first);
    return true;
}

void FormBanco::showTitle()
{
    setWindowTitle(m_document->modified() ? texts::kCaption + texts::kUnsavedMark
                                          : texts::kCaption);
}

// Runs a change of the window's own with refresh() held back, and returns what the change
// returned; the caller redraws afterwards. The flag is a plain bool, so a nested call would clear
// it too early.
bool FormBanco::edit(const std::function<bool()>& change)
{
    m_editing = true;
    const bool changed = change();
    m_editing = false;
    return changed;
}

void FormBanco::refresh()
{
    // The change under way may be half done, as in a sheet import, where a redraw for each entry
    // would also be wasted.
    if (m_editing)
        return;
    showCount();
    Mostrar3(m_first);
}

// Text that is not a number counts as 0, not loaded.
int FormBanco::loaded() const
{
    const auto flag = readNumber(m_loadedLabel->text().toStdString());
    return flag ? int(*flag) : 0;
}

void FormBanco::showBank()
{
    // Inside an MDI area it is the surrounding sub-window that has to be shown, raised and made
    // active. The calls below also serve a window that stands alone.
    if (QMdiSubWindow* sub = childWindowOf(this)) {
        sub->show();
        sub->raise();
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    }
    show();
    raise();
}

// True means that the caller may go on and replace the bank. An unmodified document asks nothing.
// Saving from the question goes to the document's own path, and saveTo() reports there whether it
// worked.
bool FormBanco::offerSave(BankDocument& document, const Workspace& workspace, QWidget* parent,
                          const QString& question)
{
    if (!document.modified())
        return true;
    return mayGoOnAfterAsking(parent, question.arg(document.path()),
                              [&] { return saveTo(document, workspace, parent, document.path()); });
}

bool FormBanco::CargaBanco(const QString& path)
{
    // Asked before anything is read or replaced, so that declining leaves everything as it was.
    if (!offerSave(*m_document, *m_workspace, this, texts::kSaveBeforeLoad))
        return false;
    m_path = path;
    // The qualifier is needed: inside the class, the plain name would find this method instead of
    // the free function.
    const BankLoad load = tarvo::CargaBanco(path.toStdString(), m_workspace->model().pens);
    if (!load.ok()) {
        if (load.failure == BankLoadFailure::CannotCreate)
            showMessage(this, texts::kCannotCreate.arg(path, QString::fromStdString(load.error)));
        else
            showMessage(this, texts::kBadFile);
        return false;
    }
    const BankFile& file = *load.value;
    m_document->load(file, path);
    // Opening a bank opens a document: its inks are no step of the editor's history.
    PenTable pens = m_workspace->model().pens;
    // The inks go into a copy, so that the workspace receives the finished table in a single
    // setPens().
    applyInks(file, pens);
    m_workspace->setPens(pens);
    showCount();
    MostrarPrimeros3();
    showValue(m_loadedLabel, texts::kLoaded, QStringLiteral("1"));
    showBank();
    // Told last, with the entries that could be read already on show. A shortened bank still
    // counts as loaded, so the result is true.
    if (file.cutShort())
        showMessage(this, texts::kCutShort.arg(path).arg(file.count).arg(file.declared));
    return true;
}

void FormBanco::showCount()
{
    showValue(m_countLabel, texts::kCount, QString::number(m_document->bank().count()));
}

// Sets only the number and the pictures' accessible names; nothing is drawn, so callers pair it
// with Mostrar3() for the same entry.
void FormBanco::setFirst(int first)
{
    m_first = first;
    showValue(m_firstLabel, texts::kFirstShown, QString::number(first));
    for (int k = 0; k < kPictures; ++k)
        m_pictures[std::size_t(k)]->setAccessibleName(texts::kPicture.arg(first + k));
}

// Colours the frame's background, which shows only in the margin around the picture. It changes
// the copied palette's Window role alone, so the line that showFocus() sets is kept.
void FormBanco::setFrameColour(int k, const QColor& colour)
{
    QLabel* frame = m_frames[std::size_t(k)];
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
}

// Uses the WindowText role for the line, while the selection uses Window, so a picture can show
// focus and selection at once. Both widths, 1 and 2, fit the 3 pixels of margin above and below.
void FormBanco::showFocus(int k, bool focused)
{
    // Drawn in the frame's margin, never over the picture, whose colours are judged.
    QLabel* frame = m_frames[std::size_t(k)];
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText,
                     focused ? palette.color(QPalette::Highlight) : outlineColour());
    frame->setPalette(palette);
    frame->setLineWidth(focused ? 2 : 1);
    frame->setFrameShape(QFrame::Box);
}

// Labels the three pictures from entry first on. The number is shown in any case, and a name joins
// it only where the number is an entry's and its Nombre is not empty.
void FormBanco::showNames(int first)
{
    for (int k = 0; k < kPictures; ++k) {
        const int entry = first + k;
        QString text = QString::number(entry);
        if (SpriteBank::isEntry(entry)) {
            const QString name = QString::fromStdString(m_document->bank().record(entry).Nombre);
            if (!name.isEmpty())
                text = texts::kEntryName.arg(entry).arg(name);
        }
        QLabel* label = m_names[std::size_t(k)];
        label->setText(text);
        // Only as wide as the text needs, so the rest of the picture stays visible, and a long
        // name is cut at the picture's width.
        label->resize(std::min(label->sizeHint().width(), kPictureWidth), kNameHeight);
        m_pictures[std::size_t(k)]->setAccessibleDescription(text);
    }
}

// The label shows a bare number, so its purpose goes into the accessible name, alone while there
// is no value yet.
void FormBanco::showValue(QLabel* label, const QString& what, const QString& value)
{
    label->setText(value);
    label->setAccessibleName(value.isEmpty() ? what : texts::kValueName.arg(what, value));
}

// Draws over what the picture already shows and does not clear it; Mostrar3() clears first. A
// number that is no entry's draws nothing.
void FormBanco::drawEntry(int entry, int k)
{
    if (!SpriteBank::isEntry(entry))
        return;
    const SpriteBanco& record = m_document->bank().record(entry);
    const PenTable& pens = m_workspace->model().pens;
    // Columns past the picture's right edge would not show; a hand-made file may hold many.
    const int width = std::min<int>(record.Ancho, (kPictureWidth + kCellWidth - 1) / kCellWidth);
    const int height = std::min<int>(record.Alto, SpriteBanco::kRows);
    // Each row is decoded once here, as the loop below goes column by column and would otherwise
    // decode it again for every column.
    std::vector<std::vector<int>> rows;
    for (int r = 0; r < height; ++r)
        rows.push_back(rowPens(record.Filas[std::size_t(r)]));
    m_pictures[std::size_t(k)]->draw([&](QPainter& p) {
        // The order of the loops decides what a short row leaves out. With width 4 and only 2 pens
        // in the second row, columns 1 and 2 are drawn in full, column 3 gets its first row, and
        // there it stops.
        for (int c = 1; c <= width; ++c) {
            for (int r = 0; r < height; ++r) {
                const std::vector<int>& row = rows[std::size_t(r)];
                if (std::size_t(c) > row.size())
                    return; // a hand-made row that holds no pen here: the rest stays undrawn
                p.fillRect(kCellWidth * (c - 1), kCellHeight * r, kCellWidth, kCellHeight,
                           toQColor(pens.colour(row[std::size_t(c - 1)])));
            }
        }
    });
}

// Paints from the editor's own cells, which hold colours already, so no entry and no pen table is
// involved.
void FormBanco::drawSprite(int k)
{
    const EditorModel& model = m_workspace->model();
    const int width = model.spriteWidth();
    const int height = model.spriteHeight();
    m_pictures[std::size_t(k)]->draw([&](QPainter& p) {
        for (int c = 0; c < width; ++c)
            for (int r = 0; r < height; ++r)
                p.fillRect(kCellWidth * c, kCellHeight * r, kCellWidth, kCellHeight,
                           toQColor(model.sprite.cell(cellIndex(r, c))));
    });
}

// Shows three entries from first on without changing m_first, so a caller that scrolls has to call
// setFirst() as well.
void FormBanco::Mostrar3(int first)
{
    for (int k = 0; k < kPictures; ++k) {
        EntryPicture* picture = m_pictures[std::size_t(k)];
        // Without clearing, a smaller entry would leave cells of the one shown before around it.
        picture->clear(picture->background());
        drawEntry(first + k, k);
    }
    showNames(first);
}

void FormBanco::MostrarPrimeros3()
{
    for (int k = 0; k < kPictures; ++k)
        drawEntry(1 + k, k);
    showNames(1);
}

void FormBanco::up()
{
    if (m_first <= 1)
        return;
    Mostrar3(m_first - 1);
    setFirst(m_first - 1);
}

// Moves the view one entry on. With 5 entries it stops at m_first 3, which shows 3, 4 and 5; with
// three or fewer it does not move from 1.
void FormBanco::down()
{
    // The last entry may stand in the third picture, never higher.
    if (m_first + 2 >= m_document->bank().count())
        return;
    Mostrar3(m_first + 1);
    setFirst(m_first + 1);
}

void FormBanco::add()
{
    // Taken before the entry is added, as the view is worked out from the old count: 5 entries
    // become 6, and the view starts at 4 to show 4, 5 and 6.
    const int count = m_document->bank().count();
    if (!edit([this] { return m_document->add(); }))
        return;
    // The last two entries and the new one; from an empty bank, entries 1 to 3.
    const int first = std::max(1, count - 1);
    Mostrar3(first);
    setFirst(first);
    showCount();
}

// Clears all three frames before colouring one, so that a single picture is marked. What is kept
// is the picture's index: after scrolling, the same selection stands for another entry.
void FormBanco::selectPicture(int k)
{
    if (k < 0 || k >= kPictures)
        return;
    for (int i = 0; i < kPictures; ++i)
        setFrameColour(i, systemColour(SystemColour::WindowBackground));
    setFrameColour(k, systemColour(SystemColour::MenuText));
    m_selection = k;
}

// Puts the editor's sprite, with its pens, into the entry under the selected picture, the reverse
// of bringIntoEditor(). Without a selection it does nothing.
void FormBanco::traer()
{
    if (!m_selection)
        return;
    const int k = *m_selection;
    const int entry = m_first + k;
    const EditorModel& model = m_workspace->model();
    // A static test of the number alone, which cannot know how many entries this bank holds.
    if (!SpriteBank::isEntry(entry))
        return;
    // The same sprite again is no step, but the picture shows the editor's cells all the same.
    edit([&] { return m_document->store(entry, model.sprite, model.pens); });
    m_pictures[std::size_t(k)]->clear(systemColour(SystemColour::InactiveBorder));
    drawSprite(k);
    // The stored sprite may have brought another name with it.
    showNames(m_first);
}

void FormBanco::borrar()
{
    if (!m_selection)
        return;
    if (!SpriteBank::isEntry(m_first + *m_selection))
        return;
    edit([this] { return m_document->clear(m_first + *m_selection); });
    Mostrar3(m_first);
}

// Loads the entry in picture k into the editor as one step of its history. The bank is only read,
// and the selection plays no part, as k comes from the double click.
void FormBanco::bringIntoEditor(int k)
{
    if (k < 0 || k >= kPictures)
        return;
    const int entry = m_first + k;
    if (!SpriteBank::isEntry(entry))
        return;
    const SpriteBanco& record = m_document->bank().record(entry);
    // A stop at a damaged row keeps the cells set so far, as one step all the same.
    m_workspace->changeSprite(texts::kUndoBring, [&record](EditorModel& m) {
        loadIntoEditor(record, m);
        return true;
    });
}

bool FormBanco::guardarBanco()
{
    // The path source, where one is set, is asked anew at each save; otherwise the path kept in
    // m_path is used.
    return saveTo(*m_document, *m_workspace, this, m_pathSource ? m_pathSource() : m_path);
}

// Works on what it is given and not on a window's members, so offerSave() can use it too; parent
// only carries the messages. Each failure has been told to the user by the time it returns false.
bool FormBanco::saveTo(BankDocument& document, const Workspace& workspace, QWidget* parent,
                       const QString& path)
{
    const SpriteBank& bank = document.bank();
    if (path.isEmpty()) {
        showMessage(parent, texts::kBankFirst);
        return false;
    }
    // Entries count from 1. All the names are checked before writing starts, so one that cannot go
    // into a field stops the save before the file is touched.
    for (int j = 1; j <= bank.count(); ++j) {
        if (!fieldText(bank.record(j).Nombre)) {
            showMessage(parent, texts::kQuoteInName.arg(j));
            return false;
        }
    }
    const Result<void> result = GuardarBanco(path.toStdString(), bank, workspace.model().pens);
    if (!result.ok()) {
        showMessage(parent, texts::kCannotSave.arg(path, QString::fromStdString(result.error)));
        return false;
    }
    // Only after a successful write, so a failed save leaves the document marked as modified.
    document.saved(path);
    return true;
}

// Moves the selected entry by step, -1 for earlier and 1 for later. The ends are left to the
// document's move(), and when it returns false the view and the selection stay.
void FormBanco::moveSelected(int step)
{
    if (!m_selection)
        return;
    const int k = *m_selection;
    const int entry = m_first + k;
    if (!edit([&] { return m_document->move(entry, entry + step); }))
        return;
    // The selection follows the entry, the view scrolling when it leaves the three shown.
    const int to = std::clamp(k + step, 0, kPictures - 1);
    // From m_first 4, moving the entry in the last picture later takes 6 to 7; to stays 2, so the
    // view starts at 7 - 2 = 5. From the middle picture 5 goes to 6, to is 2 and the view stays at
    // 4.
    setFirst(entry + step - to);
    Mostrar3(m_first);
    selectPicture(to);
}

// Both arguments are pictures, not entries: with m_first 4, a drag from picture 0 to picture 2
// moves entry 4 to 6. The view stays and the selection goes with the moved entry.
void FormBanco::moveEntry(int from, int to)
{
    if (from < 0 || from >= kPictures || to < 0 || to >= kPictures)
        return;
    if (!edit([&] { return m_document->move(m_first + from, m_first + to); }))
        return;
    Mostrar3(m_first);
    selectPicture(to);
}

// Turns a left press on one picture and its release over another into a move. The press only notes
// the picture, and the move is made at the release.
bool FormBanco::eventFilter(QObject* watched, QEvent* event)
{
    const auto at = std::find(m_pictures.begin(), m_pictures.end(), watched);
    if (at == m_pictures.end())
        return QWidget::eventFilter(watched, event);
    const int k = int(at - m_pictures.begin());
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            m_dragFrom = k;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_dragFrom == k) {
            m_dragFrom.reset();
            // The press's picture has the mouse until the release: where it lands is the
            // picture under the release, if any.
            const QPoint here = m_pictures[std::size_t(k)]->mapTo(this, mouse->position().toPoint());
            // geometry() is in this window's coordinates, which is why the point was mapped first.
            // A release over the starting picture or outside all three moves nothing.
            for (int j = 0; j < kPictures; ++j)
                if (j != k && m_pictures[std::size_t(j)]->geometry().contains(here))
                    moveEntry(k, j);
        }
    }
    // Handled events are passed on as well, so the picture still gets the press and release it
    // needs for its own clicks.
    return QWidget::eventFilter(watched, event);
}

// Writes the bank as one picture in the workspace's pens and mode. The document is not involved,
// so its unsaved changes stay unsaved.
bool FormBanco::GuardarPng(const SpriteBank& bank, const Workspace& workspace, QWidget* parent,
                           const QString& path)
{
    const EditorModel& model = workspace.model();
    const auto sheet = bankSheetPng(bank, model.pens, model.sprite.mode(), 1);
    // A sheet that could not be made is turned into the same kind of failure as a file that could
    // not be written, so one message serves both.
    const Result<void> written = sheet.ok() ? writePngFile(path.toStdString(), *sheet.value)
                                           : Result<void>::failure(sheet.error);
    if (!written.ok()) {
        showMessage(parent, texts::kCannotSavePng.arg(path, QString::fromStdString(written.error)));
        return false;
    }
    return true;
}

} // namespace tarvo
