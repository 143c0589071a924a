/*
 * Holds the Spanish wording of the import windows as constants. Some of them are templates: the
 * caller fills %1 and %2 with arg() and has to supply a value for each marker in the text. Each
 * constant is an inline variable, one object for the whole program, so other global objects must
 * not read it while they are being built, as the order between source files is not fixed. Ranges
 * and limits are spelled out in the sentences and have to change together with the code that
 * checks them.
 */
#pragma once
// Captions, tooltips and messages of the picture import window, and the messages about
// pictures that both import windows give.

#include <QString>

namespace tarvo::form_importar_texts {

inline const QString kCaption = QStringLiteral("Importar Imagen (Ojo, beta)");
inline const QString kPalette = QStringLiteral("Paleta");
inline const QString kDrawing = QStringLiteral("Dibujo");
// What both path fields hold when the window opens.
inline const QString kInitialPath = QStringLiteral("d:\\paleta3.bmp");
inline const QString kBrowse = QStringLiteral("...");
inline const QString kSet = QStringLiteral("Establecer");
inline const QString kLoad = QStringLiteral("Cargar");
inline const QString kWidth = QStringLiteral("Ancho");
inline const QString kHeight = QStringLiteral("Alto");
// Text, not a number, and inside both ranges given further down: 1 to 70 for the width and 1 to 40
// for the height.
inline const QString kInitialSize = QStringLiteral("16");
// Width first, then height, as kTip8x16 and kTip16x16 spell out.
inline const QString k8x16 = QStringLiteral("8x16");
inline const QString k16x16 = QStringLiteral("16x16");
inline const QString kPaste = QStringLiteral("P");
inline const QString kPasteMenu = QStringLiteral("Pegar");
inline const QString kCopyPalette = QStringLiteral("Copiar Paleta");
inline const QString kTransfer = QStringLiteral("Transferir a TARVO");
inline const QString kResize = QStringLiteral("resize");
inline const QString kSearchColours = QStringLiteral("Buscar Colores");
inline const QString kSearchPalette = QStringLiteral("Buscar Paleta");
inline const QString kTransferSprite = QStringLiteral("Transferir Sprite");
inline const QString kExportAsic = QStringLiteral("Exportar ASIC");
inline const QString kExit = QStringLiteral("Salir");
inline const QString kMapTitle = QStringLiteral("Mapa de colores");
inline const QString kTabCpc = QStringLiteral("CPC");
inline const QString kTabCpcPlus = QStringLiteral("CPC+");

// "Cargar" reminds of this after every load.
inline const QString kCheckSize = QStringLiteral("Por favor, comprueba las dimensiones del sprite");

// A transfer or "resize" refuses a size field.
inline const QString kBadWidth =
    QStringLiteral("El ancho «%1» no vale: escribe un número entero del 1 al 70.");
// %1 is quoted as text, so a field that holds no number at all can be shown too. The limit of 40
// is the height of the working picture, as the 70 above is its width.
inline const QString kBadHeight =
    QStringLiteral("El alto «%1» no vale: escribe un número entero del 1 al 40.");

// A picture that cannot be taken; %1 is the file's name.
inline const QString kPictureMissing = QStringLiteral("No existe la imagen %1.");
inline const QString kPictureNotAFile = QStringLiteral("%1 no es un archivo de imagen.");
inline const QString kPictureCannotRead = QStringLiteral("No se puede leer la imagen %1.");
inline const QString kPictureFileTooBig =
    QStringLiteral("El archivo %1 es demasiado grande para ser una imagen.");
// Also the text that fileFailureText falls back on when no other failure fits.
inline const QString kPictureNotAPicture =
    QStringLiteral("%1 no es una imagen que se pueda leer, o está dañada.");
// The limit is part of the sentence; a different limit in the reader needs a different text here
// and in kClipboardTooLarge.
inline const QString kPictureTooLarge =
    QStringLiteral("La imagen %1 mide más de 8192 x 8192 píxeles: no se puede importar.");
// Given for each clipboard failure except a picture that is too large, so it also answers a
// clipboard whose content cannot be taken as a picture.
inline const QString kClipboardEmpty = QStringLiteral("El portapapeles no tiene ninguna imagen.");
inline const QString kClipboardTooLarge = QStringLiteral(
    "La imagen del portapapeles mide más de 8192 x 8192 píxeles: no se puede importar.");
// A picture file that could not be written: its name, then why.
inline const QString kCannotSave = QStringLiteral("No se puede guardar %1.\n%2");
// Used only for the program's own folder. A folder that the configuration names is never made, and
// the text of a failure there comes from saveBmp.
inline const QString kCannotMakeFolder = QStringLiteral("No se puede crear la carpeta %1.");

// Undo steps of the sprite editor.
inline const QString kUndoTransfer = QStringLiteral("transferencia de la imagen");
// Undo texts are lower-case noun phrases without a full stop, like kUndoTransfer above and
// kUndoConversion below; a new one should keep that form.
inline const QString kUndoColourSearch = QStringLiteral("búsqueda de colores");

// Tooltips and accessible names.
inline const QString kSourcePicture =
    QStringLiteral("Imagen de origen (botón del ratón: menú para pegar)");
// The same 70 and 40 stand in kConversionPicture, kBadWidth and kBadHeight; the four texts have to
// change together.
inline const QString kWorkingPicture = QStringLiteral("Imagen de trabajo, 70 x 40");
inline const QString kMapEntry = QStringLiteral("Color %1 del mapa");
inline const QString kReservedEntry = QStringLiteral("Color reservado: no se transfiere");
inline const QString kTipChoosePalette = QStringLiteral("Elegir la imagen de la paleta");
inline const QString kTipChooseDrawing = QStringLiteral("Elegir la imagen del dibujo");
inline const QString kTipSet =
    QStringLiteral("Cargar la imagen de la paleta y buscar sus colores en la primera fila");
inline const QString kTipLoad = QStringLiteral("Cargar la imagen del dibujo");
inline const QString kTipPaste = QStringLiteral("Pegar la imagen del portapapeles");
inline const QString kTip8x16 = QStringLiteral("Ancho 8, alto 16");
inline const QString kTip16x16 = QStringLiteral("Ancho 16, alto 16");
inline const QString kTipCopyPalette =
    QStringLiteral("Copiar las tintas de los lápices del editor al mapa de colores");
// Mode 1 has four pens, hence 0 to 3. By its text this transfer respects the reserved colour,
// while the one of kTipTransferAll chooses among 17 pens.
inline const QString kTipTransferReserved =
    QStringLiteral("Cada píxel de la imagen de trabajo al lápiz más cercano (0 a 3 en modo 1), "
                   "respetando el color reservado");
// Names the file outright, so the name given to the save and the one in this tip have to agree.
inline const QString kTipResize =
    QStringLiteral("Dibujar la imagen al tamaño de Ancho y Alto y guardarla como myfile.bmp");
inline const QString kTipSearchColours = QStringLiteral(
    "Dar a los lápices del editor los colores del dibujo, cada uno con la tinta más cercana");
inline const QString kTipTransferAll =
    QStringLiteral("Cada píxel de la imagen de trabajo al más cercano de los 17 lápices");
// One of two ways to fill the map: this one reads the picture's first row, the one of
// kTipSearchPaletteSquare a square of 16 x 16, which is 256 pixels.
inline const QString kTipSearchPaletteRow =
    QStringLiteral("Llenar el mapa de colores con la primera fila de la imagen");
inline const QString kTipTransferSprite =
    QStringLiteral("Cada píxel de la imagen al lápiz de su color en el mapa");
inline const QString kTipExportToAsic = QStringLiteral(
    "Llevar los 16 x 16 píxeles de la imagen al editor ASIC, cada uno con su color del mapa");
inline const QString kTipExportAsic = QStringLiteral("Sin función");
inline const QString kTipSearchPaletteSquare =
    QStringLiteral("Llenar el mapa de colores con el cuadro de 16 x 16 de la imagen");
inline const QString kTipExit = QStringLiteral("Se cierra con la caja de cierre de la ventana");
// Goes with pixelSourceOf, whose source answers -1 for a position outside the picture.
inline const QString kOutsideEntry = QStringLiteral("-1: un punto fuera de la imagen");

// The "Conversión" group.
inline const QString kConversion = QStringLiteral("Conversión");
inline const QString kTable = QStringLiteral("Tabla");
inline const QString kDistance = QStringLiteral("Distancia");
inline const QString kDither = QStringLiteral("Tramado");
inline const QString kStrength = QStringLiteral("Intensidad");
// Same wording as kPalette, but a constant of its own: this one belongs to the conversion, so
// either can change alone.
inline const QString kConversionPalette = QStringLiteral("Paleta");
inline const QString kConvert = QStringLiteral("Convertir");
// The opaque copy of a picture has lost its transparency, so this choice depends on
// TakenPicture::withAlpha, which is null for a picture without an alpha channel.
inline const QString kMaskAlpha = QStringLiteral("Transparentes a máscara");
inline const QString kTipMaskAlpha = QStringLiteral(
    "Los píxeles transparentes (menos de la mitad opacos) toman el lápiz de máscara");
inline const QString kTransferConversion = QStringLiteral("Transferir conversión");
inline const QString kTableTarvo = QStringLiteral("TARVO");
inline const QString kTableIdeal = QStringLiteral("Ideal");
inline const QString kTablePlus = QStringLiteral("Plus");
inline const QString kTableMeasured = QStringLiteral("Medida en monitor");
inline const QString kDistanceCiede = QStringLiteral("CIEDE2000");
inline const QString kDistanceOkLab = QStringLiteral("OKLab");
inline const QString kDistanceRgb = QStringLiteral("RGB");
inline const QString kDitherNone = QStringLiteral("Ninguno");
inline const QString kDitherFloyd = QStringLiteral("Floyd–Steinberg");
inline const QString kDitherAtkinson = QStringLiteral("Atkinson");
inline const QString kDitherSierra = QStringLiteral("Sierra Lite");
// One arg() call fills both markers, since arg() replaces each copy of the lowest-numbered one: 4
// gives "Bayer 4×4".
inline const QString kDitherBayer = QStringLiteral("Bayer %1×%1");
inline const QString kPaletteCurrent = QStringLiteral("Lápices actuales");
inline const QString kPaletteFile = QStringLiteral("Archivo de paleta…");
inline const QString kPaletteAutomatic = QStringLiteral("Automática");
inline const QString kUndoConversion = QStringLiteral("transferencia de la conversión");
inline const QString kConversionPicture = QStringLiteral("Vista previa de la conversión, 70 x 40");
inline const QString kTipTable =
    QStringLiteral("Los colores del CPC con que se compara y se muestra la imagen");
inline const QString kTipDistance = QStringLiteral("Cómo se mide lo parecidos que son dos colores");
inline const QString kTipDither =
    QStringLiteral("Cómo se reparte el error entre los píxeles vecinos");
inline const QString kTipStrength = QStringLiteral("Cuánto del tramado se aplica, de 0 a 100 %");
inline const QString kTipConversionPalette = QStringLiteral(
    "Las tintas de la conversión: las de los lápices, las de un archivo o las que mejor "
    "van con la imagen");
inline const QString kTipPaletteFile =
    QStringLiteral("Archivo de paleta (.pal) para «Archivo de paleta…»");
inline const QString kTipBrowsePaletteFile =
    QStringLiteral("Elegir el archivo de paleta (.pal) de la conversión");
inline const QString kLocks = QStringLiteral("Fijar lápices");
inline const QString kLock = QStringLiteral("Fijar el lápiz %1");
// %1 is the pen, %2 its ink.
inline const QString kTipLock = QStringLiteral(
    "Fijar el lápiz %1: la paleta automática le deja su tinta, %2, y elige las demás");
inline const QString kTipConvert = QStringLiteral(
    "Convertir la imagen al tamaño de Ancho x Alto, sin deformarla, y mostrar el resultado "
    "antes de transferirlo");
inline const QString kTipTransferConversion = QStringLiteral(
    "Llevar la conversión mostrada a la rejilla del sprite, con su tamaño y sus tintas, en un "
    "solo paso que se deshace");
// A palette file for the conversion that cannot be used; %1 is its name.
inline const QString kPaletteFileMissing = QStringLiteral("No se puede leer la paleta %1.");
// %1 is the file's name. The CPC has 27 inks, so the numbers run from 0 to 26, and one is needed
// for each of the 16 pens.
inline const QString kPaletteFileBad =
    QStringLiteral("%1 no es un archivo de paleta: hacen falta 16 números del 0 al 26.");
// Quotes the caption of the button to press first, so it has to follow the wording of kConvert.
inline const QString kNothingConverted =
    QStringLiteral("Primero convierte la imagen con «Convertir».");

// A whole CPC screen: the conversion's button, its question and its files.
inline const QString kScreen = QStringLiteral("Pantalla");
inline const QString kTipScreen = QStringLiteral(
    "Convertir toda la imagen, sin deformarla, en una pantalla del modo del editor con los "
    "ajustes de «Conversión», mostrarla y guardarla como .scr con su paleta .pal");
// %1 is the mode.
inline const QString kScreenQuestion =
    QStringLiteral("Así queda la pantalla en modo %1. ¿La guardas como archivo .scr, con su "
                   "paleta en un .pal al lado?");
// askToSaveScreen makes this the default button. Pressing it only answers the question; the files
// are written by saveScreenFiles.
inline const QString kSaveScreen = QStringLiteral("Guardar…");
inline const QString kCancelScreen = QStringLiteral("Cancelar");
inline const QString kNoPicture = QStringLiteral("Primero carga una imagen.");
inline const QString kNoScreen = QStringLiteral("Primero convierte la imagen con «Pantalla».");
// %1 is the file's name.
inline const QString kScreenBadName = QStringLiteral(
    "«%1» no es un nombre de archivo del CPC (hasta 8 caracteres, un punto y hasta 3, sin "
    "espacios): la pantalla no se guarda.");
// For a file that could not be read at all. One that was read but is no screen gets
// kScreenFileBad, where 16512 is the 16384 bytes of the screen plus the 128 of the header.
inline const QString kScreenCannotRead = QStringLiteral("No se puede leer la pantalla %1.");
// %1 is the file's name, %2 its size.
inline const QString kScreenFileBad = QStringLiteral(
    "%1 no es un archivo de pantalla: mide %2 bytes, y uno tiene 16384, o 16512 con su "
    "cabecera AMSDOS.");
// A warning and not a refusal: takeScreenFile returns the picture along with it.
inline const QString kScreenHeaderDamaged =
    QStringLiteral("La cabecera AMSDOS de %1 está dañada; se lee la pantalla que la sigue.");

} // namespace tarvo::form_importar_texts
