/*
 * Runs the file chooser and keeps the working folders in step with the configuration file. A
 * request sets the tag, then Form_path() reads the file and picks the folder by that tag, and then
 * the window is shown. An acceptance reads the file again, runs the operation registered for the
 * tag, writes the folders back and closes the chooser. The chooser may go away during these steps,
 * so it is held in a QPointer.
 */
#include "ui/files/chooser_service.h"

#include "core/files/tarvo_config.h"
#include "ui/files/chooser_tag.h"
#include "ui/files/config_location.h"
#include "ui/files/form_archivo.h"
#include "ui/files/form_archivo_texts.h"
#include "ui/files/recent_files.h"
#include "ui/shell/child_window.h"
#include "ui/shell/message_box.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace tarvo {

namespace texts = form_archivo_texts;

ChooserService::ChooserService(QMdiArea* area, QObject* parent) : QObject(parent), m_area(area) {}

ChooserService::~ChooserService() = default;

bool ChooserService::setOperation(const QString& tag, Operation operation)
{
    if (!findChooserTag(tag))
        return false;
    m_operations.insert(tag, std::move(operation));
    return true;
}

FormArchivo* ChooserService::chooser()
{
    if (m_chooser)
        return m_chooser;
    auto* form = new FormArchivo;
    m_chooser = form;
    connect(form, &FormArchivo::acceptRequested, this, &ChooserService::accept);
    // accept() forgets a form before closing it, and a request may have made a new one by then.
    // The comparison keeps the old form's signal from dropping the new form.
    connect(form, &FormArchivo::closed, this, [this, form] {
        if (m_chooser == form)
            forget();
    });
    QMdiSubWindow* sub = addChildWindow(m_area, form, ChildBorder::FixedTool);
    // Centres the chooser, but never left of or above the area: 800 wide with a chooser of 500
    // gives x = 150, while 400 wide gives -50, held at 0.
    const QSize room = m_area->viewport()->size() - sub->size();
    sub->move(qMax(0, room.width() / 2), qMax(0, room.height() / 2));
    return form;
}

void ChooserService::forget()
{
    m_chooser = nullptr;
}

QWidget* ChooserService::messageParent() const
{
    if (m_chooser)
        return m_chooser;
    return m_area;
}

void ChooserService::request(const QString& tag, const QString& pattern)
{
    FormArchivo* form = chooser();
    form->setTag(tag);
    form->setPattern(pattern);
    // The folder is looked up by the form's tag, so this has to come after setTag().
    Form_path();
    showChooser();
}

void ChooserService::request(const QString& tag)
{
    const ChooserTag* entry = findChooserTag(tag);
    if (entry && entry->pattern) {
        request(tag, QString::fromLatin1(entry->pattern));
        return;
    }
    FormArchivo* form = chooser();
    form->setTag(tag);
    form->setPattern(form->pattern());
    Form_path();
    showChooser();
}

void ChooserService::showChooser()
{
    if (!m_chooser)
        return;
    QMdiSubWindow* sub = childWindowOf(m_chooser);
    if (!sub)
        return;
    sub->show();
    sub->raise();
    m_area->setActiveSubWindow(sub);
    m_chooser->setFocus();
}

void ChooserService::Form_path()
{
    FormArchivo* form = chooser();
    lee_path();
    const ChooserTag* entry = findChooserTag(form->tag());
    // A tag that is unknown or has no folder of its own leaves the chooser in the folder it
    // already shows.
    if (!entry || !entry->folder)
        return;
    const std::string& value = m_folders[*entry->folder];
    // Right after the file is first made every folder is empty: nothing to go to yet.
    if (value.empty())
        return;
    if (!form->setFolder(QString::fromStdString(value))) {
        showMessage(messageParent(), texts::kConfigReset);
        actualizar_rutas();
    }
}

bool ChooserService::lee_path()
{
    // The prefix picks the free function that fills the folders; the plain name would call this
    // method again.
    if (tarvo::lee_path(configFileName(), m_folders))
        return true;
    // Once the file cannot be written, a missing or short file is expected; the person
    // was told already and the run goes on with the folders held.
    if (!m_lastWriteFailed)
        showMessage(messageParent(), texts::kConfigReset);
    actualizar_rutas();
    return false;
}

bool ChooserService::actualizar_rutas()
{
    // The user's configuration folder may not exist yet.
    QDir().mkpath(configFolder());
    const Result<void> result = tarvo::actualizar_rutas(configFileName(), m_folders);
    // This flag follows the latest attempt and clears once a write succeeds, whereas
    // m_writeFailureTold stays set. It is set before the message, so a write tried while the
    // message is up does not tell it again.
    m_lastWriteFailed = !result.ok();
    if (!result.ok() && !m_writeFailureTold) {
        m_writeFailureTold = true;
        showMessage(messageParent(),
                    texts::kConfigNotSaved.arg(QDir::toNativeSeparators(configFilePath()),
                                               QString::fromStdString(result.error)));
    }
    return result.ok();
}

void ChooserService::accept()
{
    // Becomes null if the form is destroyed while a message is up or the operation runs, so it is
    // tested again after each.
    QPointer<FormArchivo> form = m_chooser;
    if (!form)
        return;
    // Without this read, the write at the end would put older folders over those changed in the
    // file since the chooser opened.
    lee_path();
    if (!form)
        return;
    // Tag and path are held as copies, because the form may be gone once the operation returns and
    // the recent files still need both.
    const QString tag = form->tag();
    if (const ChooserTag* entry = findChooserTag(tag)) {
        if (entry->keepsImageFolder)
            m_folders[WorkingFolder::Imagenes] = form->folder().toStdString();
        // A copy: the operation may register operations of its own.
        const Operation operation = m_operations.value(tag);
        if (operation) {
            const QString path = form->chosenPath();
            operation(path);
            // A save that failed left nothing to find again.
            if (QFileInfo(path).isFile())
                addRecentFile(tag, path);
        }
    }
    // Written even when the tag has no operation, as the image folder may have changed above.
    actualizar_rutas();
    if (form) {
        // Forgotten before cancel(), so m_chooser does not point to a form that is closing.
        if (m_chooser == form)
            forget();
        form->cancel();
    }
}

} // namespace tarvo
