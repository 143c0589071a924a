/*
 * Builds a static information window: a large title, a wrapped description and, at the bottom, a
 * date line. The constructor does all the work, and the widgets belong to the form through Qt's
 * parent links.
 */
#include "ui/frame/form_about.h"

#include "ui/shell/system_colours.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tarvo {

namespace {
const QString kCaption = QStringLiteral("About");
const QString kTitle = QStringLiteral("TARVO");
const QString kPurpose =
    QStringLiteral("Creación de sprites para Amstrad CPC en Modos 0 y 1. Asistente de mapeado.");
const QString kModified = QStringLiteral("Última modificación: 07/01/2008");
} // namespace

FormAbout::FormAbout(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(kCaption);
    // Without this a child widget would not paint the background colour set in the palette below.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, systemColour(SystemColour::WindowBackground));
    setPalette(pal);

    auto* title = new QLabel(kTitle, this);
    title->setObjectName(QStringLiteral("LabelTitulo"));
    QFont big(QStringLiteral("Sans Serif"), 24, QFont::Bold);
    // The hint lets Qt pick another sans serif face when the named family is not installed.
    big.setStyleHint(QFont::SansSerif);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    auto* purpose = new QLabel(kPurpose, this);
    purpose->setObjectName(QStringLiteral("LabelDescripcion"));
    purpose->setWordWrap(true);
    purpose->setAlignment(Qt::AlignCenter);

    auto* modified = new QLineEdit(kModified, this);
    modified->setObjectName(QStringLiteral("TextFecha"));
    // Frameless and read-only, the field looks like a label, yet its text can be selected and
    // copied.
    modified->setFrame(false);
    modified->setReadOnly(true);
    modified->setAlignment(Qt::AlignCenter);
    modified->setAccessibleName(kModified);
    QFont small = modified->font();
    // A fractional size needs setPointSizeF(), as setPointSize() takes whole points.
    small.setPointSizeF(8.25);
    small.setBold(true);
    modified->setFont(small);
    // Lets the form's background show through in place of the line edit's own.
    modified->setStyleSheet(QStringLiteral("background: transparent;"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(purpose);
    // The stretch takes up the spare height and so holds the date at the bottom edge.
    layout->addStretch();
    layout->addWidget(modified);
}

} // namespace tarvo
