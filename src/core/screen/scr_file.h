#pragma once
// The screen file (.scr): the 16384 bytes of screen memory, by default after the
// 128-byte AMSDOS header that lets the CPC LOAD it to &C000 by name.

#include "core/disk/amsdos_header.h"
#include "core/base/result.h"
#include "core/screen/screen_memory.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

inline constexpr std::size_t kScrFileBytes = kScreenMemoryBytes;
inline constexpr std::size_t kHeadedScrFileBytes = amsdos::kHeaderBytes + kScreenMemoryBytes;

// The file's bytes: the screen, after the header of a binary file loaded at &C000 when a
// name is given.
std::string scrFileBytes(const ScreenPens& screen, const std::optional<amsdos::FileName>& header);

// Well past a screen, so that a file of the wrong size is told its size, not a limit.
inline constexpr std::size_t kMaxScrFileBytes = std::size_t(1) << 20;

struct ScrRead : Result<ScreenPens>
{
    // Something the reader passed over (a damaged header), for a warning; empty if none.
    std::string warning;
    // Whether the file's bytes were there to read, so that a failure lies in what they
    // hold; fileBytes counts them.
    bool fileRead = false;
    std::size_t fileBytes = 0;
};

// A screen file of 16384 bytes, or 16512 with its header, read in mode. Any other size is
// refused; a header whose checksum fails is told, and the screen after it read.
ScrRead readScrFile(std::string_view bytes, int mode);

// The screen file at path, which a failure names.
ScrRead loadScrFile(const std::string& path, int mode);

} // namespace tarvo
