#pragma once
// What the commands that read or write whole screens share: telling a screen file by its
// name, reading one, and the AMSDOS name of an output.

#include "cli/command.h"
#include "core/disk/amsdos_header.h"
#include "core/screen/screen_memory.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvo::cli {

// A path ending in .scr, in any case.
bool isScreenPath(const std::string& path);

// A screen file read in mode, a damaged header told as a warning; nothing after telling why.
std::optional<ScreenPens> loadScreenFile(const std::string& path, int mode, const Io& io);

// The AMSDOS name the file at path goes by on a CPC disk (its file name upper case), or
// nothing when it is none, problem then saying why.
std::optional<amsdos::FileName> amsdosNameOfPath(const std::string& path, std::string& problem);

} // namespace tarvo::cli
