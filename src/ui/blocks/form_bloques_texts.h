#pragma once
// Captions, tooltips and messages of the block editor.

#include <QString>

namespace tarvo::form_bloques_texts {

inline const QString kCaption = QStringLiteral("Bloques");
inline const QString kSprites = QStringLiteral(" Sprites ");
inline const QString kSprite = QStringLiteral("Sprite:");
inline const QString kGenerateSubBlocks = QStringLiteral("Generar Subbloques ASM");
inline const QString kGenerateBlocks = QStringLiteral("Generar Fichero Bloques para ASM");
inline const QString kTruePixels = QStringLiteral("Píxeles reales");
inline const QString kTipTruePixels = QStringLiteral(
    "Dibuja los subbloques y el bloque con sus datos en los colores de la paleta");
inline const QString kBeta = QStringLiteral("Atención: Versión BETA 6");
// What the hidden selection holds before any slot is clicked: no slot.
inline const QString kNoSelection = QStringLiteral("Text1");

inline const QString kTransferQuestion =
    QStringLiteral("Ojo, ¿deseas transferir el bloque a posición %1 ?");
inline const QString kNotANumber =
    QStringLiteral("El número de bloque «%1» no es un número: escribe uno del 0 al 255.");
inline const QString kCannotWrite = QStringLiteral("No se puede guardar %1.\n%2");
// After a collection, the sources that were there but could not be read, one a line.
inline const QString kSkipped =
    QStringLiteral("Estos ficheros no se han podido leer y se han dejado fuera:\n%1");
inline const QString kSkippedFile = QStringLiteral("%1: %2");

// Undo steps of the sprite editor.
inline const QString kUndoLoadSprite = QStringLiteral("carga de sprite");

// The window's tooltip: the two folders every file name starts with.
inline const QString kFolders = QStringLiteral("Imágenes: %1\nEnsamblador: %2");

// Tooltips and accessible names.
inline const QString kTipLoadSprite = QStringLiteral("Cargar un sprite para un subbloque");
inline const QString kTipNoAction = QStringLiteral("Sin función");
inline const QString kFirstSlot = QStringLiteral("Primer subbloque de la tira");
inline const QString kSlot = QStringLiteral("Subbloque %1");
inline const QString kTipSlot = QStringLiteral(
    "Clic: elegir este subbloque para los cuartos del bloque. Doble clic: guardar aquí el "
    "sprite cargado");
inline const QString kSlotNumber = QStringLiteral("Número del subbloque %1 de la tira");
inline const QString kQuarter = QStringLiteral("Cuarto del bloque %1");
inline const QString kTipQuarter =
    QStringLiteral("Clic: poner aquí el subbloque elegido en la tira");
inline const QString kBlock = QStringLiteral("Bloque");
inline const QString kTipBlock = QStringLiteral("Doble clic: transferir el bloque");
inline const QString kBlockNumber = QStringLiteral("Número del bloque");
inline const QString kTipGenerateSubBlocks =
    QStringLiteral("Reunir los subbloques 0 a 255 en subbloques.asm");
inline const QString kTipGenerateBlocks =
    QStringLiteral("Reunir los bloques 0 a 255 en bloques.asm");
inline const QString kTipSyntax = QStringLiteral(
    "Sintaxis de bloques y subbloques reunidos: el ensamblador o el compilador que los va a "
    "leer");

} // namespace tarvo::form_bloques_texts
