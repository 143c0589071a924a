/*
 * Converts file bytes to the form they take on a disk and back again. Text gains an end mark and
 * padding to whole 128-byte records, while binary data gains a header unless it brings one.
 * storedFile cuts the padding but leaves a header in place, and its result is a view into the
 * caller's buffer.
 */
#include "core/disk/amsdos_file.h"

#include "core/files/name_ending.h"

#include <algorithm>

namespace tarvo::amsdos {
namespace {

constexpr std::size_t kRecord = 128;
constexpr std::uint8_t kEndOfText = 0x1A;

} // namespace

bool isAsciiFileName(std::string_view path)
{
    return endsWithIgnoringCase(path, ".bas") || endsWithIgnoringCase(path, ".txt");
}

std::vector<std::uint8_t> asciiFile(std::span<const std::uint8_t> text)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(kEndOfText);
    // The mark is added before rounding up, so at least one is there: 127 bytes of text become
    // 128, and 128 become 256.
    bytes.resize((bytes.size() + kRecord - 1) / kRecord * kRecord, kEndOfText);
    return bytes;
}

std::vector<std::uint8_t> binaryFile(std::span<const std::uint8_t> bytes, const FileName& name,
                                     std::uint16_t load, std::uint16_t exec)
{
    if (hasHeader(bytes))
        return {bytes.begin(), bytes.end()};
    const auto header =
        makeHeader({0, name, FileType::Binary, load, exec, std::uint32_t(bytes.size())});
    std::vector<std::uint8_t> file(header.begin(), header.end());
    file.insert(file.end(), bytes.begin(), bytes.end());
    return file;
}

std::span<const std::uint8_t> storedFile(std::span<const std::uint8_t> records, bool wholeRecords)
{
    if (!wholeRecords)
        return records;
    if (const auto header = readHeader(records)) {
        const std::size_t end = kHeaderBytes + std::size_t(header->length);
        // With length 100 the end is 228: accepted for 256 stored bytes, but not for 384, which
        // are returned whole.
        if (end <= records.size() && end + kRecord > records.size())
            return records.first(end);
        return records;
    }
    std::size_t end = records.size();
    // Trimming stops where the last record starts, so earlier &1A bytes stay.
    const std::size_t lastRecord = end < kRecord ? 0 : (end - 1) / kRecord * kRecord;
    while (end > lastRecord && records[end - 1] == kEndOfText)
        --end;
    return records.first(end);
}

} // namespace tarvo::amsdos
