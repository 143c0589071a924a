#include "core/mapper/map_collection.h"

#include "core/blocks/map_names.h"
#include "core/files/atomic_writer.h"
#include "core/files/line_reader.h"
#include "core/mapper/mapper_names.h"

namespace tarvo {

namespace {

std::string firstLines(const SourceFiles& files)
{
    std::string out;
    for (int n = 0; n < kMapNumberCount; ++n) {
        const std::optional<std::string> bytes = files(n);
        if (!bytes)
            continue;
        LineReader lines(*bytes);
        const std::optional<std::string_view> first = lines.next();
        if (!first || first->empty())
            continue;
        out += *first;
        out += "\r\n";
    }
    return out;
}

} // namespace

std::string collectedScreensText(const SourceFiles& screens)
{
    return firstLines(screens);
}

std::string mapBlocksText(const SourceFiles& blocks)
{
    return firstLines(blocks);
}

std::string mapSubBlocksText(const SourceFiles& subBlocks)
{
    std::string out;
    for (int n = 0; n < kMapNumberCount; ++n) {
        const std::optional<std::string> bytes = subBlocks(n);
        if (!bytes)
            continue;
        bool commented = false;
        for (const std::string_view line : subBlockReads(*bytes)) {
            if (line.empty())
                continue;
            if (!commented) {
                out += "; subb";
                out += fileNumber(n);
                out += "\r\n";
                commented = true;
            }
            out += line;
            out += "\r\n";
        }
    }
    return out;
}

SourceFiles screenFilesIn(const MapFolderPaths& folders)
{
    return assemblerFilesIn(folders, screenDataName);
}

MapperResult writeMapCollection(const MapFolderPaths& folders)
{
    const std::string texts[] = {
        collectedScreensText(screenFilesIn(folders)),
        mapBlocksText(blockFilesIn(folders)),
        mapSubBlocksText(subBlockFilesIn(folders)),
    };
    const std::string_view names[] = {kCollectedScreensName, kCollectedBlocksName,
                                      kCollectedSubBlocksName};
    MapperResult r;
    const WriteResult ready = folders.prepare(MapFolder::Assembler);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const std::string path = folders.file(MapFolder::Assembler, names[i]);
        if (!ready.ok) {
            r.addFailure(path, ready.error);
            continue;
        }
        const WriteResult written = writeFileAtomically(path, texts[i]);
        if (!written.ok)
            r.addFailure(path, written.error);
    }
    return r;
}

} // namespace tarvo
