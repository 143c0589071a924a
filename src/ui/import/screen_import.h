#pragma once
// Whole CPC screens in the import window: a screen file taken as the picture, the
// question that shows a converted screen before it is saved, and the saving of the screen
// file with its palette file.

#include "core/screen/screen_memory.h"
#include "ui/import/import_pictures.h"

#include <QString>
#include <span>
#include <vector>

class QWidget;

namespace tarvo {

// A path ending in .scr, in any case.
bool isScreenFilePath(const QString& path);

// The screen file at path read in mode, drawn in the colours of inks (one a pen). A
// damaged header is told in warning and the screen read all the same.
TakenPicture takeScreenFile(const QString& path, int mode, std::span<const int> inks,
                            QString& warning);

// A screen converted in the window, with the inks of its pens.
struct ConvertedScreen
{
    ScreenPens screen;
    std::vector<int> inks; // 16, as a palette file holds them
};

// The screen as a picture of its colours, in the shape the CPC shows it.
QImage screenImage(const ConvertedScreen& converted);

// Shows the screen and asks whether to save it; true for "Guardar…".
bool askToSaveScreen(QWidget* parent, const ConvertedScreen& converted);

// Writes the screen file at path, with its AMSDOS header, and its palette beside it
// (path with .pal for its extension), both or neither. Empty on success, else the
// message to show.
QString saveScreenFiles(const QString& path, const ConvertedScreen& converted);

// Where the palette of the screen file at path goes.
QString screenPalettePath(const QString& path);

} // namespace tarvo
