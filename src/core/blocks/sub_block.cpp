/*
 * Turns the editor's sprite into assembler data text and stores it with an already encoded picture
 * under one number. saveSubBlock runs the whole path: the shared check, the text, the folders,
 * then the pair of files, leaving at the first step that fails. Its refusals and write failures
 * come back as a MapResult, while the text builder answers with a Result. No state is kept between
 * calls.
 */
#include "core/blocks/sub_block.h"

#include "core/blocks/map_names.h"
#include "core/encoding/hex_file.h"
#include "core/files/file_pair_writer.h"

namespace tarvo {

namespace {

MapResult refused(MapProblem problem, int number, std::string error)
{
    MapResult r;
    r.problem = problem;
    r.number = number;
    r.error = std::move(error);
    return r;
}

MapResult cannotWrite(std::string path, std::string error)
{
    MapResult r;
    r.problem = MapProblem::CannotWrite;
    r.path = std::move(path);
    r.error = std::move(error);
    return r;
}

std::string emptySpriteText(const EditorModel& model)
{
    return "El sprite está vacío (ancho " + std::to_string(model.spriteWidth()) + ", alto " +
           std::to_string(model.spriteHeight()) + "): un subbloque necesita al menos un byte.";
}

} // namespace

Result<std::string> GeneraHex_Mapeado(const EditorModel& model)
{
    if (model.spriteWidth() <= 0 || model.spriteHeight() <= 0)
        return Result<std::string>::failure(emptySpriteText(model));
    // The hexadecimal sprite file's rows are the same bytes; only its count line goes.
    std::string text = hexFileText(model.sprite, model.pens, 0);
    // Adding 1 takes the count line's newline away too; with no newline, npos + 1 wraps to 0 and
    // nothing is erased.
    text.erase(0, text.find('\n') + 1);
    return Result<std::string>::success(std::move(text));
}

MapResult checkSubBlock(int number, const EditorModel& model)
{
    if (!isCollectedNumber(number))
        return refused(MapProblem::NumberOutOfRange, number,
                       "El subbloque " + std::to_string(number) +
                           " no se puede guardar: los subbloques van del 0 al 255.");
    if (model.spriteWidth() <= 0 || model.spriteHeight() <= 0)
        return refused(MapProblem::EmptySprite, number, emptySpriteText(model));
    return {};
}

MapResult saveSubBlock(const MapFolderPaths& folders, int number, const EditorModel& model,
                       std::string_view pictureBytes)
{
    MapResult check = checkSubBlock(number, model);
    if (!check.ok())
        return check;
    // The text builder refuses just the sizes checkSubBlock has already refused, so data.value is
    // read below without a test; the two conditions must stay the same.
    const Result<std::string> data = GeneraHex_Mapeado(model);
    // Both folders are made ready before the pair is written, so a folder failure returns with
    // neither file touched.
    for (const MapFolder f : {MapFolder::Images, MapFolder::Assembler}) {
        const Result<void> ready = folders.prepare(f);
        if (!ready.ok())
            return cannotWrite(folders.ownFolder(f), ready.error);
    }
    const PairWriteResult written =
        writeFilePair(folders.file(MapFolder::Images, subBlockPictureName(number)), pictureBytes,
                      folders.file(MapFolder::Assembler, subBlockDataName(number)), *data.value);
    if (!written.ok())
        return cannotWrite(written.path, written.error);
    return {};
}

} // namespace tarvo
