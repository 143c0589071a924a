#include "core/mapper/map_collection.h"

#include "core/blocks/map_names.h"
#include "core/export/collected_writer.h"
#include "core/files/atomic_writer.h"
#include "core/files/line_reader.h"
#include "core/mapper/mapper_names.h"

namespace tarvo {

namespace {

// Calls use(n, line) with the first line of every file there is, an empty one left out.
template <class Use> void forEachFirstLine(const SourceFiles& files, Use use)
{
    for (int n = 0; n < kMapNumberCount; ++n) {
        const std::optional<std::string> bytes = files(n);
        if (!bytes)
            continue;
        LineReader lines(*bytes);
        const std::optional<std::string_view> first = lines.next();
        if (first && !first->empty())
            use(n, *first);
    }
}

// Calls heading(n) before the first line of sub-block n, then line(n, text) for each
// line it reads; empty lines are left out, and a sub-block without a line has no heading.
template <class Heading, class Line>
void forEachSubBlockLine(const SourceFiles& subBlocks, Heading heading, Line line)
{
    for (int n = 0; n < kMapNumberCount; ++n) {
        const std::optional<std::string> bytes = subBlocks(n);
        if (!bytes)
            continue;
        bool headed = false;
        for (const std::string_view text : subBlockReads(*bytes)) {
            if (text.empty())
                continue;
            if (!headed) {
                heading(n);
                headed = true;
            }
            line(n, text);
        }
    }
}

Result<std::string> firstLines(const SourceFiles& files, Syntax syntax, std::string_view fileLabel,
                               std::string (*name)(int))
{
    CollectedWriter out(syntax, fileLabel);
    forEachFirstLine(files, [&](int n, std::string_view line) { out.line(line, name(n)); });
    return out.finish();
}

std::string firstLines(const SourceFiles& files)
{
    std::string out;
    forEachFirstLine(files, [&out](int, std::string_view line) {
        out += line;
        out += "\r\n";
    });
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
    forEachSubBlockLine(
        subBlocks,
        [&out](int n) {
            out += "; subb";
            out += fileNumber(n);
            out += "\r\n";
        },
        [&out](int, std::string_view line) {
            out += line;
            out += "\r\n";
        });
    return out;
}

SourceFiles screenFilesIn(const MapFolderPaths& folders, SkippedSources* skipped)
{
    return assemblerFilesIn(folders, screenDataName, skipped);
}

Result<std::string> collectedScreensText(const SourceFiles& screens, Syntax syntax)
{
    if (syntax == Syntax::Tarvo)
        return Result<std::string>::success(collectedScreensText(screens));
    return firstLines(screens, syntax, "mapas", screenDataName);
}

Result<std::string> mapBlocksText(const SourceFiles& blocks, Syntax syntax)
{
    if (syntax == Syntax::Tarvo)
        return Result<std::string>::success(mapBlocksText(blocks));
    return firstLines(blocks, syntax, "bloques", blockDataName);
}

Result<std::string> mapSubBlocksText(const SourceFiles& subBlocks, Syntax syntax,
                                     std::string_view label)
{
    if (syntax == Syntax::Tarvo)
        return Result<std::string>::success(mapSubBlocksText(subBlocks));
    // The same lines as the tarvo form, written again.
    CollectedWriter out(syntax, label);
    forEachSubBlockLine(
        subBlocks, [&out](int n) { out.comment("subb" + fileNumber(n)); },
        [&out](int n, std::string_view line) { out.line(line, subBlockDataName(n)); });
    return out.finish();
}

Result<MapCollectionFiles> mapCollectionFiles(const MapFolderPaths& folders, Syntax syntax,
                                              SkippedSources* skipped)
{
    const Result<std::string> texts[] = {
        collectedScreensText(screenFilesIn(folders, skipped), syntax),
        mapBlocksText(blockFilesIn(folders, skipped), syntax),
        mapSubBlocksText(subBlockFilesIn(folders, skipped), syntax, "subbloques"),
    };
    const char* stems[] = {"mapas", "bloques", "subbloques"};
    MapCollectionFiles files;
    for (std::size_t i = 0; i < files.names.size(); ++i) {
        if (!texts[i].ok())
            return Result<MapCollectionFiles>::failure(texts[i].error);
        files.names[i] = collectedFileName(stems[i], syntax);
        files.texts[i] = *texts[i].value;
    }
    return Result<MapCollectionFiles>::success(std::move(files));
}

MapperResult writeMapCollection(const MapFolderPaths& folders, const MapCollectionFiles& files)
{
    MapperResult r;
    const Result<void> ready = folders.prepare(MapFolder::Assembler);
    for (std::size_t i = 0; i < files.names.size(); ++i) {
        const std::string path = folders.file(MapFolder::Assembler, files.names[i]);
        if (!ready.ok()) {
            r.addFailure(path, ready.error);
            continue;
        }
        const Result<void> written = writeFileAtomically(path, files.texts[i]);
        if (!written.ok())
            r.addFailure(path, written.error);
    }
    return r;
}

MapperResult writeMapCollection(const MapFolderPaths& folders, Syntax syntax)
{
    SkippedSources skipped;
    const Result<MapCollectionFiles> files = mapCollectionFiles(folders, syntax, &skipped);
    MapperResult r;
    if (files.ok())
        r = writeMapCollection(folders, *files.value);
    else {
        r.problem = MapperProblem::BadSource;
        r.error = files.error;
    }
    r.skipped = std::move(skipped);
    return r;
}

} // namespace tarvo
