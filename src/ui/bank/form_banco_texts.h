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
inline const QString kCannotSave = QStringLiteral(
    "No se puede guardar el Banco de Sprites %1; el archivo anterior sigue como estaba.\n%2");
inline const QString kQuoteInName = QStringLiteral(
    "El nombre de la entrada %1 no se puede guardar: unas comillas (\") al principio, o junto "
    "a una coma, un salto de línea o un blanco inicial, no caben en el Banco de Sprites. El "
    "archivo anterior sigue como estaba.");
inline const QString kCannotSavePng = QStringLiteral(
    "No se puede guardar la imagen PNG %1; el archivo anterior sigue como estaba.\n%2");
inline const QString kCutShort = QStringLiteral(
    "El Banco de Sprites %1 está incompleto: de las %3 entradas que anuncia solo tiene %2 "
    "completas. Se han cargado esas %2; al guardarlo, tendrá %2.");

// Undo steps.
inline const QString kUndoBring = QStringLiteral("carga del sprite del banco");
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
