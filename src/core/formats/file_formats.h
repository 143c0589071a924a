#pragma once
// The file formats that the windows' file chooser and tarvo-convert share: each one's
// name, the wildcard the chooser offers for it, and how it is read and written, so that
// neither side spells them out again.

#include "core/bank/bank_file.h"
#include "core/base/result.h"
#include "core/encoding/hex_file.h"
#include "core/encoding/sprite_file.h"
#include "core/palette/palette_file.h"
#include "core/screen/scr_file.h"
#include "core/sprite/editor_model.h"

#include <string>
#include <string_view>

namespace tarvo {

template <class T> struct FileFormat
{
    const char* name;    // as a message names it: "sprite file"
    const char* pattern; // the chooser's wildcard: "*.spt"
    // Reads the file at path into value; on a failure value is as it was.
    Result<void> (*load)(const std::string& path, T& value);
    // Writes value to path through the atomic writer; nullptr for a format written
    // only from a window's own table.
    Result<void> (*save)(const std::string& path, const T& value);

    // The extension of the pattern, dot included: ".spt".
    constexpr std::string_view extension() const { return std::string_view(pattern).substr(1); }
    // Whether path ends in the extension, in any letter case.
    bool names(std::string_view path) const;
};

namespace formats {

Result<void> loadHex(const std::string& path, EditorModel& model);
Result<void> saveHex(const std::string& path, const EditorModel& model);
Result<void> loadPalette(const std::string& path, PaletteInks& inks);
Result<void> savePalette(const std::string& path, const PaletteInks& inks);
Result<void> loadBank(const std::string& path, BankFile& bank);

// A screen file read in the mode screen.mode holds; a damaged header is read past and
// told in warning.
struct ScreenFile
{
    ScreenPens screen;
    std::string warning;
};
Result<void> loadScreen(const std::string& path, ScreenFile& file);

} // namespace formats

// The editor's sprite: its name, size, pens and inks.
inline constexpr FileFormat<EditorModel> kSpriteFile{"sprite file", "*.spt", CargaSprite,
                                                     saveSpriteFile};
// The sprite's bytes, read and written in the editor's mode.
inline constexpr FileFormat<EditorModel> kHexSpriteFile{"hexadecimal sprite file", "*.sph",
                                                        formats::loadHex, formats::saveHex};
inline constexpr FileFormat<PaletteInks> kPaletteFile{"palette file", "*.pal", formats::loadPalette,
                                                      formats::savePalette};
// A bank cut short is read up to its end; BankFile::cutShort() tells it.
inline constexpr FileFormat<BankFile> kBankFile{"bank file", "*.spb", formats::loadBank, nullptr};
// A whole CPC screen; its writers add the palette or leave out the header as they are asked.
inline constexpr FileFormat<formats::ScreenFile> kScreenFile{"screen file", "*.scr",
                                                             formats::loadScreen, nullptr};

} // namespace tarvo
