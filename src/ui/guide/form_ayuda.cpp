/*
 * Shows the guide's Markdown pages from the program's resources in a text browser with a back and
 * an index button. The browser keeps the history itself: its signals enable the back button, and
 * its home is the first page set in the constructor. A small browser subclass steps in when a page
 * asks for an image and shrinks wide ones before they are laid out.
 */
#include "ui/guide/form_ayuda.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tarvo {

namespace {
const QString kCaption = QStringLiteral("Contenido");
// Wider pictures are shown smaller, so that a page reads without scrolling sideways.
constexpr int kPictureWidth = 560;

class GuideBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    // An image may arrive already decoded or as the file's bytes, so the cast is tried first and
    // decoding second. A picture 1120 wide and 800 high comes out as 560 by 400; narrower ones
    // keep their size. If neither way gives a picture, the base class's answer is passed on
    // unchanged.
    QVariant loadResource(int type, const QUrl& name) override
    {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::ImageResource)
            return resource;
        QImage picture = qvariant_cast<QImage>(resource);
        if (picture.isNull())
            picture.loadFromData(resource.toByteArray());
        if (picture.width() > kPictureWidth)
            picture = picture.scaledToWidth(kPictureWidth, Qt::SmoothTransformation);
        return picture.isNull() ? resource : QVariant(picture);
    }
};
} // namespace

QString FormAyuda::root()
{
    return QStringLiteral(":/guide");
}

QUrl FormAyuda::indexPage()
{
    return QUrl(QStringLiteral("qrc:/guide/index.md"));
}

FormAyuda::FormAyuda(QWidget* parent) : QWidget(parent), m_browser(new GuideBrowser(this))
{
    setObjectName(QStringLiteral("FormAyuda"));
    setWindowTitle(kCaption);
    m_browser->setObjectName(QStringLiteral("TextGuia"));
    // Links between pages stay inside; a web address is the person's browser's to open.
    m_browser->setOpenExternalLinks(true);
    // The first source set becomes the browser's home, so this must come before any other page for
    // the index button to lead here.
    m_browser->setSource(indexPage());

    auto* back = new QPushButton(QStringLiteral("Atrás"), this);
    back->setObjectName(QStringLiteral("CommandAtras"));
    // There is no history yet; backwardAvailable switches the button from here on.
    back->setEnabled(false);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    auto* index = new QPushButton(QStringLiteral("Índice"), this);
    index->setObjectName(QStringLiteral("CommandIndice"));
    connect(index, &QPushButton::clicked, m_browser, &QTextBrowser::home);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(index);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
}

void FormAyuda::showPage(const QString& name)
{
    // The name is relative to the guide's resource folder: "index.md" gives the same address as
    // indexPage.
    m_browser->setSource(QUrl(QStringLiteral("qrc:/guide/") + name));
}

} // namespace tarvo
