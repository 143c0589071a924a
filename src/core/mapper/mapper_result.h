#pragma once
// What the mapper's saves, "Generar Esquema" and the map collection give back: done, why
// nothing was written, or every file that could not be written.

#include "core/blocks/map_result.h"

#include <string>
#include <vector>

namespace tarvo {

enum class MapperProblem
{
    None,
    ScreenNumber, // the screen number is no number 0..255; nothing written
    ScreenSize,   // a size field gives no screen to save; nothing written
    SchemeCell,   // a scheme cell is neither "-" nor a screen number; cell says which
    CannotWrite,  // files could not be written; failedPaths says which
    BadSource,    // a source line has no bytes to write in another syntax; error says which
};

struct MapperResult
{
    MapperProblem problem = MapperProblem::None;
    int cell = -1; // SchemeCell: the cell refused, 0..179
    // CannotWrite: every file not written, in the order tried. A command that writes many
    // files goes on past a failure and tells them all here, so that the window shows one
    // message per command, not one per file.
    std::vector<std::string> failedPaths;
    // A refusal, in Spanish, ready for a message box; for CannotWrite the system's reason
    // for the first file of failedPaths, which names it.
    std::string error;
    std::string path; // the first file of failedPaths, or empty
    // The collection: the sources left out because they could not be read.
    SkippedSources skipped;

    bool ok() const { return problem == MapperProblem::None; }

    // Records one more file that could not be written; the first reason is kept.
    void addFailure(std::string failedPath, const std::string& why)
    {
        if (problem != MapperProblem::CannotWrite) {
            problem = MapperProblem::CannotWrite;
            error = why;
            path = failedPath;
        }
        failedPaths.push_back(std::move(failedPath));
    }
};

} // namespace tarvo
