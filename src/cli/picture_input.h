#pragma once
// The pictures tarvo-convert reads: PNG through libpng; any other format through Qt's
// readers, in a module loaded only then, so that the command starts without Qt.

#include "core/base/picture.h"

#include <string>

namespace tarvo::cli {

PictureRead readPictureInput(const std::string& path);

// The module's file name, beside tarvo-convert or in ../lib/tarvo from its folder.
inline constexpr const char* kPictureModuleName = "tarvo-convert-pictures.so";
// Its one entry point.
inline constexpr const char* kPictureModuleEntry = "tarvo_read_picture";
using PictureModuleEntry = void (*)(const char* bytes, std::size_t size, PictureRead* out);

} // namespace tarvo::cli
