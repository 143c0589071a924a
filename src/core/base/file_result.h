#pragma once
// What the sprite formats' readers share: their one message and their size limit.

#include "core/base/result.h"

#include <cstddef>

namespace tarvo {

// The editor's one message for a file that cannot be read, is damaged, or cannot be saved.
inline constexpr const char* kArchivoIncorrecto = "Archivo Incorrecto";

// No sprite format comes near this; a bigger file is not one of ours.
inline constexpr std::size_t kMaxSpriteFileBytes = std::size_t(4) << 20;

} // namespace tarvo
