/*
 * Checks a block of four sub-blocks, turns it into its data line and stores that line together
 * with its picture. checkBlock is the gate for both the text and the save, so a block with an
 * empty quarter or a number out of range gets neither. Saving goes from the check to the text,
 * then the folders, and last the pair of files.
 */
#include "core/blocks/block_record.h"

#include "core/blocks/map_names.h"
#include "core/files/file_pair_writer.h"

namespace tarvo {

std::string_view quarterName(int quarter)
{
    switch (quarter) {
    case kTopLeft:
        return "arriba a la izquierda";
    case kTopRight:
        return "arriba a la derecha";
    case kBottomLeft:
        return "abajo a la izquierda";
    case kBottomRight:
        return "abajo a la derecha";
    default:
        return "";
    }
}

MapResult checkBlock(int number, const BlockRecord& block)
{
    MapResult r;
    if (!isCollectedNumber(number)) {
        r.problem = MapProblem::NumberOutOfRange;
        r.number = number;
        r.error = "El bloque " + std::to_string(number) +
                  " no se puede transferir: los bloques van del 0 al 255.";
        return r;
    }
    for (int q = 0; q < kQuarterCount; ++q) {
        const std::optional<int>& sub = block.quarters[std::size_t(q)];
        // Set before the tests so that either failure below names the quarter it concerns.
        r.quarter = q;
        if (!sub) {
            r.problem = MapProblem::EmptyQuarter;
            r.error = "Falta el subbloque de " + std::string(quarterName(q)) +
                      ": elígelo antes de transferir el bloque.";
            return r;
        }
        if (!isCollectedNumber(*sub)) {
            r.problem = MapProblem::NumberOutOfRange;
            r.number = *sub;
            r.error = "El subbloque de " + std::string(quarterName(q)) + " es el " +
                      std::to_string(*sub) + ", y los subbloques van del 0 al 255.";
            return r;
        }
    }
    // A fresh result, because r still holds the last quarter looked at.
    return {};
}

Result<std::string> blockFileText(int number, const BlockRecord& block)
{
    const MapResult check = checkBlock(number, block);
    if (!check.ok())
        return Result<std::string>::failure(check.error);
    std::string line = "bloq" + fileNumber(number) + "  db ";
    // Quarters 1, 2, 3, 4 in place order are written as 1,3,2,4. Each can be dereferenced because
    // checkBlock has found all four filled.
    for (std::size_t i = 0; i < kBlockLineOrder.size(); ++i) {
        if (i > 0)
            line += ',';
        line += std::to_string(*block.quarters[std::size_t(kBlockLineOrder[i])]);
    }
    line += "\r\n";
    return Result<std::string>::success(std::move(line));
}

MapResult saveBlock(const MapFolderPaths& folders, int number, const BlockRecord& block,
                    std::string_view pictureBytes)
{
    MapResult r = checkBlock(number, block);
    if (!r.ok())
        return r;
    const Result<std::string> text = blockFileText(number, block);
    // Set ahead for the failure returns below; success returns a fresh result instead.
    r.problem = MapProblem::CannotWrite;
    // Both folders are made ready before either file is written, so a folder that cannot be
    // created leaves the block's old files alone.
    for (const MapFolder f : {MapFolder::Assembler, MapFolder::Images}) {
        const Result<void> ready = folders.prepare(f);
        if (!ready.ok()) {
            r.path = folders.ownFolder(f);
            r.error = ready.error;
            return r;
        }
    }
    const PairWriteResult written =
        writeFilePair(folders.file(MapFolder::Assembler, blockDataName(number)), *text.value,
                      folders.file(MapFolder::Images, blockPictureName(number)), pictureBytes);
    if (!written.ok()) {
        r.path = written.path;
        r.error = written.error;
        return r;
    }
    return {};
}

} // namespace tarvo
