#pragma once
// Blocks and sub-blocks in true pixels for the map windows: the pictures the Tiled export
// and tarvo-convert png draw, as images a cell or a slot shows at their own size.

#include "core/blocks/map_folder_paths.h"
#include "core/mapper/true_blocks.h"

#include <QImage>
#include <QSize>
#include <optional>
#include <unordered_map>

namespace tarvo {

// Sub-block n of the assembler folder, or nothing without a file that draws.
std::optional<TruePicture> readTrueSubBlock(const MapFolderPaths& folders, int n,
                                            const PenColours& pens);

// kNoPixel becomes see-through, so what lies beneath shows as in the PNG pictures.
QImage trueImage(const TruePicture& picture);

// The pens 0..15 in true pixels (the sprite editor's current pens).
template <class PenSource> PenColours penColoursOf(const PenSource& pens)
{
    PenColours colours{};
    for (int p = 0; p < 16; ++p)
        colours[std::size_t(p)] = pens.colour(p);
    return colours;
}

class TrueBlockImages
{
public:
    // Every block of the assembler folder, read when first asked after a clear().
    void setSource(const MapFolderPaths& folders, const PenColours& pens);
    // The blocks or the pens changed: read afresh when next asked.
    void clear();

    // Block n, or nullptr without a drawable block file; valid until clear().
    const QImage* block(int n);
    // The largest block: the tile a screen is drawn in; empty without a block.
    QSize tileSize();

private:
    const TrueBlockSet& blocks();

    MapFolderPaths m_folders;
    PenColours m_pens{};
    std::optional<TrueBlockSet> m_blocks;
    std::unordered_map<int, QImage> m_images;
};

} // namespace tarvo
