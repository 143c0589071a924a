#pragma once
// The sources of a whole map's blocks for the collection benchmarks.

#include "core/blocks/block_record.h"
#include "core/blocks/map_names.h"
#include "core/blocks/sub_block.h"

#include <filesystem>
#include <fstream>

namespace tarvo::bench {

// Writes sub-blocks and blocks 0 to 255 into folder: every sub-block an 8 x 16 sprite of
// its own pens, block n made of sub-blocks n to n + 3.
inline void writeBlockSources(const std::filesystem::path& folder)
{
    EditorModel m;
    m.start();
    m.sprite.size().setWidthText("8");
    m.sprite.size().setHeightText("16");
    for (int n = 0; n < kMapNumberCount; ++n) {
        for (int i = 0; i < kGridCells; ++i)
            m.sprite.setCell(i, m.pens.colour((i * 7 + n) % PenTable::kCount));
        std::ofstream(folder / subBlockDataName(n), std::ios::binary)
            << *GeneraHex_Mapeado(m).value;
        BlockRecord b;
        b.quarters = {n, (n + 1) % 256, (n + 2) % 256, (n + 3) % 256};
        std::ofstream(folder / blockDataName(n), std::ios::binary) << *blockFileText(n, b).value;
    }
}

} // namespace tarvo::bench
