#pragma once
// The ASIC sprite editor: one 16 x 16 CPC Plus hardware sprite, painted with 16 pens of
// 12-bit colour, shown as "db" lines and palette words, saved to and loaded from its own
// two files. It shares nothing with the sprite editor.

#include "core/asic/asic_editor_model.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollBar;
class QTabWidget;

namespace tarvo {

class CellGrid;
class ClickableLabel;
struct AsicFileResult;

class FormAsic : public QWidget
{
    Q_OBJECT
public:
    // fileFolder: where the two files it offers live; made on the first save there.
    explicit FormAsic(const QString& fileFolder, QWidget* parent = nullptr);

    const AsicEditorModel& model() const { return m_model; }
    CellGrid* grid() const { return m_grid; }

    // For the image import: pixel n takes a pen number text and a colour.
    void setPixel(int n, const QString& pen, Colour colour);

    static constexpr int kWidth = 720;
    static constexpr int kHeight = 470;

protected:
    // A pen swatch with the focus shows a thicker frame in the highlight colour.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPens();
    void buildColourEditor();
    void buildTabs();

    void onLevelChanged(int channel);
    void onPenPressed(int pen, Qt::MouseButton button);
    void onPenDoubleClicked(int pen);
    void onPixel(int pixel, Qt::MouseButtons buttons);

    void saveSprite();
    void loadSprite();
    void savePalette();
    void loadPalette();
    void report(const AsicFileResult& result, const QString& path, bool palette);
    // The offered folder may not exist yet on a fresh installation; any other folder is
    // the user's to make.
    void makeOfferedFolder(const QString& path) const;

    void showPen(int pen);
    void showCurrentPens();
    void showPreview();
    void showListing();

    AsicEditorModel m_model;
    std::array<ClickableLabel*, AsicEditorModel::kPenCount> m_pens{};
    std::array<std::array<QLabel*, 3>, AsicEditorModel::kPenCount> m_penLevels{};
    std::array<QLineEdit*, 3> m_levels{};
    std::array<QScrollBar*, 3> m_levelScrolls{};
    QLabel* m_preview = nullptr;
    QLabel* m_front = nullptr;
    QLabel* m_back = nullptr;
    CellGrid* m_grid = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPlainTextEdit* m_listing = nullptr;
    QLineEdit* m_spritePath = nullptr;
    QLineEdit* m_palettePath = nullptr;
    QString m_fileFolder;
};

} // namespace tarvo
