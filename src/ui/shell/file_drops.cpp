#include "ui/shell/file_drops.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace tarvo {

namespace {

class FileDrops : public QObject
{
public:
    FileDrops(QWidget* window, QStringList endings, std::function<void(const QString&)> open)
        : QObject(window), m_endings(std::move(endings)), m_open(std::move(open))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (droppedFile(drag->mimeData(), m_endings).isEmpty())
                drag->ignore();
            else
                drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = droppedFile(drop->mimeData(), m_endings);
            if (path.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            QTimer::singleShot(0, this, [this, path] { m_open(path); });
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    QStringList m_endings;
    std::function<void(const QString&)> m_open;
};

} // namespace

QString droppedFile(const QMimeData* data, const QStringList& endings)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    const QFileInfo info(path);
    if (!info.isFile() || !endings.contains(info.suffix(), Qt::CaseInsensitive))
        return {};
    return path;
}

void acceptFileDrops(QWidget* window, QStringList endings, std::function<void(const QString&)> open)
{
    window->setAcceptDrops(true);
    window->installEventFilter(new FileDrops(window, std::move(endings), std::move(open)));
}

} // namespace tarvo
