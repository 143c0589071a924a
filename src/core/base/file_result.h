#pragma once
// What the sprite formats' readers and writers give back.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace tarvo {

// The editor's one message for a file that cannot be read, is damaged, or cannot be saved.
inline constexpr const char* kArchivoIncorrecto = "Archivo Incorrecto";

// No sprite format comes near this; a bigger file is not one of ours.
inline constexpr std::size_t kMaxSpriteFileBytes = std::size_t(4) << 20;

// A value read or built, or why there is none.
template <class T> struct Parsed
{
    std::optional<T> value;
    std::string error;

    bool ok() const { return value.has_value(); }
    static Parsed failure(std::string why) { return Parsed{std::nullopt, std::move(why)}; }
    static Parsed success(T v) { return Parsed{std::move(v), {}}; }
};

// A load into the editor: ok, or why nothing was changed.
struct LoadResult
{
    bool ok = false;
    std::string error;
};

} // namespace tarvo
