/*
 * Builds one text from up to 256 numbered source files and writes it to the assembler folder. A
 * SourceFiles function supplies the bytes of number n, so the text builders never touch the disk
 * themselves; the folder-backed one also notes unreadable sources in a list its caller owns. The
 * tarvo syntax copies lines byte for byte, while the other syntaxes pass each line through a
 * CollectedWriter, which may refuse it. Reading comes first and writing last, so a refused source
 * leaves the existing collected file as it was.
 */
#include "core/blocks/block_collection.h"

#include "core/blocks/map_names.h"
#include "core/export/collected_writer.h"
#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"
#include "core/files/line_reader.h"

#include <algorithm>
#include <sys/stat.h>

namespace tarvo {

namespace {

// Far more than 16 lines of any sprite; only the start of a bigger file is read.
constexpr std::size_t kSourceStartBytes = std::size_t(64) << 10;

// The whole lines of the start only: a line cut at the limit would be copied cut.
std::optional<std::string> readSource(const std::string& path, SkippedSources* skipped)
{
    FileRead read = readFileStart(path, kSourceStartBytes);
    if (read.ok()) {
        if (read.cutShort) {
            // Keeps everything up to and including the last line end. A start with no line end at
            // all becomes empty text, so that source counts as present but without lines.
            const std::size_t end = read.value->find_last_of("\r\n");
            read.value->resize(end == std::string::npos ? 0 : end + 1);
        }
        return std::move(read.value);
    }
    // Without a list there is nobody to tell, so the reason need not be worked out.
    if (!skipped)
        return std::nullopt;
    std::string why = read.error;
    if (read.failure == FileRead::Failure::Missing) {
        // Nothing there is missing; a link there points at nothing.
        struct stat st
        {
        };
        // lstat looks at the link itself: it fails when nothing has that name and succeeds on a
        // link whose target is gone. Only the second case is reported, because an absent number is
        // normal.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return std::nullopt;
        why = "is a link to a file that does not exist";
    }
    // The same source function may be asked for one number again, so the path is looked up before
    // it is added.
    const bool told = std::any_of(skipped->begin(), skipped->end(),
                                  [&path](const SkippedSource& s) { return s.path == path; });
    if (!told)
        skipped->push_back({path, why});
    return std::nullopt;
}

// Turns a collected text into a file. The text is checked before the folder is prepared, so a bad
// source creates no folder. The skipped sources go into the result at the start and so reach the
// caller on failure as well as on success.
MapResult writeCollected(const MapFolderPaths& folders, const std::string& name,
                         const Result<std::string>& text, SkippedSources skipped)
{
    MapResult r;
    r.skipped = std::move(skipped);
    if (!text.ok()) {
        r.problem = MapProblem::BadSource;
        r.error = text.error;
        return r;
    }
    const Result<void> ready = folders.prepare(MapFolder::Assembler);
    if (!ready.ok()) {
        r.problem = MapProblem::CannotWrite;
        r.path = folders.ownFolder(MapFolder::Assembler);
        r.error = ready.error;
        return r;
    }
    const std::string path = folders.file(MapFolder::Assembler, name);
    const Result<void> written = writeFileAtomically(path, *text.value);
    if (!written.ok()) {
        r.problem = MapProblem::CannotWrite;
        r.path = path;
        r.error = written.error;
    }
    return r;
}

} // namespace

std::string collectedBlocksText(const SourceFiles& blocks)
{
    std::string out;
    // Only an estimate to save reallocations; longer lines still fit.
    out.reserve(std::size_t(kMapNumberCount) * 32);
    for (int n = 0; n < kMapNumberCount; ++n) {
        if (const std::optional<std::string> bytes = blocks(n)) {
            LineReader lines(*bytes);
            if (const auto line = lines.next())
                out += *line;
        }
        out += "\r\n";
    }
    return out;
}

std::string collectedSubBlocksText(const SourceFiles& subBlocks)
{
    std::string out;
    out.reserve(std::size_t(kMapNumberCount) * (10 + kLinesPerSubBlock * 24));
    for (int n = 0; n < kMapNumberCount; ++n) {
        out += "; subb";
        out += fileNumber(n);
        out += "\r\n";
        // Kept in a named variable because the views returned by subBlockReads point into it and
        // are used throughout the inner loop.
        const std::optional<std::string> bytes = subBlocks(n);
        for (const std::string_view line :
             subBlockReads(bytes ? std::string_view(*bytes) : std::string_view())) {
            out += line;
            out += "\r\n";
        }
    }
    return out;
}

Result<std::string> collectedBlocksText(const SourceFiles& blocks, Syntax syntax)
{
    // The tarvo form returns before any CollectedWriter exists, so its lines are not parsed and
    // cannot be refused here.
    if (syntax == Syntax::Tarvo)
        return Result<std::string>::success(collectedBlocksText(blocks));
    CollectedWriter out(syntax, "bloques");
    // A missing block adds nothing here, so in these syntaxes an entry's line no longer gives its
    // number.
    for (int n = 0; n < kMapNumberCount; ++n)
        if (const std::optional<std::string> bytes = blocks(n)) {
            LineReader lines(*bytes);
            if (const auto line = lines.next())
                out.line(*line, blockDataName(n));
        }
    return out.finish();
}

Result<std::string> collectedSubBlocksText(const SourceFiles& subBlocks, Syntax syntax,
                                           std::string_view label)
{
    if (syntax == Syntax::Tarvo)
        return Result<std::string>::success(collectedSubBlocksText(subBlocks));
    CollectedWriter out(syntax, label);
    for (int n = 0; n < kMapNumberCount; ++n) {
        out.comment("subb" + fileNumber(n));
        const std::optional<std::string> bytes = subBlocks(n);
        for (const std::string_view line :
             subBlockReads(bytes ? std::string_view(*bytes) : std::string_view()))
            out.line(line, subBlockDataName(n));
    }
    return out.finish();
}

std::string collectedFileName(std::string_view stem, Syntax syntax)
{
    return std::string(stem) + std::string(syntaxFileExtension(syntax));
}

SubBlockReads subBlockReads(std::string_view bytes)
{
    SubBlockReads reads;
    LineReader lines(bytes);
    // A read past the end keeps the last line read, as the old collector did.
    std::string_view line;
    // A file with the two lines A and B gives A once and then B fifteen times. An empty file
    // leaves line at its initial empty view for all sixteen.
    for (std::string_view& read : reads) {
        if (const auto next = lines.next())
            line = *next;
        read = line;
    }
    return reads;
}

SourceFiles assemblerFilesIn(const MapFolderPaths& folders, std::string (*name)(int),
                             SkippedSources* skipped)
{
    // The folders are copied into the function, but skipped is held as a bare pointer, so the list
    // must outlive the function returned.
    return [folders, name, skipped](int n) {
        return readSource(folders.file(MapFolder::Assembler, name(n)), skipped);
    };
}

SourceFiles blockFilesIn(const MapFolderPaths& folders, SkippedSources* skipped)
{
    return assemblerFilesIn(folders, blockDataName, skipped);
}

SourceFiles subBlockFilesIn(const MapFolderPaths& folders, SkippedSources* skipped)
{
    return assemblerFilesIn(folders, subBlockDataName, skipped);
}

MapResult writeCollectedBlocks(const MapFolderPaths& folders, Syntax syntax)
{
    SkippedSources skipped;
    // Reading the sources is what fills skipped, so the text has to be complete before the list is
    // moved into the result.
    const Result<std::string> text = collectedBlocksText(blockFilesIn(folders, &skipped), syntax);
    return writeCollected(folders, collectedFileName("bloques", syntax), text, std::move(skipped));
}

MapResult writeCollectedSubBlocks(const MapFolderPaths& folders, Syntax syntax)
{
    SkippedSources skipped;
    const Result<std::string> text =
        collectedSubBlocksText(subBlockFilesIn(folders, &skipped), syntax, "subbloques");
    return writeCollected(folders, collectedFileName("subbloques", syntax), text,
                          std::move(skipped));
}

} // namespace tarvo
