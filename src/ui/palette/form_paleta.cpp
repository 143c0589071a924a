/*
 * Lets the user edit a working copy of the pens and hand it to the sprite. Clicks on swatches go
 * to the PaletteDocument, whose changed signal runs refresh, which restyles the pen swatches from
 * the document's state. The sprite's own pens and cells change only in the two applies, each
 * passed to Workspace::changeSprite with its undo text. The save and load buttons just emit
 * signals; GuardaPaleta and cargapaleta do the work once a path is known.
 */
#include "ui/palette/form_paleta.h"

#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"
#include "core/palette/palette_file.h"
#include "core/sprite/recolour.h"
#include "ui/documents/palette_document.h"
#include "ui/shell/child_window.h"
#include "ui/shell/clickable_label.h"
#include "ui/shell/colour_convert.h"
#include "ui/shell/file_drops.h"
#include "ui/shell/message_box.h"
#include "ui/documents/workspace.h"

#include <QLabel>
#include <QPushButton>

namespace tarvo {

namespace {

const QString kCaption = QStringLiteral("Paleta de colores CPC");
const QString kBadFile = QStringLiteral("Fichero incorrecto");
const QString kApply = QStringLiteral("Aplicar");
const QString kApplyOnly = QStringLiteral("Aplicar sin cambiar sprite");
// The two as undo steps, read after "Deshacer " and "Rehacer ".
const QString kUndoApply = QStringLiteral("aplicación de la paleta");
const QString kUndoApplyOnly = QStringLiteral("aplicación de las tintas");
const QString kReset = QStringLiteral("Reset");
const QString kSave = QStringLiteral("Guardar");
const QString kLoad = QStringLiteral("Cargar");
const QString kExit = QStringLiteral("Salir");
const QString kTipColour = QStringLiteral("Color %1 del firmware");
const QString kTipPen = QStringLiteral("Pluma %1");

constexpr int kSwatch = 28;
// Leaves a gap of 4 pixels between swatches of 28.
constexpr int kPitch = 32;
// The nine firmware columns end at 8 + 8 * 32 + 28 = 292, so the pens stand 18 pixels to their
// right; their eight columns end at 310 + 7 * 32 + 28 = 562, inside the width of 580.
constexpr int kPensLeft = 310;

// A swatch reached with Tab shows a border in the highlight colour, selected or not.
QString swatchStyle(Colour c, bool border)
{
    return QStringLiteral("QLabel { background-color: %1; border: %2; }"
                          " QLabel:focus { border: 2px solid palette(highlight); }")
        .arg(toQColor(c).name(),
             border ? QStringLiteral("1px solid black") : QStringLiteral("none"));
}

} // namespace

FormPaleta::FormPaleta(Workspace* workspace, PaletteDocument* document, QWidget* parent)
    : QWidget(parent), m_workspace(workspace), m_document(document)
{
    setObjectName(QStringLiteral("FormPaleta"));
    // A dropped file takes the same path as a loaded one, with the same check and message.
    acceptFileDrops(this, {QStringLiteral("pal")}, [this](const QString& path) { cargapaleta(path); });
    setWindowTitle(kCaption);
    setFixedSize(580, 156);
    // Has to come before the selection check and the first refresh below, which both read the
    // document's working state.
    m_document->openOver(m_workspace->model().pens);

    for (int k = 0; k < kFirmwareColourCount; ++k) {
        auto* swatch = new ClickableLabel({}, this);
        swatch->setObjectName(QStringLiteral("Label1(%1)").arg(k));
        // Nine to a row: colour 13 falls in column 4 of row 1, at x = 8 + 4 * 32 = 136 and y = 8 +
        // 32 = 40. The third row ends at y = 100, above the buttons at 112.
        swatch->setGeometry(8 + (k % 9) * kPitch, 8 + (k / 9) * kPitch, kSwatch, kSwatch);
        swatch->setStyleSheet(swatchStyle(kFirmwareColours[std::size_t(k)], true));
        swatch->setToolTip(kTipColour.arg(k));
        swatch->setAccessibleName(kTipColour.arg(k));
        swatch->setFocusPolicy(Qt::TabFocus);
        connect(swatch, &ClickableLabel::clicked, this, [this, k] { chooseColour(k); });
    }

    const bool mode0 = m_workspace->model().sprite.mode() == 0;
    for (int i = 0; i < PenTable::kDrawingPens; ++i) {
        auto* pen = new ClickableLabel({}, this);
        pen->setObjectName(QStringLiteral("LabelPalActual(%1)").arg(i));
        // Eight to a row: pen 10 falls in column 2 of row 1, at x = 310 + 64 = 374 and y = 24 + 32
        // = 56.
        pen->setGeometry(kPensLeft + (i % 8) * kPitch, 24 + (i / 8) * kPitch, kSwatch, kSwatch);
        pen->setToolTip(kTipPen.arg(i));
        pen->setAccessibleName(kTipPen.arg(i));
        pen->setFocusPolicy(Qt::TabFocus);
        connect(pen, &ClickableLabel::clicked, this, [this, i] { selectPen(i); });
        // Stays hidden, yet refresh keeps the pen's firmware text in it.
        auto* number = new QLabel(this);
        number->setObjectName(QStringLiteral("LabelNumeroCPC(%1)").arg(i));
        number->hide();
        // Outside mode 0 only pens 0 to 3 show. The others are still created, because refresh goes
        // through the whole of m_pens and m_numbers.
        const bool shown = mode0 || i < 4;
        pen->setVisible(shown);
        m_pens[std::size_t(i)] = pen;
        m_numbers[std::size_t(i)] = number;
    }
    // Kept from a window in mode 0, the selection may be a pen this one hides, whose colour
    // a click would change unseen.
    if (!mode0 && m_document->work().selected >= 4)
        m_document->selectPen(0);

    // One row of the button table. The object name doubles as the key by which findChild picks out
    // buttons after the loop.
    struct Button
    {
        const char* name;
        const QString& caption;
        // Null for the buttons that are connected one by one below the loop.
        void (FormPaleta::*action)();
        QRect at;
    };
    const Button buttons[] = {
        {"Command2", kApply, &FormPaleta::apply, {8, 112, 70, 30}},
        {"Command7", kApplyOnly, &FormPaleta::applyWithoutRecolouring, {84, 112, 170, 30}},
        {"Command3", kReset, &FormPaleta::reset, {260, 112, 60, 30}},
        {"Command4", kSave, nullptr, {326, 112, 70, 30}},
        {"Command5", kLoad, nullptr, {402, 112, 70, 30}},
        {"Command1", kExit, nullptr, {502, 112, 70, 30}},
    };
    for (const Button& b : buttons) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(QLatin1String(b.name));
        button->setGeometry(b.at);
        button->setAccessibleName(b.caption);
        if (b.action)
            connect(button, &QPushButton::clicked, this, b.action);
    }
    // These lookups need the loop to have run: findChild returns nullptr for a name not yet given
    // to a child.
    connect(findChild<QPushButton*>("Command4"), &QPushButton::clicked, this,
            &FormPaleta::saveRequested);
    connect(findChild<QPushButton*>("Command5"), &QPushButton::clicked, this,
            &FormPaleta::loadRequested);
    // Goes through the subwindow that wraps this form, since closing the form alone would leave
    // its frame.
    connect(findChild<QPushButton*>("Command1"), &QPushButton::clicked, this,
            [this] { closeChildWindow(this); });

