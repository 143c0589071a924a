#include "core/blocks/block_collection.h"
#include "core/blocks/map_names.h"
#include "core/files/line_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace tarvo;

namespace {

// The input cut at each 0xFF byte into source files 0, 1, 2 ...; an empty piece is a
// missing file, so that missing, empty and short files all occur.
std::vector<std::optional<std::string>> sources(std::string_view bytes)
{
    std::vector<std::optional<std::string>> files;
    std::size_t at = 0;
    while (at <= bytes.size() && files.size() < std::size_t(kMapNumberCount)) {
        const std::size_t end = std::min(bytes.find('\xff', at), bytes.size());
        const std::string_view piece = bytes.substr(at, end - at);
        if (piece.empty())
            files.emplace_back();
        else if (piece == "\x01")
            files.emplace_back(std::string()); // an empty file
        else
            files.emplace_back(std::string(piece));
        at = end + 1;
    }
    return files;
}

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> out;
    LineReader reader(text);
    while (const auto line = reader.next())
        out.push_back(*line);
    return out;
}

// What the entries from number `from` on give when none of their files exists.
std::string_view emptyBlocks(std::size_t from)
{
    static const std::string all = [] {
        std::string t;
        for (int n = 0; n < kMapNumberCount; ++n)
            t += "\r\n";
        return t;
    }();
    return std::string_view(all).substr(from * 2);
}

std::string_view emptySubBlocks(std::size_t from)
{
    static const std::string all = [] {
        std::string t;
        for (int n = 0; n < kMapNumberCount; ++n) {
            t += "; subb" + fileNumber(n) + "\r\n";
            for (int i = 0; i < 16; ++i)
                t += "\r\n";
        }
        return t;
    }();
    // Every number 0..255 has three digits, so each group is as long as the first.
    constexpr std::size_t group = 6 + 3 + 2 + 16 * 2;
    return std::string_view(all).substr(from * group);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto files = sources(std::string_view(reinterpret_cast<const char*>(data), size));
    const SourceFiles source = [&](int n) -> std::optional<std::string> {
        if (n < 0 || n >= kMapNumberCount)
            __builtin_trap(); // only numbers 0..255 are ever asked for
        return std::size_t(n) < files.size() ? files[std::size_t(n)] : std::nullopt;
    };

    std::vector<std::vector<std::string_view>> own(kMapNumberCount);
    for (std::size_t n = 0; n < files.size(); ++n)
        if (files[n])
            own[n] = lines(*files[n]);

    // Every line ends with CR LF, so a line is never cut by a stray mark. The entries the
    // input gives are walked line by line; the missing ones after them are compared whole
    // with what missing entries give, to keep each run short.
    const std::size_t given = files.size();
    const std::string blocks = collectedBlocksText(source);
    LineReader blockLines(blocks);
    std::size_t at = 0;
    for (std::size_t n = 0; n < given; ++n) {
        const auto& first = own[n];
        const auto line = blockLines.next();
        if (!line || *line != (first.empty() ? std::string_view() : first[0]))
            __builtin_trap();
        at = std::size_t(line->data() - blocks.data()) + line->size() + 2;
    }
    if (std::string_view(blocks).substr(at) != emptyBlocks(given))
        __builtin_trap();

    const std::string subs = collectedSubBlocksText(source);
    LineReader subLines(subs);
    at = 0;
    for (std::size_t n = 0; n < given; ++n) {
        const auto comment = subLines.next();
        if (!comment || *comment != "; subb" + fileNumber(int(n)))
            __builtin_trap();
        const auto& mine = own[n];
        for (std::size_t i = 0; i < 16; ++i) {
            const std::string_view want =
                mine.empty() ? std::string_view() : mine[std::min(i, mine.size() - 1)];
            const auto line = subLines.next();
            if (!line || *line != want)
                __builtin_trap();
            at = std::size_t(line->data() - subs.data()) + line->size() + 2;
        }
    }
    if (std::string_view(subs).substr(at) != emptySubBlocks(given))
        __builtin_trap();
    return 0;
}
