#include "ui/files/chooser_tag.h"

#include <array>

namespace tarvo {

namespace {
using F = WorkingFolder;
// Sized by its entries: windows add tags of their own.
constexpr auto kTags = std::to_array<ChooserTag>({
    {"GeneraHex", "*.sph", F::Asm, false, nullptr},
    {"CargaHex", "*.sph", F::Asm, false, nullptr},
    {"GuardaSprite", "*.spt", F::Sprite, false, nullptr},
    {"CargaSprite", "*.spt", F::Sprite, false, nullptr},
    {"CargaSpriteSub", "*.spt", F::Sprite, false, nullptr},
    {"BancoSprite", "*.spb", F::Banco, false, "TextRutaBanco"},
    {"GuardaPaleta", "*.pal", F::Paleta, false, nullptr},
    {"CargaPaleta", "*.pal", F::Paleta, false, nullptr},
    {"CargaPaletaImg", nullptr, std::nullopt, true, "Text1"},
    {"CargaSptImg", nullptr, std::nullopt, true, "Text4"},
    {"GuardaListado", "*.asm;*.s;*.c;*.h", F::Asm, false, nullptr},
    {"CargaPaletaConversion", "*.pal", F::Paleta, false, "TextPaletaConversion"},
    {"GuardaPng", "*.png", F::Imagenes, true, nullptr},
    {"GuardaPngBanco", "*.png", F::Imagenes, true, nullptr},
    {"GuardaPantalla", "*.scr", F::Imagenes, true, nullptr},
});
} // namespace

std::span<const ChooserTag> chooserTags()
{
    return kTags;
}

const ChooserTag* findChooserTag(const QString& tag)
{
    for (const ChooserTag& entry : kTags)
        if (tag == QLatin1String(entry.tag))
            return &entry;
    return nullptr;
}

} // namespace tarvo
