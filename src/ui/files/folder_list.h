#pragma once
// The chooser's folder list: the open folder with the folders above it and the folders
// inside it. A double click, or Enter, opens the highlighted folder.

#include <QTreeWidget>

namespace tarvo {

class FolderList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // The open folder with the platform's separators, with no trailing separator except
    // at the root of a drive.
    QString path() const;
    // Opens folder, relative ones taken from the process's current folder. Fails, and
    // changes nothing, when the folder is missing or cannot be read.
    bool setPath(const QString& folder);
    // Lists the open folder again.
    void refresh();

    // The item of a folder shown in the list, or nullptr.
    QTreeWidgetItem* itemOf(const QString& folder) const;

signals:
    void pathChanged(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    void openItem(QTreeWidgetItem* item);

    QString m_path; // with '/' separators
};

} // namespace tarvo
