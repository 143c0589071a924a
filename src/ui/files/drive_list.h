#pragma once
// The chooser's drive list: the mounted volumes, the root first, then the user's home,
// then the other mount points.

#include <QComboBox>
#include <QStringList>

namespace tarvo {

class DriveList : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // The folders the list offers, in its order, with '/' separators.
    static QStringList volumes();

    // Re-reads the volumes.
    void refresh();
    // Shows the entry that holds folder, without moving any list.
    void showFolder(const QString& folder);
    // The folder of the entry shown.
    QString drive() const;

signals:
    // The person picked an entry; the folder list should follow it.
    void driveChosen(const QString& root);
};

} // namespace tarvo
