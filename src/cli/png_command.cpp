// tarvo-convert png: a sprite file, a bank, a screen or a map's whole scheme as an indexed
// PNG picture of the CPC colours, which the import takes back pen for pen.

#include "cli/commands.h"
#include "cli/conversion.h"
#include "cli/picture_input.h"
#include "core/bank/bank_file.h"
#include "core/blocks/map_names.h"
#include "core/export/png_sheets.h"
#include "core/files/message_text.h"
#include "core/mapper/map_scheme.h"
#include "core/mapper/mapper_names.h"
#include "core/mapper/screen_file.h"
#include "png/png_writer.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace tarvo::cli {

namespace {

bool endsWith(const std::string& path, std::string_view end)
{
    if (path.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - end.size() + i])) != end[i])
            return false;
    return true;
}

std::optional<int> wholeNumber(const std::string& text, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// The block pictures of the image folder, each read once, as the mapper reads them: a
// missing file or one that holds no picture shows nothing.
class BlockPictures
{
public:
    explicit BlockPictures(const MapFolderPaths& folders) : m_folders(folders) {}

    const Picture* operator()(int block)
    {
        auto found = m_pictures.find(block);
        if (found == m_pictures.end()) {
            PictureRead read =
                readPictureInput(m_folders.file(MapFolder::Images, blockPictureName(block)));
            std::optional<Picture> picture;
            if (read.ok())
                picture = std::move(read.picture);
            found = m_pictures.emplace(block, std::move(picture)).first;
        }
        return found->second ? &*found->second : nullptr;
    }

private:
    const MapFolderPaths& m_folders;
    std::map<int, std::optional<Picture>> m_pictures;
};

// A screen as selecting it in the mapper reads it, or nothing without its file.
std::optional<MapScreen> screenOf(const MapFolderPaths& folders, int number)
{
    const ScreenRead read = readScreen(folders, number, MapScreen{}, kSelectionReads);
    if (!read.opened)
        return std::nullopt;
    return read.screen;
}

int runPng(const std::vector<std::string>& args, const Io& io)
{
    const Command& self = pngCommand();
    int exit = kSuccess;
    const auto parsed = commandArguments(args, self,
                                         {{"--mode", true},
                                          {"--scale", true},
                                          {"--screen", true},
                                          {"--scheme", false},
                                          {"-o", true}},
                                         "input", io, exit);
    if (!parsed)
        return exit;

    const auto out = parsed->value("-o");
    if (!out)
        return usageError(io, self, "no output given (-o OUT.png, or -o - for standard output)");
    // Never over a sprite or a listing by a slip of the keyboard; the map folders name
    // their pictures .gif whatever they hold.
    if (*out != "-" && !endsWith(*out, ".png") && !endsWith(*out, ".gif"))
        return usageError(io, self,
                          "the output must end in .png (or .gif, the name of a map folder's "
                          "pictures)");
    if (*out == "-" && isatty(fileno(io.out)))
        return usageError(io, self,
                          "a PNG picture is no text for a terminal: give -o OUT.png or redirect "
                          "standard output");
    int scale = 1;
    if (const auto text = parsed->value("--scale")) {
        const auto value = wholeNumber(*text, kMinPngScale, kMaxPngScale);
        if (!value)
            return usageError(io, self, "--scale must be a whole number 1 to 16");
        scale = *value;
    }
    const auto screenText = parsed->value("--screen");
    const bool scheme = parsed->has("--scheme");
    if (screenText && scheme)
        return usageError(io, self, "give --screen N or --scheme, not both");

    const std::string& input = parsed->positional[0];
    Parsed<IndexedPicture> picture;
    if (screenText || scheme) {
        if (parsed->has("--mode"))
            return usageError(io, self,
                              "--mode is for sprite files and banks: a map's pictures keep the "
                              "pixels their blocks have");
        std::optional<int> number;
        if (screenText) {
            number = wholeNumber(*screenText, 0, kLastMapNumber);
            if (!number)
                return usageError(io, self, "--screen must be a screen number 0 to 255");
        }
        std::error_code ec;
        if (!std::filesystem::is_directory(input, ec)) {
            fileError(io, input, "is not a folder");
            return kFileError;
        }
        // The folder given is a folder, whatever its last character: its files go inside it.
        std::string prefix = input;
        if (prefix.back() != '/')
            prefix += '/';
        const MapFolderPaths folders(MapFolders{prefix, prefix}, {});
        BlockPictures blocks(folders);
        const BlockPictureSource blockSource = [&blocks](int n) { return blocks(n); };
        if (number) {
            const std::optional<MapScreen> screen = screenOf(folders, *number);
            if (!screen) {
                fileError(io, folders.file(MapFolder::Assembler, screenDataName(*number)),
                          "is missing or cannot be read");
                return kFileError;
            }
            picture = screenPng(*screen, blockSource, scale);
        } else {
            const SchemeRead read = recuperar_esquema(folders, MapScheme{});
            if (!read.opened) {
                fileError(io, folders.file(MapFolder::Assembler, kSchemeFileName),
                          "is missing or cannot be read");
                return kFileError;
            }
            picture = schemePng(
                read.scheme, [&folders](int n) { return screenOf(folders, n); }, blockSource,
                scale);
        }
    } else if (endsWith(input, ".spt")) {
        const auto model = loadSprite(input, parsed->mode, io);
        if (!model)
            return kFileError;
        picture = spritePng(model->sprite, model->pens, parsed->mode, scale);
    } else if (endsWith(input, ".spb")) {
        const auto bank = loadBank(input, "drawn", io);
        if (!bank)
            return kFileError;
        picture = bankSheetPng(*bank, parsed->mode, scale);
    } else {
        return usageError(io, self,
                          "the input must be a sprite file (.spt) or a bank (.spb); a map folder "
                          "takes --screen N or --scheme");
    }
    if (!picture.ok()) {
        fileError(io, input, picture.error);
        return kFileError;
    }
    const auto bytes = pngFileBytes(*picture.value);
    if (!bytes.ok())
        return writeError(io, "cannot write " + *out + ": " + bytes.error);
    return writeOutput(*out, *bytes.value, io);
}

} // namespace

