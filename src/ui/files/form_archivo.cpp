/*
 * Builds the chooser window and keeps its parts in step. The folder list leads: its pathChanged()
 * refills the file list and moves the drive list, while a picked drive goes back through the
 * folder list. The name, pattern and folder together make chosenPath(), and a change to one of
 * them redraws the path label. Button, double click, Enter and recent files all end in accept(),
 * which only emits acceptRequested(); a listener then reads the path from the form.
 */
#include "ui/files/form_archivo.h"

#include "ui/files/drive_list.h"
#include "ui/files/file_list.h"
#include "ui/files/folder_list.h"
#include "ui/files/form_archivo_texts.h"
#include "ui/files/recent_files.h"
#include "ui/shell/child_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace tarvo {

namespace texts = form_archivo_texts;

namespace {
constexpr int kWidth = 480;
constexpr int kHeight = 384;

// Shows a whole path in one line, cut in the middle when it is too long, so that the
// file name at its end always shows; text() and the tooltip keep it whole.
class PathLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Draws the text itself in place of QLabel's painting, because the cut depends on the width at
    // hand.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect room = contentsRect();
        p.setPen(palette().color(foregroundRole()));
        p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
    }
    // With no minimum width a long path cannot push the fixed-size window's layout apart.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
};

// Returns the widget it was given, with its own type, so that creating and naming fit in one
// expression.
template <class W>
W* named(W* widget, const QString& name, const QString& accessible, const QString& tip)
{
    widget->setObjectName(name);
    widget->setAccessibleName(accessible);
    widget->setToolTip(tip);
    return widget;
}
} // namespace

FormArchivo::FormArchivo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormArchivo"));
    setWindowTitle(texts::kCaption);
    // The widgets must exist before the connections below use them.
    build();

    // Each keystroke in the pattern field filters the file list again.
    connect(m_pattern, &QLineEdit::textChanged, m_files, &FileList::setPattern);
    connect(m_folders, &FolderList::pathChanged, this, [this](const QString& path) {
        m_files->setFolder(path);
        m_drives->showFolder(path);
    });
    connect(m_drives, &DriveList::driveChosen, this, [this](const QString& root) {
        // A drive that cannot be read is ignored: the lists keep what they showed.
        if (!m_folders->setPath(root))
            m_drives->showFolder(m_folders->path());
    });
    // A click, or moving the highlight with the keys, names the file.
    connect(m_files, &QListWidget::itemSelectionChanged, this, [this] {
        // The selection can also become empty, as when the list is refilled; the name in the field
        // then stays.
        const QList<QListWidgetItem*> picked = m_files->selectedItems();
        if (!picked.isEmpty())
            m_fileName->setText(picked.first()->text());
    });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_fileName->setText(item->text());
        accept();
    });
    // The path shown follows whatever goes into it.
    connect(m_folders, &FolderList::pathChanged, this, &FormArchivo::showChosenPath);
    connect(m_fileName, &QLineEdit::textChanged, this, &FormArchivo::showChosenPath);
    connect(m_pattern, &QLineEdit::textChanged, this, &FormArchivo::showChosenPath);
    connect(m_accept, &QPushButton::clicked, this, &FormArchivo::accept);
    connect(m_exit, &QPushButton::clicked, this, &FormArchivo::cancel);

    // If the current folder cannot be opened no pathChanged() comes, the path stays empty and the
    // file list shows nothing.
    m_folders->setPath(QDir::currentPath());
    m_files->setFolder(m_folders->path());
    m_drives->showFolder(m_folders->path());
    showChosenPath();
    setFocusProxy(m_fileName);
}

