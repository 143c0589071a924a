#pragma once
// The block editor "Bloques": a strip of seven sub-block slots that sprites are stored
// into, four quarters composed into a block that is transferred under a number, and the
// two collected files. Sprites load into the sprite editor through the Workspace; the
// folders and the mapper's block list go through the MapWorkspace. The window is made
// once and then only shown and hidden, so what it holds lasts the whole run.

#include "core/blocks/block_record.h"
#include "core/blocks/map_result.h"
#include "core/blocks/sub_block_strip.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QScrollBar;

namespace tarvo {

class MapPicture;
class MapWorkspace;
class Workspace;


class FormBloques : public QWidget
{
    Q_OBJECT
public:
    FormBloques(Workspace* workspace, MapWorkspace* maps, QWidget* parent = nullptr);

    // Where the window stands in the frame's client area, and its size.
    static constexpr int kLeft = 620;
    static constexpr int kTop = 24;
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 347;
    static constexpr int kSlots = SubBlockStrip::kSlots;

    // The window's load: reads the two folders and fills the strip. Silent.
    void load();

    // What the sprite editor's preview shows, drawn afresh for the sprite just loaded.
    void setPreviewSource(std::function<QImage()> source) { m_previewSource = std::move(source); }

    // Renumbers the slots from the strip's first number and reloads their pictures.
    void refresca_subbloques();
    // The chooser's operation: loads the sprite file into the sprite editor as one undo
    // step, then takes the preview's top left as the thumbnail of the next sub-block. A
    // bad file is told and changes nothing, the thumbnail included.
    void CargaSpriteSub(const QString& path);

    // The slots' and quarters' actions, as clicks and double clicks run them.
    void selectSlot(int k);
    // Stores the sprite as the sub-block of slot k: the thumbnail as its picture, the
    // sprite editor's grid as its data. A number outside 0..255 or a failed write is told
    // and writes nothing; the slot then shows what it showed.
    bool storeSubBlock(int k);
    void fillQuarter(int q);
    // Transfers the block under the typed number: refused with a message when the number
    // or a quarter cannot be stored, asked, then both files written or neither. The
    // mapper's block pictures are refreshed every time but on No.
    bool transfer();
    // The two collections in the syntax chosen beside them, named as tarvo-convert
    // collect-blocks names them. Sources that could not be read are told afterwards.
    bool collectSubBlocks();
    bool collectBlocks();

    const SubBlockStrip& strip() const { return m_strip; }
    const BlockRecord& block() const { return m_block; }
    MapPicture* slot(int k) const { return m_slots.at(std::size_t(k)); }
    MapPicture* quarter(int q) const { return m_quarters.at(std::size_t(q)); }
    MapPicture* blockPicture() const { return m_blockPicture; }
    MapPicture* currentSprite() const { return m_current; }
    QComboBox* syntaxList() const { return m_syntax; }
    QCheckBox* truePixelsBox() const { return m_truePixels; }
    // "Píxeles reales": the slots, the quarters and the block drawn from the sub-blocks'
    // data in the sprite's pens, over the pictures, which stay what is saved.
    void showTruePixels();

signals:
    // A file operation through the chooser: the operation tag.
    void fileRequested(const QString& tag);

private:
    void buildStrip();
    void buildComposition();
    void buildCommands();
    void setTabOrderOfControls();
    void setFirst(int first);
    void loadSlot(int k);
    void recomposeBlock();
    void showFolders();
    void report(const MapResult& result);

    Workspace* m_workspace;
    MapWorkspace* m_maps;
    std::function<QImage()> m_previewSource;
    SubBlockStrip m_strip;
    BlockRecord m_block;

    QScrollBar* m_firstScroll = nullptr;
    QLineEdit* m_firstText = nullptr;
    QLineEdit* m_selection = nullptr;
    std::array<MapPicture*, kSlots> m_slots{};
    std::array<QLineEdit*, kSlots> m_slotNumbers{};
    // Whether a slot shows a picture read from a file, which a quarter takes.
    std::array<bool, kSlots> m_slotShown{};
    MapPicture* m_current = nullptr;

    std::array<MapPicture*, kQuarterCount> m_quarters{};
    std::array<QLineEdit*, kQuarterCount> m_quarterNumbers{};
    // Each quarter's picture at the size its slot had; null until filled from a picture.
    std::array<QImage, kQuarterCount> m_quarterPictures{};
    MapPicture* m_blockPicture = nullptr;
    QLineEdit* m_blockNumber = nullptr;
    QScrollBar* m_blockScroll = nullptr;
    // The collections' syntax; the window lives for the whole run, and so does the choice.
    QComboBox* m_syntax = nullptr;
    QCheckBox* m_truePixels = nullptr;
};

} // namespace tarvo
