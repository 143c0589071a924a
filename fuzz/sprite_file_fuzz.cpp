#include "core/encoding/sprite_file.h"

#include <cstddef>
#include <cstdint>

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = parseSpriteFile(text);
    if (!parsed.ok())
        return 0;
    EditorModel model;
    model.sprite.selectMode(0);
    applySpriteFile(*parsed.value, model);
    for (int i = 0; i < PenTable::kDrawingPens; ++i)
        if (!firmwareColour(std::stoi(model.pens.firmware(i))))
            __builtin_trap();
    // What was loaded saves, and the save reads back as the same sprite.
    const auto saved = GuardaSprite(model);
    if (!saved.ok())
        __builtin_trap(); // a name read is always one the file can keep
    const auto again = parseSpriteFile(*saved.value);
    if (!again.ok())
        __builtin_trap();
    EditorModel reloaded;
    reloaded.sprite.selectMode(0);
    applySpriteFile(*again.value, reloaded);
    // Sizes are saved as numbers, so compare them as numbers: a quoted "  0" reads
    // back as "0".
    const SpriteSize& a = model.sprite.size();
    const SpriteSize& b = reloaded.sprite.size();
    if (reloaded.sprite.name() != model.sprite.name() || !(reloaded.pens == model.pens) ||
        a.width() != b.width() || a.height() != b.height() || a.shownWidth() != b.shownWidth() ||
        a.shownHeight() != b.shownHeight())
        __builtin_trap();
    return 0;
}
