#pragma once
// The ASIC sprite editor: one 16 x 16 CPC Plus hardware sprite, painted with 16 pens of
// 12-bit colour, shown as "db" lines and palette words, saved to and loaded from its own
// two files. It shares nothing with the sprite editor. The sprite, its pens and its
// history are an AsicDocument's, which outlives the window.

#include "core/asic/asic_editor_model.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollBar;
class QTabWidget;

namespace tarvo {

class AsicDocument;
class CellGrid;
class ClickableLabel;
class LevelScrollBar;

class FormAsic : public QWidget
{
    Q_OBJECT
public:
    // Shows document, which must outlive the window.
    explicit FormAsic(AsicDocument* document, QWidget* parent = nullptr);
    // A window on a document of its own, whose two offered files live in fileFolder.
    explicit FormAsic(const QString& fileFolder, QWidget* parent = nullptr);

    AsicDocument* document() const { return m_document; }
    const AsicEditorModel& model() const;
    CellGrid* grid() const { return m_grid; }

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

    void showPen(int pen);
    void showCurrentPens();
    void showLevel(int channel);
    void showPreview();
    void showListing();
    void showTitle();

    AsicDocument* m_document;
    std::array<ClickableLabel*, AsicEditorModel::kPenCount> m_pens{};
    std::array<std::array<QLabel*, 3>, AsicEditorModel::kPenCount> m_penLevels{};
    std::array<QLineEdit*, 3> m_levels{};
    std::array<LevelScrollBar*, 3> m_levelScrolls{};
    int m_levelGesture = 0;
    QLabel* m_preview = nullptr;
    QLabel* m_front = nullptr;
    QLabel* m_back = nullptr;
    CellGrid* m_grid = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPlainTextEdit* m_listing = nullptr;
    QLineEdit* m_spritePath = nullptr;
    QLineEdit* m_palettePath = nullptr;
};

} // namespace tarvo