    connect(m_document, &PaletteDocument::changed, this, &FormPaleta::refresh);
    // The document changed before the connection was made, so the first styling is done by hand,
    // once both arrays are filled.
    refresh();
}

void FormPaleta::refresh()
{
    const PaletteWork& work = m_document->work();
    for (int i = 0; i < PenTable::kDrawingPens; ++i) {
        const Pen& pen = work.pens[std::size_t(i)];
        // The selected pen is the one without a border: with pen 3 selected, i != work.selected is
        // false for 3 alone, and the others get the black line.
        m_pens[std::size_t(i)]->setStyleSheet(swatchStyle(pen.colour, i != work.selected));
        m_numbers[std::size_t(i)]->setText(QString::fromStdString(pen.firmware));
    }
}

void FormPaleta::selectPen(int pen)
{
    m_document->selectPen(pen);
}

void FormPaleta::chooseColour(int firmware)
{
    m_document->chooseColour(firmware);
}

// Both applies are steps of the sprite's history, since they change its pens and cells: an
// undo there has to take them back in order with the strokes around them.
void FormPaleta::apply()
{
    const PaletteDocument::Pens& working = m_document->pens();
    m_workspace->changeSprite(kUndoApply, [&working](EditorModel& m) {
        // Entry i of the two arrays pairs the sprite's present colour of pen i with its working
        // colour. The old colours are copied out first, because setPen overwrites them further
        // down.
        std::array<Colour, PenTable::kDrawingPens> before{}, after{};
        for (int i = 0; i < PenTable::kDrawingPens; ++i) {
            before[std::size_t(i)] = m.pens.colour(i);
            after[std::size_t(i)] = working[std::size_t(i)].colour;
        }
        // Works on colours, not pen numbers, so it needs the complete before and after lists in
        // the same pen order.
        recolourCells(m.sprite.cells(), before, after);
        for (int i = 0; i < PenTable::kDrawingPens; ++i)
            m.pens.setPen(i, working[std::size_t(i)]);
        return true;
    });
}

void FormPaleta::applyWithoutRecolouring()
{
    const PaletteDocument::Pens& working = m_document->pens();
    // Replaces the pens alone; the cells of m.sprite are left as they are, which is the one
    // difference from apply.
    m_workspace->changeSprite(kUndoApplyOnly, [&working](EditorModel& m) {
        for (int i = 0; i < PenTable::kDrawingPens; ++i)
            m.pens.setPen(i, working[std::size_t(i)]);
        return true;
    });
}

void FormPaleta::reset()
{
    m_document->reset();
}

void FormPaleta::GuardaPaleta(const QString& path)
{
    // Passes this window's document to the static overload, so saving with and without the window
    // shares one path.
    GuardaPaleta(*m_document, this, path);
}

void FormPaleta::GuardaPaleta(const PaletteDocument& document, QWidget* messageParent,
                              const QString& path)
{
    const Result<void> result =
        writeFileAtomically(path.toStdString(), savePalette(document.pens()));
    // Success is silent; a failed write shows the same text as an unreadable palette.
    if (!result.ok())
        showMessage(messageParent, kBadFile);
}

void FormPaleta::cargapaleta(const QString& path)
{
    const auto bytes = readFileBytes(path.toStdString(), kMaxPaletteFileBytes);
    // A file that could not be read and one whose contents are refused both end as an empty inks,
    // so one test covers them.
    const auto inks = bytes ? loadPalette(*bytes) : std::nullopt;
    if (!inks) {
        showMessage(this, kBadFile);
        return;
    }
    // Reached only with a fully parsed palette, so a bad file leaves the working pens untouched.
    // The sprite keeps its own pens until an apply.
    m_document->load(*inks);
}

} // namespace tarvo
