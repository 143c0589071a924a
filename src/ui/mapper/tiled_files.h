#pragma once
// The mapper's two Tiled buttons' work: the map folder written as Tiled maps, and a Tiled
// map read back into screen files. Each tells the person what it did or why not.

#include "core/base/result.h"
#include "core/blocks/map_folder_paths.h"
#include "core/mapper/screen_file.h"
#include "core/mapper/true_blocks.h"

#include <QString>
#include <optional>

class QWidget;

namespace tarvo {

// Writes the map folder as Tiled maps into the folder NAME-tiled beside path (NAME its
// name without ".tmx"), new or holding an earlier export: NAME.tmx the scheme's map, the
// tileset, a map per screen of size. True when written.
bool exportTiledMap(QWidget* parent, const MapFolderPaths& folders, ScreenSize size,
                    const PenColours& pens, const QString& path);

// What a Tiled map read back gave; a failure has been shown already.
struct TiledImport : Result<void>
{
    std::optional<int> screen; // one screen, written into the assembler folder
};

// Reads the map at path: a screen's map (its property pantalla) becomes its screen file
// in the assembler folder; a scheme's map becomes every screen and esquema.asm in a new
// folder beside the map, named in the message, since they would replace many files.
TiledImport importTiledMap(QWidget* parent, const MapFolderPaths& folders, const QString& path);

} // namespace tarvo
