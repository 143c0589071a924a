/*
 * Lets the user pick one 8 x 16 cell out of a pasted picture. Mouse events on the view are caught
 * by an event filter: moves and left presses go to pointerAt, which remembers the position and
 * draws the cell under it into the preview, and a completed left click goes to pick, which saves
 * the preview and emits cellPicked. The scale field links the parts, since paste and magnify write
 * it and showCell reads it to turn a view position into a picture position.
 */
#include "ui/import/form_imagen.h"

#include "core/import/import_geometry.h"
#include "ui/import/form_imagen_texts.h"
#include "ui/import/form_importar_texts.h"
#include "ui/import/import_pictures.h"
#include "ui/shell/controls.h"
#include "ui/shell/message_box.h"
#include "ui/shell/picture_box.h"
#include "ui/shell/system_colours.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>

namespace tarvo {

namespace texts = form_imagen_texts;

namespace {

constexpr QSize kInitialView(480, 360);
constexpr QSize kInitialPreview(32, 32);
constexpr QSize kCell(kPickedCellWidth, kPickedCellHeight);
constexpr int kRight = 512;

// A short caption ("x2") says little to a screen reader, so the tooltip names the button.
QPushButton* tipButton(const QString& name, const QString& caption, const QString& tip,
                       QWidget* parent, QRect at)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* tippedField(const QString& name, const QString& text, QWidget* parent, QRect at,
                       const QString& accessible)
{
    QLineEdit* f = field(name, text, parent, at, accessible);
    f->setToolTip(accessible);
    return f;
}

QColor background()
{
    return systemColour(SystemColour::WindowBackground);
}

} // namespace

// The view is made without a parent because the scroll area takes ownership of it in setWidget.
// The tab order is set last, when the buttons and fields it links exist.
FormImagen::FormImagen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormImagen"));
    setWindowTitle(texts::kCaption);
    setFixedSize(kWidth, kHeight);

    m_viewArea = new QScrollArea(this);
    m_viewArea->setObjectName(QStringLiteral("ScrollPicture1"));
    m_viewArea->setGeometry(8, 8, 496, 384);
    m_viewArea->setWidgetResizable(false);
    m_viewArea->setAccessibleName(texts::kView);
    m_view = new PictureBox;
    m_view->setObjectName(QStringLiteral("Picture1"));
    m_view->setFixedSize(kInitialView);
    m_view->clear(background());
    m_view->setCursor(Qt::CrossCursor);
    // Without tracking, move events arrive only while a button is held, and the preview would not
    // follow a plain hover.
    m_view->setMouseTracking(true);
    m_view->setToolTip(texts::kView);
    m_view->setAccessibleName(texts::kView);
    m_view->installEventFilter(this);
    m_viewArea->setWidget(m_view);

    QPushButton* paste = tipButton(QStringLiteral("Command1"), texts::kPaste, texts::kTipPaste,
                                   this, {kRight, 8, 120, 28});
    connect(paste, &QPushButton::clicked, this, [this] { this->paste(); });
    QPushButton* magnify = tipButton(QStringLiteral("Command2"), texts::kMagnify,
                                     texts::kTipMagnify, this, {kRight, 42, 120, 28});
    connect(magnify, &QPushButton::clicked, this, &FormImagen::magnify);

    label(QStringLiteral("Label1"), texts::kCellSize, this, {kRight, 80, 120, 20});
    m_preview = new PictureBox(this);
    m_preview->setObjectName(QStringLiteral("Picture2"));
    m_preview->setGeometry(QRect(QPoint(kRight, 104), kInitialPreview));
    m_preview->clear(background());
    m_preview->setAccessibleName(texts::kPreview);
    m_preview->setToolTip(texts::kPreview);

    m_x = tippedField(QStringLiteral("TextCx"), texts::kNoPosition, this, {kRight, 150, 56, 22},
                      texts::kPointerX);
    m_y = tippedField(QStringLiteral("TextCy"), texts::kNoPosition, this,
                      {kRight + 64, 150, 56, 22}, texts::kPointerY);
    m_scale = tippedField(QStringLiteral("TextEscala"), texts::kInitialScale, this,
                          {kRight, 180, 56, 22}, texts::kScale);

