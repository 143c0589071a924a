#pragma once
// The chooser's file list: the files of one folder that match a pattern.

#include <QListWidget>

namespace tarvo {

class FileList : public QListWidget
{
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    QString folder() const { return m_folder; }
    void setFolder(const QString& folder);
    QString pattern() const { return m_pattern; }
    // One or more wildcards separated by ';' ("*.bmp;*.gif"); empty lists every file.
    void setPattern(const QString& pattern);
    // Lists the folder again.
    void refresh();

    // The names listed, without folder.
    QStringList names() const;
    QListWidgetItem* itemNamed(const QString& name) const;

private:
    QString m_folder;
    QString m_pattern;
};

} // namespace tarvo
