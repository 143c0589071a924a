#pragma once
// The operation tags the file chooser knows: what a request writes, where the chooser
// opens, and what acceptance does besides running the tag's operation.

#include "core/files/working_folders.h"

#include <QString>
#include <optional>
#include <span>

namespace tarvo {

struct ChooserTag
{
    const char* tag;
    // Written into the pattern field by a request; nullptr: the field keeps its pattern.
    const char* pattern;
    // The kept folder the chooser opens on; none: it stays where it is.
    std::optional<WorkingFolder> folder;
    // Acceptance keeps the chosen folder as the "imagenes" folder.
    bool keepsImageFolder;
    // The field that receives the chosen path, for tags that load nothing; nullptr for
    // the tags that load or save.
    const char* field;
};

std::span<const ChooserTag> chooserTags();
// The entry for tag, compared exactly, letter case included; nullptr when unknown.
const ChooserTag* findChooserTag(const QString& tag);

} // namespace tarvo
