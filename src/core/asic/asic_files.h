#pragma once
// The ASIC editor's two files: the sprite file (16 lines "db " and a row's pen numbers)
// and the palette file (16 lines of red, green and blue levels).

#include "core/asic/asic_editor_model.h"
#include "core/base/result.h"

#include <array>
#include <string>
#include <vector>

namespace tarvo {

// How a load or save of an ASIC file went. A short or bad file has already changed
// what it reached when this comes back. error holds the writer's reason, or the palette
// value that is not a number; path names the file on a failure.
struct AsicFileResult : Result<void>
{
    enum class Outcome
    {
        Done,
        CannotRead,
        Short,       // ended before the last pixel or pen
        NotANumber,  // a palette value that is not a whole number; the read stopped there
        CannotWrite, // the old file, if any, is untouched
    };
    Outcome outcome = Outcome::CannotRead;
    int reached = 0; // pixels or pens the file gave

    static AsicFileResult ended(Outcome outcome, int reached, const std::string& path,
                                std::string error = {})
    {
        AsicFileResult result;
        result.done = outcome == Outcome::Done;
        if (!result.done) {
            result.error = std::move(error);
            result.path = path;
        }
        result.outcome = outcome;
        result.reached = reached;
        return result;
    }
};

std::string formatAsicSprite(const AsicEditorModel& model);
// Up to 256 pen texts, row by row; a "db" before a field is not part of it.
std::vector<std::string> readAsicSprite(const std::string& text);

std::string formatAsicPalette(const AsicEditorModel& model);
struct AsicPaletteRead
{
    std::vector<AsicLevels> pens; // whole pens only, at most 16
    // For each pen read, the line (from 1) each of its three levels stood on.
    std::vector<std::array<int, 3>> lines;
    bool notANumber = false;
    std::string badValue;
};
// Values may be parted by commas, blanks or line ends; an empty field is an empty level.
AsicPaletteRead readAsicPalette(const std::string& text);

// Saving the sprite empties the listing, as loading it does.
AsicFileResult saveAsicSprite(const std::string& path, AsicEditorModel& model);
AsicFileResult loadAsicSprite(const std::string& path, AsicEditorModel& model);
AsicFileResult saveAsicPalette(const std::string& path, const AsicEditorModel& model);
AsicFileResult loadAsicPalette(const std::string& path, AsicEditorModel& model);

// The folder "asic" under the application folder, and the two files the editor offers.
std::string defaultAsicFolder();
std::string defaultAsicSpritePath();
std::string defaultAsicPalettePath();

} // namespace tarvo
