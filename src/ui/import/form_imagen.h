#pragma once
// The image cell picker "Imagen": a larger picture, typically a screen shot pasted from
// the clipboard, from which one cell of 8 x 16 pixels is picked. The cell under the
// pointer shows in a small preview; a click saves it as temp.bmp in the import pictures'
// folder and hands it to the import window.

#include "ui/import/import_folder.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QScrollArea;

namespace tarvo {

class PictureBox;

class FormImagen : public QWidget
{
    Q_OBJECT
public:
    explicit FormImagen(QWidget* parent = nullptr);

    static constexpr int kWidth = 640;
    static constexpr int kHeight = 400;

    // Where a click saves the cell.
    void setFolderSource(std::function<ImportFolder()> source)
    {
        m_folderSource = std::move(source);
    }

    PictureBox* view() const { return m_view; }
    PictureBox* cellPreview() const { return m_preview; }

    // "Command1": the clipboard's picture, shown at its own size and unmagnified.
    bool paste();
    // "x2": the view box doubles and shows the picture twice as large.
    void magnify();
    // The pointer at view position at: the position fields and the cell preview follow.
    void pointerAt(QPoint at);
    // A click: the cell at the last pointer position is saved, then handed on.
    void pick();

signals:
    // A click took a cell: the file it was saved to, empty when it could not be saved.
    void cellPicked(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCell(QPoint at);
    ImportFolder folder() const;

    std::function<ImportFolder()> m_folderSource;
    QImage m_picture; // unmagnified; null until a paste
    std::optional<QPoint> m_pointer;
    bool m_pressed = false;

    QScrollArea* m_viewArea = nullptr;
    PictureBox* m_view = nullptr;
    PictureBox* m_preview = nullptr;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QLineEdit* m_scale = nullptr;
};

} // namespace tarvo
