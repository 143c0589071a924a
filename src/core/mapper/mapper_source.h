#pragma once
// How the mapper reads a screen file or the scheme file: regular files only, never
// waiting on a pipe, and of a file far bigger than ours only its first fields.

#include <optional>
#include <string>

namespace tarvo {

// A screen of 141 values or a scheme of 180 cells is well under a kilobyte.
inline constexpr std::size_t kMapperSourceBytes = std::size_t(64) << 10;

// The bytes of the file, or nothing when it is missing, not a regular file or cannot be
// read. Of a bigger file the first kMapperSourceBytes are given, up to the last comma
// (left out) or line end in them, so that no field is read cut short.
std::optional<std::string> readMapperSource(const std::string& path);

} // namespace tarvo
