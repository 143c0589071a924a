/*
 * Lists the plain files of one folder, sorted by name, through a set of wildcards. Changing the
 * folder or the pattern reads the disk again at once, which replaces the items and so ends any
 * pointer got from itemNamed().
 */
#include "ui/files/file_list.h"

#include <QDir>

namespace tarvo {

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void FileList::setFolder(const QString& folder)
{
    m_folder = folder;
    refresh();
}

void FileList::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    refresh();
}

void FileList::refresh()
{
    clear();
    // QDir takes an empty path as the current folder, so without this test an unset folder would
    // list files.
    if (m_folder.isEmpty())
        return;
    QStringList filters;
    // "*.bmp; ;*.gif" gives the two filters "*.bmp" and "*.gif".
    for (const QString& part : m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            filters << part.trimmed();
    // Files of other systems often carry upper-case extensions: match without case.
    const QDir dir(m_folder);
    addItems(dir.entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

QStringList FileList::names() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << item(i)->text();
    return list;
}

QListWidgetItem* FileList::itemNamed(const QString& name) const
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->text() == name)
            return item(i);
    return nullptr;
}

} // namespace tarvo
