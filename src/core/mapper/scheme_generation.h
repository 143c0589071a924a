#pragma once
// "Generar Esquema": the scheme file, and the screen picture of every screen the scheme
// names, each screen selected in turn as the window would select it.

#include "core/blocks/map_folder_paths.h"
#include "core/mapper/map_scheme.h"
#include "core/mapper/map_screen.h"
#include "core/mapper/mapper_result.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {

// Makes the encoded picture of screen from the cells it then holds (cell views 0..44 as
// 9 × 5, see screen_picture.h); the window paints its views into it. Nothing: the picture
// could not be made, which counts as a file not written.
using ComposeScreenPicture =
    std::function<std::optional<std::string>(int screen, const MapScreen& cells)>;

struct SchemeGeneration
{
    // A refused cell (nothing written, nothing selected), or every file not written.
    MapperResult result;
    MapScreen screen;          // the cells after the run
    int currentScreen = 0;     // the screen number after the run
    std::vector<int> selected; // the screens whose files were read, in turn
    int picturesWritten = 0;
};

// Refused by checkScheme before anything is done. Otherwise the scheme file is written,
// then for each numbered cell in index order: the screen number is set to the cell's
// screen, which reads the first 45 cells of its screen file unless it is already the
// current screen (readScreen: a missing file gives zeros), and the screen's picture is
// composed and written. A failed write does not stop the run; every file not
// written is in the result, for one message.
SchemeGeneration generarEsquema(const MapFolderPaths& folders, const MapScheme& scheme,
                                int currentScreen, const MapScreen& cells,
                                const ComposeScreenPicture& compose);

} // namespace tarvo