void FormArchivo::build()
{
    // The widgets get the form or the frame as parent, so Qt deletes them together with it.
    auto* frame = new QGroupBox(texts::kFiles, this);
    frame->setObjectName(QStringLiteral("FrameArchivos"));

    m_pattern = named(new QLineEdit(frame), QStringLiteral("TextTipo"), texts::kPattern,
                      texts::kTipPattern);
    m_pattern->setPlaceholderText(texts::kPatternPlaceholder);
    m_fileName = named(new QLineEdit(frame), QStringLiteral("TextFichero"), texts::kFileName,
                       texts::kTipFileName);
    m_fileName->setPlaceholderText(texts::kFileName);
    m_drives =
        named(new DriveList(frame), QStringLiteral("Drive1"), texts::kDrives, texts::kTipDrives);
    m_folders =
        named(new FolderList(frame), QStringLiteral("Dir1"), texts::kFolders, texts::kTipFolders);
    m_files =
        named(new FileList(frame), QStringLiteral("File1"), texts::kFileList, texts::kTipFileList);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(m_fileName, 0, 0);
    grid->addWidget(m_drives, 0, 1);
    grid->addWidget(m_files, 1, 0);
    grid->addWidget(m_folders, 1, 1);
    grid->addWidget(m_pattern, 2, 0);
    // Beside the pattern, where the grid had room: nothing else moves.
    m_recent = named(new QComboBox(frame), QStringLiteral("CmbRecientes"), texts::kRecent,
                     texts::kTipRecent);
    m_recent->setPlaceholderText(texts::kRecent);
    grid->addWidget(m_recent, 2, 1);
    // activated comes only from a pick by the user, so refilling the list in refreshRecent()
    // starts no operation.
    connect(m_recent, &QComboBox::activated, this, [this](int index) {
        // The path is copied now because the list may be refilled before the queued call runs; the
        // call is dropped if the form is destroyed first.
        const QString path = m_recent->itemData(index).toString();
        // Queued: the accepted operation may close this window under the combo's popup.
        QMetaObject::invokeMethod(this, [this, path] { useRecent(path); }, Qt::QueuedConnection);
    });
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    m_tag =
        named(new QLineEdit(this), QStringLiteral("TextTipoCarga"), texts::kTag, texts::kTipTag);
    // The field only displays the operation; its text comes from setTag().
    m_tag->setEnabled(false);
    m_accept = named(new QPushButton(texts::kAccept, this), QStringLiteral("Command1"),
                     texts::kAccept, texts::kTipAccept);
    m_exit = named(new QPushButton(texts::kExit, this), QStringLiteral("Command2"), texts::kExit,
                   texts::kTipExit);

    auto* pathCaption = new QLabel(texts::kPathCaption, this);
    m_path = new PathLabel(this);
    m_path->setObjectName(QStringLiteral("LabelRuta"));
    m_path->setAccessibleName(texts::kPath);
    pathCaption->setBuddy(m_path);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathCaption);
    pathRow->addWidget(m_path, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_tag, 1);
    bottom->addWidget(m_accept);
    bottom->addWidget(m_exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(pathRow);
    layout->addLayout(bottom);

    // Tab follows the order of work: name, files, pattern, drive, folders, recent files, then the
    // buttons. The disabled tag field is left out.
    setTabOrder(m_fileName, m_files);
    setTabOrder(m_files, m_pattern);
    setTabOrder(m_pattern, m_drives);
    setTabOrder(m_drives, m_folders);
    setTabOrder(m_folders, m_recent);
    setTabOrder(m_recent, m_accept);
    setTabOrder(m_accept, m_exit);
    setFixedSize(kWidth, kHeight);
}

// The subwindow sizes itself from the hint, which must be the fixed size.
QSize FormArchivo::sizeHint() const
{
    return {kWidth, kHeight};
}

QString FormArchivo::tag() const
{
    return m_tag->text();
}
void FormArchivo::setTag(const QString& tag)
{
    // The tag has to be in place first, since refreshRecent() looks up the files by it.
    m_tag->setText(tag);
    refreshRecent();
}
void FormArchivo::refreshRecent()
{
    m_recent->clear();
    for (const QString& path : recentFiles(tag())) {
        // The entry shows only the file name; the whole path is its data, which a pick reads, and
        // its tooltip.
        m_recent->addItem(QFileInfo(path).fileName(), path);
        m_recent->setItemData(m_recent->count() - 1, QDir::toNativeSeparators(path),
                              Qt::ToolTipRole);
    }
    // With no entry selected the combo shows its placeholder instead of the newest file.
    m_recent->setCurrentIndex(-1);
}

