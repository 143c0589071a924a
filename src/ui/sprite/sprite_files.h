#pragma once
// The sprite editor's file operations, as the chooser runs them with the chosen path.
// Loads are one undo step each; every failure tells the person and changes nothing.

#include <QString>

class QWidget;

namespace tarvo {

class Workspace;

namespace sprite_files {

// Both leave the sprite saved when they succeed; the save says whether it did.
bool GuardaSprite(Workspace* workspace, QWidget* parent, const QString& path);
void CargaSprite(Workspace* workspace, QWidget* parent, const QString& path);
// Both take the mode the editor is in when they run.
void GeneraHex(Workspace* workspace, QWidget* parent, const QString& path);
void CargaHex(Workspace* workspace, QWidget* parent, const QString& path);
// The sprite as a PNG picture in the editor's mode, read back by the import pen for pen.
void GuardaPng(Workspace* workspace, QWidget* parent, const QString& path);

} // namespace sprite_files
} // namespace tarvo
