#pragma once
// The palette words of an ASIC palette file, for tarvo-convert: what a CPC Plus program
// writes to the palette, one "dw #0GRB" line per pen.

#include "core/base/result.h"
#include "core/export/syntax.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The 16 words (16 lines, CR LF ended, in the tarvo form), or why the file was refused.
struct AsicPaletteWords : Result<std::string>
{
    // One line for each level outside 0..15, naming the file's line: "line 4: the red
    // level of pen 3 is 20, outside 0 to 15; 15 is used".
    std::vector<std::string> warnings;
};

// From the file's bytes. Levels outside 0..15 are limited to that range, as the editor
// shows them, and warned about; a pen without levels gives "dw #0000". Any syntax but
// basic, under label (none in the tarvo form when it is empty).
AsicPaletteWords asicPaletteWords(std::string_view fileBytes, Syntax syntax = Syntax::Tarvo,
                                  std::string_view label = {});

} // namespace tarvo
