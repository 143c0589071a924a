#pragma once
// The one file chooser of the program and the working folders behind it. The frame owns
// it and registers, per tag, the operation an acceptance runs; windows make requests.

#include "core/files/working_folders.h"
#include "ui/files/form_archivo.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QMdiArea;

namespace tarvo {

class FormArchivo;

class ChooserService : public QObject
{
    Q_OBJECT
public:
    using Operation = std::function<void(const QString& chosenPath)>;

    explicit ChooserService(QMdiArea* area, QObject* parent = nullptr);
    ~ChooserService() override;

    // What accepting tag runs, with the chosen path. False, and nothing kept, for a tag
    // the chooser does not know.
    bool setOperation(const QString& tag, Operation operation);

    // Writes tag and pattern into the chooser (creating it), positions it with Form_path
    // and shows it. A request while it is open replaces the earlier one.
    void request(const QString& tag, const QString& pattern);
    // The same with the pattern of the tag's entry; a tag without one keeps the pattern
    // the chooser holds.
    void request(const QString& tag);

    // Reads "tarvo.cfg" and opens the chooser (creating it, not showing it) on the folder
    // kept for its tag.
    void Form_path();
    // Reads "tarvo.cfg" into the folders held. On failure tells the person and rewrites
    // the file from what is held.
    bool lee_path();
    // Writes the folders held into "tarvo.cfg". The first failure of the run is told.
    bool actualizar_rutas();

    // Acceptance: reads the file afresh, runs the tag's operation, rewrites the file and
    // closes the chooser.
    void accept();

    const WorkingFolders& folders() const { return m_folders; }

    // The chooser, created with its initial values on first touch.
    FormArchivo* chooser();
    // The chooser if it is open, else nullptr.
    FormArchivo* openChooser() const { return m_chooser; }

private:
    void showChooser();
    void forget();
    QWidget* messageParent() const;

    QMdiArea* m_area;
    QPointer<FormArchivo> m_chooser;
    QHash<QString, Operation> m_operations;
    WorkingFolders m_folders;
    bool m_lastWriteFailed = false;
    bool m_writeFailureTold = false;
};

} // namespace tarvo