    setTabOrder(paste, magnify);
    setTabOrder(magnify, m_x);
    setTabOrder(m_x, m_y);
    setTabOrder(m_y, m_scale);
}

ImportFolder FormImagen::folder() const
{
    // Without a folder source a default ImportFolder is passed on to the save.
    return m_folderSource ? m_folderSource() : ImportFolder{};
}

// A failed paste returns before anything is changed, so the earlier picture, scale and view stay
// as they were.
bool FormImagen::paste()
{
    const TakenPicture taken = takeClipboardPicture();
    if (!taken.ok()) {
        showMessage(this, QString::fromStdString(taken.error));
        return false;
    }
    m_picture = *taken.value;
    // The picture shows unmagnified, so the pointer reads it at scale 1 again.
    m_scale->setText(texts::kInitialScale);
    m_view->setFixedSize(m_picture.size());
    m_view->setPicture(m_picture);
    return true;
}

void FormImagen::magnify()
{
    m_scale->setText(QString::number(kMagnification));
    // The box is measured before it is resized, because the new box, the drawn area and the part
    // of the picture to show are worked out from its present size. Without a picture the box and
    // the scale field still change, but nothing is drawn.
    const QSize box = m_view->drawingSize();
    const MagnifiedView v = magnifiedView(box.width(), box.height());
    m_view->setFixedSize(v.boxWidth, v.boxHeight);
    if (!m_picture.isNull())
        m_view->drawStretched(m_picture, QRect(0, 0, v.drawnWidth, v.drawnHeight),
                              QRect(0, 0, v.regionWidth, v.regionHeight));
}

void FormImagen::pointerAt(QPoint at)
{
    // Kept for pick, which may run later and has no position of its own.
    m_pointer = at;
    m_x->setText(QString::number(at.x()));
    m_y->setText(QString::number(at.y()));
    showCell(at);
}

// Draws the cell for a view position into the preview. The scale is taken from the field's text,
// so the field must agree with how the view is drawn. Without a picture, or when no origin comes
// back for the position and scale, the preview keeps its last cell.
void FormImagen::showCell(QPoint at)
{
    if (m_picture.isNull())
        return;
    const std::optional<PicturePoint> origin =
        pickedCellOrigin(at.x(), at.y(), m_scale->text().toStdString());
    if (!origin)
        return;
    // Whatever of the cell lies past the picture's edge shows the background.
    m_preview->clear(m_preview->background());
    // Target and source rectangles are both 8 x 16, so the cell is copied pixel for pixel even
    // when the view is magnified.
    m_preview->drawStretched(m_picture, QRect(QPoint(0, 0), kCell),
                             QRect(QPoint(origin->x, origin->y), kCell));
}

// Saves what the preview holds, so the cell is drawn afresh first, with the scale as it now
// stands. If the pointer has never been over the view, the preview is saved as it is.
void FormImagen::pick()
{
    if (m_pointer)
        showCell(*m_pointer);
    // The preview starts as a 32 x 32 box and must shrink to the cell before the save, which is
    // handed the box itself.
    m_preview->setFixedSize(kCell);
    const Result<QString> saved = saveIntoImportFolder(folder(), texts::kCellFile, *m_preview);
    if (!saved.ok())
        showMessage(this,
                    form_importar_texts::kCannotSave.arg(QString::fromStdString(saved.path),
                                                         QString::fromStdString(saved.error)));
    emit cellPicked(saved.ok() ? *saved.value : QString());
}

// Handled mouse events return true and so never reach the view's own handlers; other events of the
// view, and those of other objects, take the normal way.
bool FormImagen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        pointerAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            pointerAt(mouse->position().toPoint());
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A click needs the left button pressed on the view and released inside it. A press at (5,
        // 5) dragged out and released at (-3, 5) picks nothing. This must be worked out before
        // m_pressed is cleared below.
        const bool click = m_pressed && mouse->button() == Qt::LeftButton &&
                           m_view->rect().contains(mouse->position().toPoint());
        // A left release ends the press even outside the view, so a later release without a press
        // of its own cannot count as a click.
        if (mouse->button() == Qt::LeftButton)
            m_pressed = false;
        if (click)
            pick();
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvo
