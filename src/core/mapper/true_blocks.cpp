#include "core/mapper/true_blocks.h"

#include "core/encoding/cpc_bytes.h"
#include "core/export/data_line.h"
#include "core/sprite/pen_table.h"

#include <algorithm>

namespace tarvo {

PenColours startingPenColours()
{
    const PenTable pens;
    PenColours colours{};
    for (int p = 0; p < 16; ++p)
        colours[std::size_t(p)] = pens.colour(p);
    return colours;
}

PenColours penColoursOfInks(const std::array<int, 16>& inks)
{
    PenColours colours{};
    for (std::size_t p = 0; p < inks.size(); ++p)
        colours[p] = firmwareColour(inks[p]).value_or(kFirmwareColours[0]);
    return colours;
}

Result<TruePicture> subBlockPicture(std::string_view fileBytes, const PenColours& pens)
{
    const SubBlockReads reads = subBlockReads(fileBytes);
    std::array<std::vector<int>, kLinesPerSubBlock> rows;
    std::size_t widest = 0;
    for (std::size_t r = 0; r < reads.size(); ++r) {
        const Result<DataLineRead> line = readDataLine(reads[r]);
        if (!line.ok())
            return Result<TruePicture>::failure("line " + std::to_string(r + 1) + ": " +
                                                line.error);
        rows[r] = line.value->values;
        widest = std::max(widest, rows[r].size());
    }
    TruePicture picture;
    picture.width = int(widest) * 2 * kTruePixelWidth;
    picture.height = widest ? kLinesPerSubBlock : 0;
    picture.pixels.assign(std::size_t(picture.width) * std::size_t(picture.height), kNoPixel);
    for (int r = 0; r < picture.height; ++r)
        for (std::size_t b = 0; b < rows[std::size_t(r)].size(); ++b) {
            const auto pixels = decodeMode0(std::uint8_t(rows[std::size_t(r)][b]));
            for (int half = 0; half < 2; ++half) {
                const int x = (int(b) * 2 + half) * kTruePixelWidth;
                for (int dx = 0; dx < kTruePixelWidth; ++dx)
                    picture.pixels[std::size_t(r) * std::size_t(picture.width) +
                                   std::size_t(x + dx)] = pens[std::size_t(pixels[std::size_t(half)])];
            }
        }
    return Result<TruePicture>::success(std::move(picture));
}

TruePicture composeBlock(const std::array<const TruePicture*, 4>& quarters)
{
    const auto width = [&](int q) { return quarters[std::size_t(q)] ? quarters[std::size_t(q)]->width : 0; };
    const auto height = [&](int q) { return quarters[std::size_t(q)] ? quarters[std::size_t(q)]->height : 0; };
    const int left = std::max(width(kTopLeft), width(kBottomLeft));
    const int top = std::max(height(kTopLeft), height(kTopRight));
    TruePicture block;
    block.width = left + std::max(width(kTopRight), width(kBottomRight));
    block.height = top + std::max(height(kBottomLeft), height(kBottomRight));
    block.pixels.assign(std::size_t(block.width) * std::size_t(block.height), kNoPixel);
    const std::array<std::pair<int, int>, 4> places = {
        std::pair{0, 0}, std::pair{left, 0}, std::pair{0, top}, std::pair{left, top}};
    for (int q = 0; q < kQuarterCount; ++q) {
        const TruePicture* quarter = quarters[std::size_t(q)];
        if (!quarter)
            continue;
        const auto [x0, y0] = places[std::size_t(q)];
        for (int y = 0; y < quarter->height; ++y)
            std::copy_n(quarter->pixels.begin() + std::ptrdiff_t(y) * quarter->width,
                        quarter->width,
                        block.pixels.begin() +
                            std::ptrdiff_t(y0 + y) * block.width + x0);
    }
    return block;
}

TrueBlockSet readTrueBlocks(const MapFolderPaths& folders, const PenColours& pens)
{
    TrueBlockSet set;
    SkippedSources skipped;
    set = readTrueBlocks(blockFilesIn(folders, &skipped), subBlockFilesIn(folders, &skipped),
                         pens, &folders);
    set.skipped.insert(set.skipped.end(), skipped.begin(), skipped.end());
    return set;
}

TrueBlockSet readTrueBlocks(const SourceFiles& blockFiles, const SourceFiles& subBlockFiles,
                            const PenColours& pens, const MapFolderPaths* namesFrom)
{
    const auto name = [namesFrom](std::string (*file)(int), int n) {
        return namesFrom ? namesFrom->file(MapFolder::Assembler, file(n)) : file(n);
    };
    TrueBlockSet set;
    // A sub-block serves many blocks: each is read and decoded once.
    std::array<std::optional<std::optional<TruePicture>>, kMapNumberCount> subBlocks;
    const auto subBlock = [&](int n) -> const TruePicture* {
        auto& slot = subBlocks[std::size_t(n)];
        if (!slot) {
            slot.emplace();
            if (const std::optional<std::string> bytes = subBlockFiles(n)) {
                Result<TruePicture> picture = subBlockPicture(*bytes, pens);
                if (picture.ok())
                    *slot = std::move(picture.value);
                else
                    set.warnings.push_back(name(subBlockDataName, n) + ": " + picture.error);
            }
        }
        return *slot ? &**slot : nullptr;
    };
    for (int n = 0; n < kMapNumberCount; ++n) {
        const std::optional<std::string> bytes = blockFiles(n);
        if (!bytes)
            continue;
        const std::string file = name(blockDataName, n);
        const std::string_view firstLine(bytes->data(), bytes->find_first_of("\r\n") == std::string::npos
                                                            ? bytes->size()
                                                            : bytes->find_first_of("\r\n"));
        const Result<DataLineRead> line = readDataLine(firstLine);
        if (!line.ok() || line.value->values.size() != kBlockLineOrder.size()) {
            set.warnings.push_back(file + ": " +
                                   (line.ok() ? "holds " + std::to_string(line.value->values.size()) +
                                                    " sub-block numbers, not 4"
                                              : line.error));
            continue;
        }
        std::array<const TruePicture*, 4> quarters{};
        std::vector<std::string> missing;
        for (std::size_t i = 0; i < kBlockLineOrder.size(); ++i) {
            const int sub = line.value->values[i];
            const TruePicture* picture = subBlock(sub);
            if (!picture || picture->width == 0)
                missing.push_back(name(subBlockDataName, sub));
            quarters[std::size_t(kBlockLineOrder[i])] = picture;
        }
        if (!missing.empty()) {
            std::string names;
            for (const std::string& m : missing)
                if (names.find(m) == std::string::npos)
                    names += (names.empty() ? "" : ", ") + m;
            set.warnings.push_back(file + ": drawn without the sub-blocks " + names +
                                   " (missing or empty)");
        }
        TruePicture block = composeBlock(quarters);
        set.tileWidth = std::max(set.tileWidth, block.width);
        set.tileHeight = std::max(set.tileHeight, block.height);
        set.blocks[std::size_t(n)] = std::move(block);
    }
    return set;
}

void drawTrueCells(TruePicture& into, int left, int top, const std::vector<int>& cells, int width,
                   const TrueBlockSet& blocks)
{
    if (width <= 0)
        return;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const TruePicture* block = blocks.block(cells[k]);
        if (!block)
            continue;
        const int x0 = left + int(k % std::size_t(width)) * blocks.tileWidth;
        const int y0 = top + int(k / std::size_t(width)) * blocks.tileHeight;
        for (int y = 0; y < block->height; ++y) {
            const int py = y0 + y;
            if (py < 0 || py >= into.height)
                continue;
            for (int x = 0; x < block->width; ++x) {
                const int px = x0 + x;
                if (px >= 0 && px < into.width)
                    into.pixels[std::size_t(py) * std::size_t(into.width) + std::size_t(px)] =
                        block->at(x, y);
            }
        }
    }
}

} // namespace tarvo
