/*
 * Turns a screen's pens into the bytes of a screen file and back. Writing puts the optional header
 * in front of what screenMemory packs. Reading tells the plain and the headed layout apart by
 * total size alone, then hands the screen bytes to screenFromMemory. loadScrFile wraps readScrFile
 * with the disk access and keeps a failure to read the file apart from a refusal of its contents.
 */
#include "core/screen/scr_file.h"

#include "core/files/field_reader.h"

#include <span>

namespace tarvo {

std::string scrFileBytes(const ScreenPens& screen, const std::optional<amsdos::FileName>& header)
{
    std::string bytes;
    if (header) {
        amsdos::Header h;
        h.fileName = *header;
        h.type = amsdos::FileType::Binary;
        h.load = kScreenAddress;
        h.length = kScreenMemoryBytes;
        const auto made = amsdos::makeHeader(h);
        bytes.assign(made.begin(), made.end());
    }
    bytes += screenMemory(screen);
    return bytes;
}

ScrRead readScrFile(std::string_view bytes, int mode)
{
    ScrRead read;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t at = 0;
    if (bytes.size() == kHeadedScrFileBytes) {
        at = amsdos::kHeaderBytes;
        const std::span<const std::uint8_t> header(data, amsdos::kHeaderBytes);
        if (!amsdos::hasHeader(header))
            read.warning = "its AMSDOS header is damaged (the checksum does not match); the "
                           "screen after it is read";
    } else if (bytes.size() != kScrFileBytes) {
        read.error = "is " + std::to_string(bytes.size()) +
                     " bytes, no screen file: one holds 16384 bytes, or 16512 with its AMSDOS "
                     "header";
        return read;
    }
    // The span's length is fixed, so exactly 16384 bytes must follow at; both accepted sizes leave
    // that many, 16384 - 0 and 16512 - 128.
    read.value = screenFromMemory(
        std::span<const std::uint8_t, kScreenMemoryBytes>(data + at, kScreenMemoryBytes), mode);
    return read;
}

ScrRead loadScrFile(const std::string& path, int mode)
{
    const FileRead file = readFile(path, kMaxScrFileBytes);
    ScrRead read;
    if (file.ok()) {
        // This replaces the whole result, so fileRead and fileBytes have to be set after it.
        read = readScrFile(*file.value, mode);
        read.fileRead = true;
        read.fileBytes = file.value->size();
    } else {
        read.error = file.error;
    }
    if (!read.ok())
        read.path = path;
    return read;
}

} // namespace tarvo
