/*
 * Holds the sprite editor's mostly Spanish wording as inline constants, so all sources that
 * include it share one QString per text. QStringLiteral lays the characters out at compile time,
 * and the accented ones need the source read as UTF-8. Texts with %1 or %2 are patterns to be
 * filled through QString::arg before they are shown, so a marker added or dropped here must be
 * matched at the call. Keys named in the tips are plain wording: B, G, Z, X and the brackets are
 * bound in addSpriteKeys, and a key changed there has to be changed here too.
 */
#pragma once
// Captions, tooltips and messages of the sprite editor.

#include <QString>

namespace tarvo::form_tarvo_texts {

// The counts are the pens a CPC pixel can take: 16 in mode 0, 4 in mode 1. kUnsavedMark goes after
// either caption and brings its own leading space.
inline const QString kCaptionMode0 = QStringLiteral("TARVO Modo 0: 16 Colores");
inline const QString kCaptionMode1 = QStringLiteral("TARVO Modo 1: 4 Colores");
// After the caption while the sprite holds work no file has.
inline const QString kUnsavedMark = QStringLiteral(" *");
// A yes to this wording means save first, not drop the changes; rewording it the other way round
// would swap the meaning of the answers. The same goes for kLoadQuestion.
inline const QString kEndQuestion =
    QStringLiteral("El sprite tiene cambios sin guardar. ¿Quieres guardarlo antes de salir?");
inline const QString kLoadQuestion = QStringLiteral(
    "El sprite tiene cambios sin guardar. ¿Quieres guardarlo antes de cargar otro?");
inline const QString kTitle = QStringLiteral("TARVO 3 (b14) CPC Sprites");
inline const QString kAbout = QStringLiteral("About");
inline const QString kColours = QStringLiteral("Colores");
inline const QString kUseMask = QStringLiteral("Usar mascara");
inline const QString kSprite = QStringLiteral("Sprite");
inline const QString kWidth = QStringLiteral("Pixels Ancho");
inline const QString kHeight = QStringLiteral("Alto");
inline const QString kMode0 = QStringLiteral("Modo 0");
inline const QString kMode1 = QStringLiteral("Modo 1");
inline const QString kPreview = QStringLiteral("Vista Previa");
inline const QString kHex = QStringLiteral("Código HEX (ASM)");
inline const QString kBank = QStringLiteral("Banco Sprites");
inline const QString kImport = QStringLiteral("Importar. Beta");
inline const QString kAsic = QStringLiteral("ASIC");
inline const QString kName = QStringLiteral("Nombre");
inline const QString kBankFirst = QStringLiteral("Hay que indicar primero el Banco de Sprites");

// Tooltips of the picture buttons, which have no caption.
inline const QString kTipPencil = QStringLiteral("Lápiz (B)");
// Names two steps because Z only selects the ZoomPick tool; the cell pressed afterwards says which
// part to enlarge.
inline const QString kTipZoom = QStringLiteral("Zoom (Z): pulsa una celda para ampliarla");
inline const QString kTipFill =
    QStringLiteral("Relleno (G): pulsa una celda para rellenar su zona con el color del botón");
inline const QString kTipCopy = QStringLiteral("Copiar (Ctrl+C)");
inline const QString kTipPaste = QStringLiteral("Pegar (Ctrl+V)");
inline const QString kTipCut = QStringLiteral("Cortar (Ctrl+X)");
inline const QString kTipClear = QStringLiteral("Borrar con el color derecho (Supr)");
inline const QString kTipMirrorLeftRight = QStringLiteral("Espejo izquierda-derecha");
inline const QString kTipMirrorTopBottom = QStringLiteral("Espejo arriba-abajo");
inline const QString kFlipVertical = QStringLiteral("Voltear vertical");
inline const QString kTipFlipVertical =
    QStringLiteral("Voltear el sprite de arriba abajo; se deshace con Ctrl+Z");
inline const QString kTipGrid = QStringLiteral("Rejilla (Ctrl+G)");
inline const QString kTipExit = QStringLiteral("Salir");
inline const QString kTipSave = QStringLiteral("Guardar sprite (Ctrl+S)");
inline const QString kTipOpen = QStringLiteral("Cargar sprite (Ctrl+O)");
inline const QString kPng = QStringLiteral("PNG");
inline const QString kTipSavePng = QStringLiteral("Exportar el sprite como imagen PNG");
// %1 is the path and %2 the writer's error. GuardaPng fills both in one arg call, which replaces
// them in a single pass; with two chained calls, a path that itself contains %1 or %2 would be
// taken for a marker.
inline const QString kCannotSavePng = QStringLiteral(
    "No se puede guardar la imagen PNG %1; el archivo anterior sigue como estaba.\n%2");
inline const QString kTipGenerateHex = QStringLiteral("Generar fichero HEX");
inline const QString kTipLoadHex = QStringLiteral("Cargar fichero HEX");
inline const QString kTipShowAsm = QStringLiteral("Ver código ASM");
inline const QString kTipCopyAsm = QStringLiteral("Copiar el listado al portapapeles");
inline const QString kTipSaveAsm = QStringLiteral("Guardar el listado en un fichero");
inline const QString kTipSyntax =
    QStringLiteral("Sintaxis del listado: el ensamblador o el compilador que lo va a leer");
// Marked like kCannotSavePng. The promise about the earlier file rests on the listing being
// written through the atomic writer.
inline const QString kCannotSaveListing = QStringLiteral(
    "No se puede guardar el listado en %1; el archivo anterior sigue como estaba.\n%2");
// Beside the listing of a mode 1 sprite with cells its bytes cannot hold.
inline const QString kMode1PenWarning =
    QStringLiteral("Aviso: %1 celdas usan las plumas 4 a 15, que el modo 1 no puede mostrar; "
                   "se escriben como pluma 0 (la primera en la columna %2, fila %3).");
// The singular keeps %1 although the count can only be 1, so both warnings take the same three
// values: count, column, row. Without it, arg would give the count to the lowest marker left, %2,
// and the column would show the wrong number.
inline const QString kMode1PenWarningOne =
    QStringLiteral("Aviso: %1 celda usa una pluma de 4 a 15, que el modo 1 no puede mostrar; "
                   "se escribe como pluma 0 (en la columna %2, fila %3).");
inline const QString kListingHeaderAlone =
    QStringLiteral("El listado en C se guarda en un fichero .c, con su .h al lado para incluirlo; "
                   "elige %1.");
inline const QString kTipPreview = QStringLiteral("Dibujar la vista previa");
inline const QString kPreviewButton = QStringLiteral("Ver");
inline const QString kTipChooseBank = QStringLiteral("Elegir banco de sprites");
inline const QString kTipOpenBank = QStringLiteral("Abrir banco de sprites");
// The bracket keys go round the current mode's pens, so in mode 1 they stay within pens 0 to 3.
inline const QString kTipLeftColour = QStringLiteral(
    "Color del botón izquierdo ([ y ]: pluma anterior y siguiente; X: cambiar con el derecho)");
inline const QString kTipRightColour =
    QStringLiteral("Color del botón derecho (X: cambiar con el izquierdo)");
// Fill this and kTipPenKeys separately, then join them: both use %1, so a single arg on the joined
// text would put the pen number in the place of the left key as well.
inline const QString kTipPen = QStringLiteral("Pluma %1: botón izquierdo o derecho para elegirla");
// After a pen's tip: its keys for the left and for the right colour.
inline const QString kTipPenKeys = QStringLiteral(" (teclas %1 y %2)");
inline const QString kGridAccessible = QStringLiteral("Sprite");

} // namespace tarvo::form_tarvo_texts
