#pragma once
// What a file of this computer becomes on a CPC disk, and what comes back out of one.

#include "core/disk/amsdos_header.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tarvo::amsdos {

// BASIC listings and text go as AMSDOS's ASCII files: no header, and ended with &1A,
// which the last record's padding repeats.
bool isAsciiFileName(std::string_view path);
std::vector<std::uint8_t> asciiFile(std::span<const std::uint8_t> text);

// A binary file with a header: its own when it has a valid one, else a new one of type
// binary with these addresses.
std::vector<std::uint8_t> binaryFile(std::span<const std::uint8_t> bytes, const FileName& name,
                                     std::uint16_t load, std::uint16_t exec);

// A file as it was put on the disk, from its bytes there. Where the disk counts records
// only (wholeRecords), a headed file ends where its header says (when that end lies in
// its last record), any other before the &1A run that pads its last record.
std::span<const std::uint8_t> storedFile(std::span<const std::uint8_t> bytes, bool wholeRecords);

} // namespace tarvo::amsdos
