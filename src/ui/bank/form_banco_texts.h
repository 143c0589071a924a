/*
 * Gives the bank window its Spanish wording as shared QString constants. Being inline, each one is
 * a single object for the whole program, however many sources include it, and QStringLiteral lays
 * out the characters at compile time. Texts with %1, %2 and so on are patterns for QString::arg,
 * which at each call fills the lowest number left, so the numbers fix the order of the arguments
 * and not their place in the sentence. A pattern and the code that fills it therefore have to
 * change together.
 */
#pragma once
// Captions, tooltips and messages of the bank window.

#include <QString>

namespace tarvo::form_banco_texts {

inline const QString kCaption = QStringLiteral("BancosSprites");
inline const QString kTitle = QStringLiteral("Banco De Sprites");
inline const QString kUp = QStringLiteral("up");
inline const QString kDown = QStringLiteral("down");
inline const QString kClear = QStringLiteral("Borrar");
inline const QString kFetch = QStringLiteral("Traer");
inline const QString kAdd = QStringLiteral("Add");
inline const QString kSave = QStringLiteral("Guardar Banco");
inline const QString kClose = QStringLiteral("Cerrar");
inline const QString kPng = QStringLiteral("PNG");

inline const QString kBadFile = QStringLiteral("Archivo Incorrecto");
inline const QString kBankFirst = QStringLiteral("Hay que indicar primero el Banco de Sprites");
inline const QString kCannotCreate =
    QStringLiteral("No se puede crear el Banco de Sprites %1.\n%2");
// %1 is the file and %2, on a line of its own, the reason. The text promises that the former file
// is untouched, so it fits only a write that leaves the old file in place when it fails.
inline const QString kCannotSave = QStringLiteral(
    "No se puede guardar el Banco de Sprites %1; el archivo anterior sigue como estaba.\n%2");
inline const QString kQuoteInName = QStringLiteral(
    "El nombre de la entrada %1 no se puede guardar: unas comillas (\") al principio, o junto "
    "a una coma, un salto de línea o un blanco inicial, no caben en el Banco de Sprites. El "
    "archivo anterior sigue como estaba.");
inline const QString kCannotSavePng = QStringLiteral(
    "No se puede guardar la imagen PNG %1; el archivo anterior sigue como estaba.\n%2");
// One arg() call fills all three uses of %2. Although %3 comes earlier in the sentence, the
// arguments still go file, complete entries, announced entries: with 25 and 40 it says that of the
// 40 announced only 25 are complete.
inline const QString kCutShort = QStringLiteral(
    "El Banco de Sprites %1 está incompleto: de las %3 entradas que anuncia solo tiene %2 "
    "completas. Se han cargado esas %2; al guardarlo, tendrá %2.");

// The sprite sheet: a picture cut into cells, each a new entry.
inline const QString kImportSheet = QStringLiteral("Importar hoja");
inline const QString kCell = QStringLiteral("Celda");
inline const QString kBy = QStringLiteral("x");
inline const QString kWide = QStringLiteral("2:1");
inline const QString kTipImportSheet = QStringLiteral(
    "Cortar una imagen en celdas del tamaño indicado y añadir cada celda al final del banco, "
    "con los colores actuales; las celdas del todo transparentes no se añaden");
inline const QString kTipCellWidth = QStringLiteral("Ancho de cada celda, en píxeles de la imagen");
inline const QString kTipCellHeight = QStringLiteral("Alto de cada celda, en píxeles de la imagen");
inline const QString kTipWide =
    QStringLiteral("Modo 0 dibujado con dos píxeles de la imagen por cada píxel del CPC");
// The limits are in CPC pixels, while with 2:1 the width counts picture pixels: 140 / 2 = 70, the
// widest cell, and an odd width such as 33 has no whole half. The numbers are part of the text, so
// a change of limits has to be made here too.
inline const QString kBadCell = QStringLiteral(
    "La celda debe medir de 1 x 1 a 70 x 40 píxeles del CPC (con 2:1, un ancho par de hasta "
    "140 píxeles de la imagen, y solo en modo 0).");
inline const QString kCannotReadSheet = QStringLiteral("No se puede leer la imagen %1.\n%2");
// The arguments go picture, its width and height, then the cell's. A picture of 20 x 20 with cells
// of 24 x 16 is such a case: the width alone rules out a cell.
inline const QString kNoCell =
    QStringLiteral("En la imagen %1, de %2 x %3 píxeles, no cabe ninguna celda de %4 x %5.");
inline const QString kSheetEmpty = QStringLiteral(
    "Todas las celdas de la imagen %1 son transparentes: no hay sprites que añadir.");
// %3 is the room left, not the capacity of the bank: 12 sprites with room for 5 take the arguments
// 12 and 5.
inline const QString kSheetTooBig =
    QStringLiteral("La imagen %1 da %2 sprites, y en el Banco de Sprites solo caben %3 más.");
inline const QString kUndoSheet = QStringLiteral("importación de una hoja de sprites");

// The animation: entries from, to, played in the CPC's pixel shape.
inline const QString kAnimate = QStringLiteral("Animar");
inline const QString kStop = QStringLiteral("Parar");
inline const QString kFrom = QStringLiteral("Desde");
inline const QString kTo = QStringLiteral("Hasta");
inline const QString kFps = QStringLiteral("Img/s");
inline const QString kTipAnimate = QStringLiteral(
    "Mostrar las entradas desde la primera hasta la última, una tras otra, con la forma de "
    "los píxeles del CPC; cualquier cambio la para");
inline const QString kTipFrom = QStringLiteral("Primera entrada de la animación");
inline const QString kTipTo = QStringLiteral("Última entrada de la animación");
inline const QString kTipFps = QStringLiteral("Imágenes por segundo, de 1 a 50");
inline const QString kAnimation = QStringLiteral("Animación");
// %1 is the highest entry number allowed. Equal ends are valid, so one entry alone can be played.
// The rate of 1 to 50 is also written in kTipFps, and the two have to agree.
inline const QString kBadAnimation = QStringLiteral(
    "La animación va de una entrada a otra igual o posterior, entre 1 y %1, a entre 1 y 50 "
    "imágenes por segundo.");

// Undo steps.
inline const QString kUndoBring = QStringLiteral("carga del sprite del banco");
// These two move the entry itself within the bank; kTipUp and kTipDown speak of moving the view.
inline const QString kMoveUp = QStringLiteral("Subir la entrada elegida");
inline const QString kMoveDown = QStringLiteral("Bajar la entrada elegida");

// After the caption while the bank has unsaved work.
inline const QString kUnsavedMark = QStringLiteral("*");
inline const QString kSaveBeforeLoad = QStringLiteral(
    "El Banco de Sprites %1 tiene cambios sin guardar. ¿Quieres guardarlo antes de abrir otro?");
inline const QString kSaveBeforeEnd = QStringLiteral(
    "El Banco de Sprites %1 tiene cambios sin guardar. ¿Quieres guardarlo antes de salir?");

// Tooltips and accessible names.
inline const QString kTipUp = QStringLiteral("Subir: ver la entrada anterior");
inline const QString kTipDown = QStringLiteral("Bajar: ver la entrada siguiente");
inline const QString kTipClear = QStringLiteral("Vaciar la entrada elegida");
// The copy goes from the editor into the entry; the double click of kTipPicture goes the other
// way.
inline const QString kTipFetch =
    QStringLiteral("Copiar el sprite del editor en la entrada elegida");
inline const QString kTipAdd = QStringLiteral("Añadir una entrada vacía al final");
inline const QString kTipSave = QStringLiteral("Guardar el banco en su archivo");
inline const QString kTipClose = QStringLiteral("Cerrar el banco");
inline const QString kTipPng =
    QStringLiteral("Exportar el banco como una imagen PNG, cada entrada bajo su número");
inline const QString kPicture = QStringLiteral("Entrada %1 del banco");
// Under each picture: the entry's number and name.
inline const QString kEntryName = QStringLiteral("%1: %2");
inline const QString kTipPicture =
    QStringLiteral("Clic: elegir esta entrada. Doble clic: llevarla al editor de sprites");
inline const QString kFirstShown = QStringLiteral("Primera entrada mostrada");
inline const QString kCount = QStringLiteral("Número de entradas");
inline const QString kLoaded = QStringLiteral("Banco cargado");
// A label's accessible name: what it shows, then its value.
inline const QString kValueName = QStringLiteral("%1: %2");

} // namespace tarvo::form_banco_texts
