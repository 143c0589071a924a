#pragma once
// The sprite editor: the 70 x 40 grid, the pens, the size and mode controls, the tool
// buttons and the preview. It exists for the whole run; closing it ends the program.

#include "ui/shell/tool_icons.h"

#include <QHash>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;

namespace tarvo {

class CellGrid;
class ClickableLabel;
class PictureBox;
class Workspace;

class FormTarvo : public QWidget
{
    Q_OBJECT
public:
    explicit FormTarvo(Workspace* workspace, QWidget* parent = nullptr);

    // The load sequence: mode 0, the name into the grid frame's caption, the whole grid.
    void load();

    CellGrid* grid() const { return m_grid; }
    PictureBox* preview() const { return m_preview; }
    // Draws the sprite into the preview with CPC pixel proportions.
    void drawPreview();

    // Rebuilds the assembler listing for the current mode, mask option and syntax.
    void rebuildListing();
    QString listing() const;
    // Writes the listing, rebuilt, to path through the atomic writer; a failure is told
    // and leaves the file that was there.
    void saveListing(const QString& path);
    // The chooser's pattern for the listing: the chosen syntax's file ending first, so a
    // name typed without one gets it.
    QString listingPattern() const;

    QString bankPath() const;
    void setBankPath(const QString& path);

    // The grid, the zoom's cells and the preview shown this many times larger; the window
    // grows to hold them, everything right of the grid and below the preview moved along.
    void setGridScale(int scale);
    int gridScale() const { return m_scale; }

    // The grid frame's geometry for the current layout.
    static constexpr int kGridFrameTop = 80;
    static constexpr int kGridFrameHeightMode0 = 183;
    static constexpr int kGridFrameHeightMode1 = 345;

signals:
    void aboutRequested();
    void zoomRequested(int column, int row);
    void importRequested();
    void asicRequested();
    // A file operation through the chooser: the operation tag.
    void fileRequested(const QString& tag);
    // A sprite file dropped on the window, to be loaded as the chooser's load does.
    void spriteDropped(const QString& path);
    void bankRequested();
    // Closing the window, by any means, once it may close.
    void closed();
    // Ctrl and the wheel over the grid, in notches.
    void scaleStepped(int steps);
    // The window's fixed size changed with the scale or the layout.
    void resized();

public:
    // Asked before the window closes; false keeps it open.
    void setCloseGuard(std::function<bool()> mayClose) { m_mayClose = std::move(mayClose); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildTools();
    void buildColours();
    void buildSize();
    void buildPreview();
    void buildFiles();
    QToolButton* addTool(const QString& name, ToolIcon icon, const QString& tip, QWidget* parent,
                         QPoint at);

    void onCellPressed(int cell, Qt::MouseButtons buttons);
    void onCellDragged(int cell, Qt::MouseButtons buttons);

    void setTabOrderOfControls();
    void refreshTool();
    void refreshSize();
    void refreshMode();
    // Places everything for the current layout and scale.
    void relayout();
    QRect listingPlace() const;
    void refreshPens();
    void refreshColours();
    void refreshName();
    // The mode's caption, marked while the sprite holds unsaved work.
    void refreshTitle();
    // The note beside the listing of the cells mode 1 writes as pen 0, when it has some.
    void refreshMode1Warning();

    Workspace* m_workspace;
    CellGrid* m_grid = nullptr;
    QButtonGroup* m_tools = nullptr;
    QGroupBox* m_gridFrame = nullptr;
    std::array<ClickableLabel*, 17> m_pens{};
    std::array<ClickableLabel*, 17> m_penNumbers{};
    ClickableLabel* m_left = nullptr;
    ClickableLabel* m_right = nullptr;
    QCheckBox* m_mask = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QScrollBar* m_heightScroll = nullptr;
    QScrollBar* m_widthScroll = nullptr;
    QLineEdit* m_name = nullptr;
    std::array<QRadioButton*, 2> m_modes{};
    PictureBox* m_preview = nullptr;
    // The syntax of the listing; the window lives for the whole run, and so does the choice.
    QComboBox* m_syntax = nullptr;
    QPlainTextEdit* m_listing = nullptr;
    QLabel* m_mode1Warning = nullptr;
    std::string m_listingBytes;
    QString m_listingText;
    QLineEdit* m_bankPath = nullptr;
    std::function<bool()> m_mayClose;
    int m_scale = 1;
    // Where each control of the window stands at the scale of 1.
    QHash<QWidget*, QRect> m_placeAtOne;
    QGroupBox* m_previewFrame = nullptr;
    QPushButton* m_previewButton = nullptr;
    bool m_previewDrawn = false;
};

} // namespace tarvo
