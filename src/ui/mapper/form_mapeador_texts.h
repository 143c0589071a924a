/*
 * Holds the mapper's Spanish wording as shared QString constants. Some are complete captions, some
 * are templates whose %1 and %2 the caller fills with QString::arg, and some are tails joined to
 * another string, so their leading spaces, full stops and line breaks matter. The markers and
 * their order form the contract with the callers: a reworded text has to keep the same markers
 * with the same meaning, or names and numbers land in the wrong place.
 */
#pragma once
// Captions, tooltips and messages of the mapper.

#include <QString>
#include <array>

namespace tarvo::form_mapeador_texts {

inline const QString kCaption = QStringLiteral("Mapeador");
inline const QString kTruePixels = QStringLiteral("Píxeles reales");
inline const QString kTipTruePixels =
    QStringLiteral("Dibuja cada bloque con los datos de sus cuatro subbloques en los colores de la paleta");
inline const QString kBeta = QStringLiteral("Atención: Versión BETA 6");
inline const QString kScreenFrame = QStringLiteral(" Pantalla ");
inline const QString kBlocksFrame = QStringLiteral(" Bloques ");
// A single space rather than an empty string: a QGroupBox treats it as a title that is present,
// while an empty one counts as no title.
inline const QString kSchemeFrame = QStringLiteral(" ");
inline const QString kMapFrame = QStringLiteral("Mapa");

inline const QString kWidth = QStringLiteral("Ancho (máx 10)");
inline const QString kHeight = QStringLiteral("Alto (máx 6)");
inline const QString kMemory = QStringLiteral("Valor inicial de memoria gráfica");
// Text, not a number: code that wants to calculate with this address has to parse it first, &
// being the mark for hexadecimal.
inline const QString kMemoryStart = QStringLiteral("&C054");
inline const QString kScreenNumber = QStringLiteral("Número Mapa:");
// Above the grid, left to right, and beside it, top to bottom.
inline const std::array<QString, 9> kAxisAcross = {
    QStringLiteral("0"),  QStringLiteral("8"),  QStringLiteral("16"),
    QStringLiteral("24"), QStringLiteral("32"), QStringLiteral("40"),
    QStringLiteral("48"), QStringLiteral("56"), QStringLiteral("64")};
// Five labels in steps of 32, against nine in steps of 8 across, the same 9 × 5 as the cells of
// the screen picture. Index i reads 32 × i, so index 3 is "96". The length is part of the type, so
// one more label also means changing the 5.
inline const std::array<QString, 5> kAxisDown = {QStringLiteral("0"), QStringLiteral("32"),
                                                 QStringLiteral("64"), QStringLiteral("96"),
                                                 QStringLiteral("128")};

inline const QString kDefineBlocks = QStringLiteral("Definir Bloques");
inline const QString kScheme = QStringLiteral("Esquema");
inline const QString kUp = QStringLiteral("Up");
inline const QString kDown = QStringLiteral("Dwn");
inline const QString kCollect = QStringLiteral("Generar Fichero Mapas para ASM");
inline const QString kCoordinates = QStringLiteral("Coord.");
inline const QString kDesign = QStringLiteral("Diseño");
// The same word as kMapFrame and kThumbnails, but a constant of its own: rewording one leaves the
// others as they are.
inline const QString kMap = QStringLiteral("Mapa");
inline const QString kGenerateScheme = QStringLiteral("Generar Esquema");
inline const QString kRecoverScheme = QStringLiteral("Recuperar Esquema");

// The layout's one message, whatever failed.
inline const QString kLayoutError = QStringLiteral("error");

// %1 is the screen whose cells are unsaved. The question must stay answerable by yes or no, since
// offerSave() goes on after a No or a save that worked, and stops when a wanted save fails.
inline const QString kSaveQuestion = QStringLiteral(
    "La pantalla %1 tiene cambios sin guardar. ¿Quieres guardarla antes de cambiar de pantalla?");
inline const QString kCloseQuestion =
    QStringLiteral("La pantalla %1 tiene cambios sin guardar. ¿Quieres guardarla antes de cerrar?");
// %1 is what could not be saved, %2 the reason on a line of its own. Filling both in one arg(a, b)
// call matters for file names: with chained calls, a name that contains "%2" would itself be taken
// for the second marker.
inline const QString kCannotWrite = QStringLiteral("No se puede guardar %1.\n%2");
// A tail for kCannotWrite: it brings its own line break, and "Tampoco" makes sense only after a
// first failure has been named.
inline const QString kMoreNotWritten = QStringLiteral("\nTampoco se han podido guardar: %1.");
// After the collection, the sources that were there but could not be read, one a line.
inline const QString kSkipped =
    QStringLiteral("Estos ficheros no se han podido leer y se han dejado fuera:\n%1");
// One line of the list that goes into kSkipped's %1. Two files give two such lines joined by a
// line break.
inline const QString kSkippedFile = QStringLiteral("%1: %2");
// Both ends of the range count as valid, so 255 is accepted and 256 is not. The limits are written
// into the text and do not follow a change of the check.
inline const QString kBadScreenNumber =
    QStringLiteral("El número de pantalla «%1» no vale: escribe uno del 0 al 255. "
                   "No se guarda el dibujo de la pantalla.");

inline const QString kTiledExport = QStringLiteral("Exportar a Tiled");
inline const QString kTiledImport = QStringLiteral("Importar de Tiled");
inline const QString kTipTiledExport = QStringLiteral(
    "Escribir el mapa para Tiled: los bloques en píxeles reales, un mapa por pantalla con el "
    "tamaño de arriba y el del esquema");
inline const QString kTipTiledImport = QStringLiteral(
    "Leer un mapa de Tiled: el de una pantalla va a su fichero de pantalla; el del esquema, "
    "a una carpeta nueva");
// %1 is the folder and %2 the written files, joined by commas. exportTiledMap() may append
// warnings, so the sentence has to be complete by itself.
inline const QString kTiledExported =
    QStringLiteral("Mapa escrito para Tiled en la carpeta %1: %2.");
inline const QString kTiledExportFailed = QStringLiteral("No se escribe el mapa para Tiled.\n%1");
// The number goes in first and the file's path second, in chained arg calls. That order works
// because the digits of a number cannot be mistaken for a marker.
inline const QString kTiledScreenImported =
    QStringLiteral("La pantalla %1 se ha leído de Tiled y guardado en %2.");
// Tells the person to copy the files because a whole scheme goes to a folder of its own, unlike a
// single screen, which lands in the assembler folder.
inline const QString kTiledSchemeImported = QStringLiteral(
    "El esquema se ha leído de Tiled. Sus pantallas y esquema.asm están en la carpeta nueva "
    "%1 (%2): cópialos a la carpeta de ensamblador para usarlos.");
// Serves two failures of importTiledMap(): the assembler folder could not be prepared, or the
// import itself failed. %1 is the error text in both.
inline const QString kTiledImportFailed = QStringLiteral("No se lee el mapa de Tiled.\n%1");

// Undo steps, read after "Deshacer " and "Rehacer ".
inline const QString kUndoSelect = QStringLiteral("elección de la pantalla %1");
// Lower case and without a full stop because it ends a longer text: screen 12 reads "Deshacer
// carga de la pantalla 12".
inline const QString kUndoLoad = QStringLiteral("carga de la pantalla %1");
inline const QString kUndoGenerate = QStringLiteral("generación del esquema");
inline const QString kUndoRecover = QStringLiteral("recuperación del esquema");

// The window's tooltip: the two folders every file name starts with.
inline const QString kFolders = QStringLiteral("Imágenes: %1\nEnsamblador: %2");

// Tooltips and accessible names.
inline const QString kCells = QStringLiteral("Pantalla");
// Has no final full stop: buildKeys() appends kCellKeys, which starts with one, to make the cells'
// accessible description.
inline const QString kTipCells = QStringLiteral(
    "Clic: poner el bloque actual. Arrastrar: ponerlo en cada casilla por la que pasa");
inline const QString kSlots = QStringLiteral("Bloques");
inline const QString kTipSlots = QStringLiteral("Clic: elegir este bloque como bloque actual");
inline const QString kSlot = QStringLiteral("Bloque %1");
inline const QString kCurrentBlock = QStringLiteral("Bloque actual");
inline const QString kFirstBlock = QStringLiteral("Primer bloque de la lista");
inline const QString kBlockNumber = QStringLiteral("Número del bloque %1 de la lista");
inline const QString kScreenScroll = QStringLiteral("Número de pantalla");
// After the tips of the cells and of the screen number: their keys.
inline const QString kCellKeys =
    QStringLiteral(". Flechas: mover la casilla marcada. Espacio: poner en ella el bloque actual");
// Starts with a space because it follows kScreenScroll directly. Its directions must match
// buildKeys(), where Page Up steps by -1 and Page Down by +1.
inline const QString kScreenKeys = QStringLiteral(" (Re Pág: anterior, Av Pág: siguiente)");
inline const QString kTipLoad = QStringLiteral("Cargar la pantalla de este número");
inline const QString kTipSave = QStringLiteral("Guardar la pantalla con este número");
inline const QString kTipCollect =
    QStringLiteral("Reunir pantallas, bloques y subbloques en mapas.asm, bloques.asm y "
                   "subbloques.asm");
inline const QString kTipSyntax = QStringLiteral(
    "Sintaxis de mapas, bloques y subbloques reunidos: el ensamblador o el compilador que "
    "los va a leer");
inline const QString kCoordinateView = QStringLiteral("Dibujo de la pantalla");
inline const QString kCoordinateAcross = QStringLiteral("Coordenada X");
inline const QString kCoordinateDown = QStringLiteral("Coordenada Y");
// Row first, then column: a caller that passes them the other way round would have the wrong cell
// announced.
inline const QString kSchemeCell = QStringLiteral("Esquema, fila %1, columna %2");
inline const QString kTipSchemeCell =
    QStringLiteral("\"-\" o el número de la pantalla que va aquí. Doble clic: editarla");
inline const QString kTipGenerateScheme =
    QStringLiteral("Guardar esquema.asm y el dibujo de cada pantalla del esquema");
inline const QString kTipRecoverScheme = QStringLiteral("Leer esquema.asm");
inline const QString kThumbnails = QStringLiteral("Mapa");
inline const QString kTipThumbnails = QStringLiteral("Clic: editar esta pantalla");
inline const QString kHorizontalOffset = QStringLiteral("Desplazamiento horizontal del mapa");
inline const QString kVerticalOffset = QStringLiteral("Desplazamiento vertical del mapa");

} // namespace tarvo::form_mapeador_texts
