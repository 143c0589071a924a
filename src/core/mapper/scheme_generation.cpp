/*
 * Runs the whole scheme in one pass: it checks the cells, writes the scheme file, then walks the
 * cells in order, loading each named screen and saving its picture. The table and screen number in
 * the returned record are carried from one cell to the next, as are the failures.
 */
#include "core/mapper/scheme_generation.h"

#include "core/mapper/mapper_names.h"
#include "core/mapper/screen_file.h"
#include "core/mapper/screen_picture.h"

namespace tarvo {

SchemeGeneration generarEsquema(const MapFolderPaths& folders, const MapScheme& scheme,
                                int currentScreen, const MapScreen& cells,
                                const ComposeScreenPicture& compose)
{
    SchemeGeneration run;
    run.screen = cells;
    run.currentScreen = currentScreen;
    run.result = checkScheme(scheme);
    if (!run.result.ok())
        return run;

    // A scheme file that cannot be written still leaves the pictures to be made.
    run.result = writeSchemeFile(folders, scheme);
    for (const std::string& text : scheme.cells) {
        const std::optional<int> screen = schemeCellScreen(text);
        if (!screen)
            continue;
        // With screen 3 current, cells 3, 3, 5 read one file, that of 5, but compose three
        // pictures. Screen 3 is drawn from the cells passed in, which may hold unsaved edits.
        if (*screen != run.currentScreen) {
            // The previous table is passed on, so cells beyond those read keep the numbers of the
            // screen before.
            run.screen = readScreen(folders, *screen, run.screen, kSelectionReads).screen;
            run.currentScreen = *screen;
            run.selected.push_back(*screen);
        }
        const std::optional<std::string> picture = compose(*screen, run.screen);
        if (!picture) {
            // Added to any failure already recorded for the scheme file; the first reason stays
            // the one reported.
            run.result.addFailure(folders.file(MapFolder::Images, screenPictureName(*screen)),
                                  "cannot make the picture of screen " + std::to_string(*screen));
            continue;
        }
        const MapperResult saved = saveScreenPicture(folders, *screen, *picture);
        if (saved.ok())
            ++run.picturesWritten;
        else
            run.result.addFailure(saved.path, saved.error);
    }
    return run;
}

} // namespace tarvo
