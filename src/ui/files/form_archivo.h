#pragma once
// The file chooser "Archivo": a pattern, a file name, a drive, a folder and a file list.
// It only picks a path; the operation that uses it is run by whoever listens to
// acceptRequested (see ChooserService).

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvo {

class DriveList;
class FileList;
class FolderList;

class FormArchivo : public QWidget
{
    Q_OBJECT
public:
    // Starts with an empty tag, pattern and file name, on the process's current folder.
    explicit FormArchivo(QWidget* parent = nullptr);

    QString tag() const;
    void setTag(const QString& tag);
    QString pattern() const;
    // Also sets the file list's pattern.
    void setPattern(const QString& pattern);
    QString fileName() const;
    void setFileName(const QString& name);

    // The open folder, with no trailing separator except at a root.
    QString folder() const;
    // Fails, and moves nothing, when the folder is missing or unreadable.
    bool setFolder(const QString& folder);

    // The open folder (the one entered, not one only highlighted in the list), the
    // platform's separator and the file name as typed, with the pattern's extension
    // added to a name that has none.
    QString chosenPath() const;

    QSize sizeHint() const override;

    DriveList* driveList() const { return m_drives; }
    FolderList* folderList() const { return m_folders; }
    FileList* fileList() const { return m_files; }
    // The operation's last files, newest first; choosing one accepts it at once.
    QComboBox* recentList() const { return m_recent; }
    // Shows the tag's last files again.
    void refreshRecent();
    // Accepts path as if its folder and name had been picked. False, and the path leaves
    // the list, when its folder is gone.
    bool useRecent(const QString& path);

    // "Aceptar": asks for the operation to run.
    void accept();
    // "Salir": closes the window; nothing runs.
    void cancel();

signals:
    void acceptRequested();
    // The window is closing, by any means.
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void showChosenPath();

    QLineEdit* m_tag = nullptr;
    QLineEdit* m_pattern = nullptr;
    QLineEdit* m_fileName = nullptr;
    DriveList* m_drives = nullptr;
    FolderList* m_folders = nullptr;
    FileList* m_files = nullptr;
    QComboBox* m_recent = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_exit = nullptr;
    QLabel* m_path = nullptr;
};

// name with the extension of pattern's first wildcard ("*.spt" gives ".spt") when it has
// none of its own; an empty name, or a pattern such as "*.*" or "*", adds nothing.
QString withPatternExtension(const QString& name, const QString& pattern);

} // namespace tarvo