bool FormArchivo::useRecent(const QString& path)
{
    const QFileInfo info(path);
    // Only the folder is tested here, not the file. On failure the form's folder and file name
    // stay as they were.
    if (!setFolder(info.absolutePath())) {
        forgetRecentFile(tag(), path);
        refreshRecent();
        return false;
    }
    // Folder and name must both be set before accept(), as a listener may read chosenPath() during
    // the signal.
    setFileName(info.fileName());
    accept();
    return true;
}

QString FormArchivo::pattern() const
{
    return m_pattern->text();
}

void FormArchivo::setPattern(const QString& pattern)
{
    // Setting the text the field already holds raises no change, yet callers expect the
    // list to follow the field.
    if (m_pattern->text() == pattern)
        m_files->setPattern(pattern);
    else
        m_pattern->setText(pattern);
}

QString FormArchivo::fileName() const
{
    return m_fileName->text();
}
void FormArchivo::setFileName(const QString& name)
{
    m_fileName->setText(name);
}
QString FormArchivo::folder() const
{
    return m_folders->path();
}
bool FormArchivo::setFolder(const QString& folder)
{
    return m_folders->setPath(folder);
}

QString FormArchivo::chosenPath() const
{
    QString folder = m_folders->path();
    // At a root the folder already ends with the separator.
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    // With "/home/ana" open, the name "nave" and the pattern "*.spt;*.bmp" give
    // "/home/ana/nave.spt".
    return folder + withPatternExtension(m_fileName->text(), m_pattern->text());
}

void FormArchivo::showChosenPath()
{
    const QString path = chosenPath();
    m_path->setText(path);
    m_path->setToolTip(path);
    m_path->setAccessibleDescription(path);
}

QString withPatternExtension(const QString& name, const QString& pattern)
{
    // Only the first wildcard counts: "*.spt;*.bmp" leaves "*.spt", and a pattern such as "nave*"
    // adds nothing.
    const QString first = pattern.section(QLatin1Char(';'), 0, 0).trimmed();
    if (name.isEmpty() || !first.startsWith(QLatin1String("*.")))
        return name;
    // Dropping the star turns "*.spt" into ".spt". The test below refuses "*.", which leaves a
    // lone dot, and "*.*" or "*.b?p", whose extension is itself a wildcard.
    const QString extension = first.mid(1);
    static const QRegularExpression wildcard(QStringLiteral("[*?\\[]"));
    if (extension.size() < 2 || extension.contains(wildcard))
        return name;
    // Whatever follows the last separator is the name that may hold an extension.
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')),
                                     name.lastIndexOf(QDir::separator()));
    // Without a separator slash is -1 and the search starts at 0. One dot in the name is enough,
    // so "nave.v2" stays unchanged, while "v1.0/nave" still gets the extension because its dot
    // belongs to the folder.
    if (name.indexOf(QLatin1Char('.'), slash + 1) >= 0)
        return name;
    return name + extension;
}

void FormArchivo::accept()
{
    emit acceptRequested();
}

void FormArchivo::cancel()
{
    // Inside a subwindow the frame has to close as well; it closes the form with it, so
    // closeEvent() runs either way.
    if (QMdiSubWindow* sub = childWindowOf(this))
        sub->close();
    else
        close();
}

void FormArchivo::keyPressEvent(QKeyEvent* event)
{
    // Keys arrive here once the focused child has left them unhandled, as the folder list does
    // with Enter on the open folder.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the pattern lists the folder with it: a pattern is no file name to
        // run the operation on. On a focused button Enter presses it, as in a dialog.
        if (focusWidget() == m_pattern)
            m_files->setPattern(m_pattern->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()))
            button->click();
        else
            accept();
        event->accept();
        return;
    case Qt::Key_Escape:
        cancel();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void FormArchivo::closeEvent(QCloseEvent* event)
{
    // Emitted here and not in cancel(), so that closing from the window's frame is reported too.
    emit closed();
    QWidget::closeEvent(event);
}

} // namespace tarvo
