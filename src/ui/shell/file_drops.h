#pragma once
// Files dropped on a window: a drag of one local file whose name ends in one of the
// window's endings is taken, anything else shows no drop. What the drop opens runs once
// the drop is over, so a question it asks never opens inside the drag.

#include <QString>
#include <QStringList>
#include <functional>

class QMimeData;
class QWidget;

namespace tarvo {

// The one local file data carries when its name ends in one of endings ("spt", any
// case); empty otherwise.
QString droppedFile(const QMimeData* data, const QStringList& endings);

// window takes drops of such a file and opens each with open(path).
void acceptFileDrops(QWidget* window, QStringList endings, std::function<void(const QString&)> open);

} // namespace tarvo