const Command& pngCommand()
{
    static const Command command{
        "png",
        "SPRITE.spt|BANK.spb [--mode 0|1] [--scale N] -o OUT.png\n"
        "      --screen N FOLDER | --scheme FOLDER [--scale N] -o OUT.png",
        "draw a sprite file, a bank, a screen or a map's scheme as an indexed PNG picture",
        "  --mode 0|1    CPC screen mode of a sprite or a bank, 0 by default: a pixel is\n"
        "                2 x 1 picture pixels in mode 0, 1 x 1 in mode 1\n"
        "  --scale N     each picture pixel N x N, 1 (default) to 16\n"
        "  --screen N    screen N (0 to 255) of the map folder FOLDER: mapNNN.asm's cells\n"
        "                0 to 44 as 9 x 5 blocks, each block's picture bloqNNN.gif as it is\n"
        "  --scheme      the map folder's whole esquema.asm: 20 x 9 places, each showing its\n"
        "                screen as --screen does; places with no screen are transparent\n"
        "  -o OUT.png    the picture to write (.png, or .gif for a map folder's block\n"
        "                pictures); \"-\" is standard output\n\n"
        "The picture holds the colours used, the mask pen transparent, so that\n"
        "tarvo-convert import (with --mask-alpha, and --palette auto or the sprite's\n"
        "palette) gives back the same pens. A bank is one sheet: its entries ten to a\n"
        "row, each under a strip with its number; entries are refused as the bank\n"
        "command refuses them.\n",
        runPng};
    return command;
}

} // namespace tarvo::cli
