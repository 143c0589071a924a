/*
 * Shows the open folder as a tree: its ancestors as one nested chain, then its subfolders as
 * children of the last link. setPath() is the way in for callers, double clicks and Enter alike;
 * it checks the folder, rebuilds the tree and then emits pathChanged(). Each rebuild deletes the
 * old items, so item pointers do not outlive a change of folder.
 */
#include "ui/files/folder_list.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

namespace tarvo {

namespace {
constexpr int kPathRole = Qt::UserRole;

QString normalised(const QString& folder)
{
    // Gives each folder one spelling, absolute and with '/', so that paths can be compared as
    // plain text here and in itemOf().
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(folder)).absoluteFilePath());
}

bool readableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && QDir(folder).isReadable();
}
} // namespace

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(12);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openItem(item); });
}

QString FolderList::path() const
{
    return QDir::toNativeSeparators(m_path);
}

bool FolderList::setPath(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString target = normalised(folder);
    if (!readableFolder(target))
        return false;
    // Opening the folder already open succeeds without a rebuild or a signal.
    if (target == m_path)
        return true;
    // The path is stored before refresh(), which reads it, and the signal comes last, so listeners
    // find the tree already up to date.
    m_path = target;
    refresh();
    emit pathChanged(path());
    return true;
}

void FolderList::refresh()
{
    clear();
    if (m_path.isEmpty())
        return;
    QStringList chain;
    // Walks upwards and prepends: "/home/ana" yields "/", "/home", "/home/ana". It ends at the
    // root, or earlier if a parent cannot be entered.
    for (QDir d(m_path);;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto makeItem = [](const QString& folder, const QIcon& icon) {
        auto* item = new QTreeWidgetItem;
        const QString name =
            QDir(folder).isRoot() ? QDir::toNativeSeparators(folder) : QFileInfo(folder).fileName();
        item->setText(0, name);
        item->setIcon(0, icon);
        // The full path travels with the item, since the visible text is only the last part of it.
        item->setData(0, kPathRole, folder);
        item->setToolTip(0, QDir::toNativeSeparators(folder));
        return item;
    };
    QTreeWidgetItem* parent = nullptr;
    for (const QString& folder : chain) {
        QTreeWidgetItem* item = makeItem(folder, open);
        if (parent)
            parent->addChild(item);
        else
            addTopLevelItem(item);
        parent = item;
    }
    // The chain holds at least the open folder itself, so current is not null here.
    QTreeWidgetItem* current = parent;
    const QDir here(m_path);
    for (const QString& name :
         here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        current->addChild(makeItem(here.filePath(name), closed));
    // The user cannot unfold branches, so the tree has to be opened in code or the inner levels
    // would stay hidden.
    expandAll();
    setCurrentItem(current);
    scrollToItem(current);
}

// Branches never fold, so no arrows that invite a click doing nothing.
void FolderList::drawBranches(QPainter*, const QRect&, const QModelIndex&) const {}

QTreeWidgetItem* FolderList::itemOf(const QString& folder) const
{
    const QString target = normalised(folder);
    // The iterator accepts only a non-const tree; nothing is changed through it.
    for (QTreeWidgetItemIterator it(const_cast<FolderList*>(this)); *it; ++it)
        if ((*it)->data(0, kPathRole).toString() == target)
            return *it;
    return nullptr;
}

void FolderList::openItem(QTreeWidgetItem* item)
{
    // A successful setPath() deletes item along with the old tree, so item must not be used after
    // the call.
    if (!item)
        return;
    // A folder that went away since the list was made: list what is there now.
    if (!setPath(item->data(0, kPathRole).toString()))
        refresh();
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QTreeWidgetItem* item = currentItem();
    // Enter on another folder goes into it; on the open folder it is left to the window,
    // which accepts.
    if (enter && item && item->data(0, kPathRole).toString() != m_path) {
        openItem(item);
        event->accept();
        return;
    }
    if (enter) {
        // An ignored key event goes on to the parent widget.
        event->ignore();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace tarvo
