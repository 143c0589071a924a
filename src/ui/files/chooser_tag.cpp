/*
 * Says for each chooser tag which file pattern and working folder go with it, and whether an
 * acceptance keeps the chosen folder as the image folder. ChooserService looks tags up here when
 * an operation is registered, a request is made and a file is accepted. The table is a constant
 * that lives for the whole run, so the pointers and the span given out stay valid.
 */
#include "ui/files/chooser_tag.h"

#include "core/formats/file_formats.h"

#include <array>

namespace tarvo {

namespace {
using F = WorkingFolder;
// Sized by its entries: windows add tags of their own.
constexpr auto kTags = std::to_array<ChooserTag>({
    {"GeneraHex", kHexSpriteFile.pattern, F::Asm, false, nullptr},
    {"CargaHex", kHexSpriteFile.pattern, F::Asm, false, nullptr},
    {"GuardaSprite", kSpriteFile.pattern, F::Sprite, false, nullptr},
    {"CargaSprite", kSpriteFile.pattern, F::Sprite, false, nullptr},
    {"CargaSpriteSub", kSpriteFile.pattern, F::Sprite, false, nullptr},
    {"BancoSprite", kBankFile.pattern, F::Banco, false, "TextRutaBanco"},
    {"GuardaPaleta", kPaletteFile.pattern, F::Paleta, false, nullptr},
    {"CargaPaleta", kPaletteFile.pattern, F::Paleta, false, nullptr},
    {"CargaPaletaImg", nullptr, std::nullopt, true, "Text1"},
    {"CargaSptImg", nullptr, std::nullopt, true, "Text4"},
    {"GuardaListado", "*.asm;*.s;*.c;*.h", F::Asm, false, nullptr},
    {"CargaPaletaConversion", kPaletteFile.pattern, F::Paleta, false, "TextPaletaConversion"},
    {"GuardaPng", "*.png", F::Imagenes, true, nullptr},
    {"GuardaPngBanco", "*.png", F::Imagenes, true, nullptr},
    {"ExportaTiled", "*.tmx", F::MapaAsm, false, nullptr},
    {"ImportaTiled", "*.tmx", F::MapaAsm, false, nullptr},
    {"CargaHojaBanco", "*.png;*.bmp;*.gif", F::Imagenes, true, nullptr},
    {"GuardaPantalla", kScreenFile.pattern, F::Imagenes, true, nullptr},
});
} // namespace

std::span<const ChooserTag> chooserTags()
{
    return kTags;
}

// The match is exact and minds case, so "cargahex" does not find "CargaHex". With two equal tags
// the first would win.
const ChooserTag* findChooserTag(const QString& tag)
{
    for (const ChooserTag& entry : kTags)
        if (tag == QLatin1String(entry.tag))
            return &entry;
    // setOperation() refuses a tag on this result, while a request for it still opens the chooser
    // with the pattern it holds.
    return nullptr;
}

} // namespace tarvo
