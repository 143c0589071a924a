#pragma once
// Two files that only make sense together (a sub-block's picture and its data) are
// written both or neither.

#include <string>
#include <string_view>

namespace tarvo {

struct PairWriteResult
{
    bool ok = false;
    std::string error;      // says why, naming the file
    std::string failedPath; // the file that could not be written; empty on success
    // The first file could not be put back after the second failed: it holds the new
    // bytes. error tells both failures.
    bool firstLeftChanged = false;
};

// Writes first, then second, each through the atomic writer. When the second fails the
// first is put back as it was: its old bytes written again, or the file removed when
// there was none. A first file that stands but cannot be read is refused before anything
// is written, since it could not be put back. A device or a pipe as the first target is
// written directly and cannot be taken back.
PairWriteResult writeFilePair(const std::string& firstPath, std::string_view firstBytes,
                              const std::string& secondPath, std::string_view secondBytes);

} // namespace tarvo
