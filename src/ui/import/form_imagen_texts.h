#pragma once
// Captions and tooltips of the image cell picker.

#include <QString>

namespace tarvo::form_imagen_texts {

inline const QString kCaption = QStringLiteral("Imagen");
inline const QString kPaste = QStringLiteral("Command1");
inline const QString kMagnify = QStringLiteral("x2");
inline const QString kCellSize = QStringLiteral("8x16");
// What the two pointer fields hold before the pointer first moves over the picture.
inline const QString kNoPosition = QStringLiteral("Text1");
inline const QString kInitialScale = QStringLiteral("1");
// The picked cell's file, in the import pictures' folder.
inline const QString kCellFile = QStringLiteral("temp.bmp");

// Tooltips and accessible names.
inline const QString kView =
    QStringLiteral("Imagen: al pasar el ratón se ve la celda de 8 x 16; clic para tomarla");
inline const QString kPreview = QStringLiteral("Celda de 8 x 16");
inline const QString kTipPaste = QStringLiteral("Pegar la imagen del portapapeles");
inline const QString kTipMagnify = QStringLiteral("Ver la imagen al doble de tamaño");
inline const QString kPointerX = QStringLiteral("Posición X del ratón");
inline const QString kPointerY = QStringLiteral("Posición Y del ratón");
inline const QString kScale = QStringLiteral("Escala");

} // namespace tarvo::form_imagen_texts
