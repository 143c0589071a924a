/*
 * Keeps the chooser's Spanish wording in one place, as inline constants that all including files
 * share. The form uses them as captions, tooltips, placeholders and accessible names, so changing
 * one string can alter several of these at once.
 */
#pragma once
// Captions, tooltips and messages of the file chooser and of the working folders.

#include <QString>

namespace tarvo::form_archivo_texts {

inline const QString kCaption = QStringLiteral("Archivo");
inline const QString kFiles = QStringLiteral("Archivos");
inline const QString kAccept = QStringLiteral("Aceptar");
inline const QString kExit = QStringLiteral("Salir");

// The fields and lists have no caption of their own: these name them for the tooltip
// and for screen readers.
inline const QString kTag = QStringLiteral("Operación");
inline const QString kPattern = QStringLiteral("Tipo de fichero");
// Serves as both the accessible name and the placeholder of the name field.
inline const QString kFileName = QStringLiteral("Nombre del fichero");
inline const QString kDrives = QStringLiteral("Unidad");
inline const QString kFolders = QStringLiteral("Carpetas");
inline const QString kFileList = QStringLiteral("Ficheros");

inline const QString kTipTag = QStringLiteral("Operación que se hará al aceptar");
// The promise that an empty pattern shows every file rests on FileList, which then passes no
// filter to QDir.
inline const QString kTipPattern =
    QStringLiteral("Ficheros que se muestran, por ejemplo *.spt (vacío: todos)");
inline const QString kTipFileName =
    QStringLiteral("Nombre del fichero: elige uno de la lista o escribe uno nuevo");
inline const QString kTipDrives = QStringLiteral("Unidad o punto de montaje");
inline const QString kTipFolders = QStringLiteral("Carpeta: doble clic o Intro para entrar");
inline const QString kTipFileList =
    QStringLiteral("Ficheros de la carpeta: doble clic para aceptar");
// The keys named in this tip and the next are handled in FormArchivo::keyPressEvent(); change them
// together.
inline const QString kTipAccept = QStringLiteral("Aceptar (Intro)");
inline const QString kTipExit = QStringLiteral("Salir sin hacer nada (Esc)");
// Names the list for screen readers and fills it as placeholder while no entry is selected.
inline const QString kRecent = QStringLiteral("Recientes");
inline const QString kTipRecent =
    QStringLiteral("Los últimos ficheros de esta operación: elija uno para usarlo");
// Appears while the pattern is empty, which is exactly when all files are listed.
inline const QString kPatternPlaceholder = QStringLiteral("Todos los ficheros");
inline const QString kPathCaption = QStringLiteral("Ruta:");
// Accessible name of the path label; the path itself goes into its accessible description.
inline const QString kPath = QStringLiteral("Ruta que usará Aceptar");

inline const QString kConfigReset =
    QStringLiteral("La ruta indicada en el archivo config no existe, se restablecerá.");
// Whoever shows this message fills %1 and %2 with arg(), so both marks must survive a rewording.
inline const QString kConfigNotSaved =
    QStringLiteral("No se pudo guardar el archivo config (%1): las carpetas de trabajo no se "
                   "guardarán en esta sesión.\n%2");

} // namespace tarvo::form_archivo_texts
