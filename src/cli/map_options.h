#pragma once
// What the commands over a map folder share: finding the folders (FOLDER, tarvo.cfg,
// --pictures, --data), the pens the blocks are drawn in (--palette) and a screen's size
// (--size WxH).

#include "cli/arguments.h"
#include "cli/command.h"
#include "core/blocks/map_folder_paths.h"
#include "core/mapper/screen_file.h"
#include "core/mapper/true_blocks.h"

#include <optional>
#include <string>

namespace tarvo::cli {

// The map folders: FOLDER holds both, or, holding "tarvo.cfg", names them as the windows
// read them (its mapa_gif and mapa_asm values, or mapa/gif/ and mapa/asm/ beside it);
// --pictures and --data replace either. Nothing, the message told, when a folder given
// is none.
std::optional<MapFolderPaths> mapFolders(const std::optional<std::string>& folder,
                                         const Arguments& arguments, const Io& io);

// --palette FILE.pal's inks, else the editor's starting pens. Nothing, told, when the
// file is no palette.
std::optional<PenColours> penColoursOption(const Arguments& arguments, const Io& io);

// --size WxH, else the mapper's starting 9 x 5; nothing, with problem set, when it is no
// size or one the mapper cannot hold.
std::optional<ScreenSize> screenSizeOption(const Arguments& arguments, std::string& problem);

} // namespace tarvo::cli
