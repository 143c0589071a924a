/*
 * Holds the window's wording as Qt strings: captions first, then tooltips and accessible names,
 * then messages with numbered places that the caller fills through arg(). Being inline, each
 * constant is one object however many sources include the header. The accented letters need the
 * compiler to read the source as UTF-8, since QStringLiteral encodes them when it compiles.
 */
#pragma once
// Captions, tooltips and messages of the ASIC sprite editor.

#include <QString>

namespace tarvo::form_asic_texts {

inline const QString kCaption = QStringLiteral("FormAsic");
inline const QString kTitle = QStringLiteral("ASIC Sprite Editor");
inline const QString kTransparent = QStringLiteral("Color Transparente");
inline const QString kTabGraphic = QStringLiteral("Sprite Gráfico");
inline const QString kTabHex = QStringLiteral("Sprite Hex");
inline const QString kTabDisk = QStringLiteral("Disco");
inline const QString kRefresh = QStringLiteral("Refresh");
inline const QString kPaletteAsm = QStringLiteral("Paleta ASM");
inline const QString kSprite = QStringLiteral("Sprite");
inline const QString kPalette = QStringLiteral("Paleta");
inline const QString kSave = QStringLiteral("Save");
inline const QString kLoad = QStringLiteral("Load");
inline const QString kRed = QStringLiteral("R");
inline const QString kGreen = QStringLiteral("G");
inline const QString kBlue = QStringLiteral("B");

// Under the two current pens, which show only their colour.
inline const QString kFrontCaption = QStringLiteral("Izq.");
inline const QString kBackCaption = QStringLiteral("Der.");

// %1 is the pen's number, so each swatch needs its own arg() call before the tip is set.
inline const QString kTipPen = QStringLiteral(
    "Pluma %1: botón izquierdo o derecho para elegirla, doble clic para darle el color");
inline const QString kTipFront = QStringLiteral("Pluma del botón izquierdo");
inline const QString kTipBack = QStringLiteral("Pluma del botón derecho");
// 0 to 15 is one of the three 4-bit levels that make up a 12-bit colour; the range is plain text
// here and does not follow a change in code.
inline const QString kTipRed = QStringLiteral("Nivel de rojo, 0 a 15");
inline const QString kTipGreen = QStringLiteral("Nivel de verde, 0 a 15");
inline const QString kTipBlue = QStringLiteral("Nivel de azul, 0 a 15");
inline const QString kTipPreview = QStringLiteral("Color de los tres niveles");
inline const QString kTipRefresh = QStringLiteral("Añadir el sprite como líneas db");
inline const QString kTipPaletteAsm =
    QStringLiteral("Añadir la paleta como palabras dw para la paleta del Plus");
inline const QString kTipSpritePath = QStringLiteral("Fichero del sprite");
inline const QString kTipPalettePath = QStringLiteral("Fichero de la paleta");
inline const QString kTipSaveSprite = QStringLiteral("Guardar el sprite");
inline const QString kTipLoadSprite = QStringLiteral("Cargar el sprite");
inline const QString kTipSavePalette = QStringLiteral("Guardar la paleta");
inline const QString kTipLoadPalette = QStringLiteral("Cargar la paleta");
inline const QString kGridAccessible = QStringLiteral("Sprite");
inline const QString kListingAccessible = QStringLiteral("Sprite Hex");

inline const QString kCannotRead = QStringLiteral("No se puede leer el fichero %1");
// %1 is the file and %2 the line below it. The text promises that the earlier file is as it was,
// so it suits only a save that leaves that file alone when it fails.
inline const QString kCannotWrite =
    QStringLiteral("No se puede guardar el fichero %1; el fichero anterior sigue como estaba.\n%2");
// 256 is 16 x 16 written out; %2 is how many were found.
inline const QString kShortSprite =
    QStringLiteral("El fichero %1 está incompleto: solo tenía %2 de los 256 pixels.");
inline const QString kShortPalette =
    QStringLiteral("El fichero %1 está incompleto: solo tenía %2 de los 16 colores.");
// The places do not stand in reading order: %1 is the file, %2 the text that is no number, %3 the
// colours read before it. Chained arg() calls fill the lowest number first, so the file is given
// first.
inline const QString kNotANumber = QStringLiteral(
    "Fichero incorrecto: \"%2\" no es un número entero. Se han leído %3 de los 16 colores de %1.");

// Unsaved work, asked with "Guardar", "Descartar" and "Cancelar".
inline const QString kSpriteUnsaved = QStringLiteral(
    "El sprite ASIC tiene cambios sin guardar. ¿Quieres guardarlo en %1 antes de cargar otro?");
inline const QString kPaletteUnsaved = QStringLiteral(
    "La paleta ASIC tiene cambios sin guardar. ¿Quieres guardarla en %1 antes de cargar otra?");
// %1 stands on a line of its own under the question, the place for what is unsaved.
inline const QString kEndUnsaved = QStringLiteral(
    "El editor ASIC tiene cambios sin guardar. ¿Quieres guardarlos antes de salir?\n%1");
inline const QString kUnsavedSprite = QStringLiteral("Sprite: %1");
inline const QString kUnsavedPalette = QStringLiteral("Paleta: %1");

} // namespace tarvo::form_asic_texts
