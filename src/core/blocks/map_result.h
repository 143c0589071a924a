#pragma once
// What storing a sub-block, transferring a block or collecting gives back: done, or why
// nothing (or, for a failed write, which file) was written.

#include <string>
#include <vector>

namespace tarvo {

enum class MapProblem
{
    None,
    EmptyQuarter,     // a quarter of the block was never filled; quarter says which
    NumberOutOfRange, // a block or sub-block number outside 0..255; number says which
    EmptySprite,      // the sprite has no byte to store (width or height 0)
    CannotWrite,      // a folder or file could not be written; path says which
    BadSource,        // a source line has no bytes to write in another syntax; error says which
};

// A source file that is there but could not be read: a folder, a pipe, a device, a link
// to nothing or in a loop, a file we may not read. A collection leaves it out, as it does
// a missing one, and tells it.
struct SkippedSource
{
    std::string path;
    std::string why; // "is a folder, not a file"
};
using SkippedSources = std::vector<SkippedSource>;

struct MapResult
{
    MapProblem problem = MapProblem::None;
    int quarter = -1; // the quarter concerned, 0..3, or -1
    int number = 0;   // the number refused
    std::string path; // the file or folder that could not be written
    // A refusal, in Spanish, ready for a message box; for CannotWrite the system's
    // reason, which names the file.
    std::string error;
    // A collection: the sources left out because they could not be read.
    SkippedSources skipped;

    bool ok() const { return problem == MapProblem::None; }
};

} // namespace tarvo
