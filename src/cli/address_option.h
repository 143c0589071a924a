#pragma once
// An address on the CPC's 64 KiB as a command takes it.

#include <cstdint>
#include <optional>
#include <string>

namespace tarvo::cli {

// &C000, #C000, 0xC000 or 49152; nothing when it is none of them or beyond &FFFF.
std::optional<std::uint16_t> readAddress(const std::string& text);

} // namespace tarvo::cli
