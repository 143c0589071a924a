#pragma once
// What the ASIC editor tells and asks: a file trouble, and whether to save its unsaved work
// before a load or the end of the program replaces it. The frame asks too, when the window
// is closed: the document outlives it.

#include <QString>

class QWidget;

namespace tarvo {

class AsicDocument;
struct AsicFileResult;

// Nothing for a file that went well; else a message naming path.
void reportAsicFile(QWidget* parent, const AsicFileResult& result, const QString& path,
                    bool palette);

// Which unsaved work is about to be lost.
enum class AsicWork
{
    Sprite,  // a sprite load
    Palette, // a palette load
    All,     // the end of the program
};

// With unsaved work of that kind, asks "Guardar", "Descartar" or "Cancelar". Guardar writes
// it where it was last saved or loaded. True to go on: nothing unsaved, saved, or
// discarded; false keeps everything as it is (Cancelar, or a save that failed and said so).
bool offerSaveAsic(QWidget* parent, AsicDocument& document, AsicWork work);

} // namespace tarvo
