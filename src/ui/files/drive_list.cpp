/*
 * Fills a combo box with the root, the home folder and the mounted folders, and keeps a cleaned
 * '/' path as each entry's data beside its native text. Only a pick by the user emits
 * driveChosen(); showFolder() moves the selection silently, which stops the drive and folder lists
 * from driving each other in a loop.
 */
#include "ui/files/drive_list.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace tarvo {

namespace {
QString clean(const QString& path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

// Whether folder is root or lies inside it.
bool holds(const QString& root, const QString& folder)
{
    if (root == folder)
        return true;
    // The added '/' keeps "/home/ana" from holding "/home/anabel"; the root "/" already ends in
    // one and stays as it is.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return folder.startsWith(prefix, Qt::CaseInsensitive);
}
} // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    // A long mount point must not widen the window.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    refresh();
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit driveChosen(itemData(index).toString()); });
}

QStringList DriveList::volumes()
{
    QStringList list{clean(QStorageInfo::root().rootPath()), clean(QDir::homePath())};
    QStringList others;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = clean(volume.rootPath());
        // Some containers mount single files (hosts, resolv.conf); only folders are drives.
        if (!volume.isValid() || !volume.isReady() || !QFileInfo(root).isDir())
            continue;
        if (!list.contains(root) && !others.contains(root))
            others << root;
    }
    std::sort(others.begin(), others.end());
    list.removeDuplicates();
    return list + others;
}

void DriveList::refresh()
{
    // clear() loses the selection, so the drive shown is read first and looked up again in the new
    // list.
    const QString shown = drive();
    const QSignalBlocker quiet(this);
    clear();
    for (const QString& root : volumes())
        addItem(QDir::toNativeSeparators(root), root);
    if (!shown.isEmpty())
        showFolder(shown);
}

void DriveList::showFolder(const QString& folder)
{
    const QString target = clean(folder);
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        // The longest matching root wins: with "/" and "/home/ana" listed, "/home/ana/cpc" selects
        // "/home/ana", while "/usr" falls back to "/".
        if (holds(root, target) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best >= 0) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(best);
    }
}

QString DriveList::drive() const
{
    return currentData().toString();
}

} // namespace tarvo
