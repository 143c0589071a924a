/*
 * Converts a screen between its table of block numbers and its one "db" line, and loads and saves
 * that file. Saving checks the screen number, then the width, then the height, and writes nothing
 * if one is refused. Loading lays the file's values over an earlier table and marks which cells
 * were assigned, so that a value that is no number leaves its cell as it was. The label written
 * before the first value and the label length skipped on reading must stay in step.
 */
#include "core/mapper/screen_file.h"

#include "core/blocks/map_names.h"
#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"
#include "core/files/message_text.h"
#include "core/files/number.h"
#include "core/mapper/mapper_names.h"
#include "core/mapper/mapper_source.h"
#include "core/mapper/screen_layout.h"

#include <algorithm>

namespace tarvo {

namespace {

// The label "mapa005  db " before the first value.
constexpr std::size_t kLabelChars = 12;

// Quotes a user's text for a message, passed through printableText with a limit of 40.
std::string shown(std::string_view text)
{
    return "«" + printableText(text, 40) + "»";
}

// A size within 1..max, or why it is none.
Result<int> sizeInRange(int value, const char* name, int max)
{
    if (value < 1 || value > max)
        return Result<int>::failure(std::string("El ") + name + " " + std::to_string(value) +
                                    " no vale: va del 1 al " + std::to_string(max) +
                                    ", y la pantalla no se guarda.");
    return Result<int>::success(value);
}

// A size field's value, or why it gives none.
Result<int> sizeField(std::string_view text, const char* name, int max)
{
    // The text is converted before the range is checked, so a text that is no number and a number
    // out of range get different messages.
    const std::optional<int> value = readInt16(std::string(text));
    if (!value)
        return Result<int>::failure(std::string("El ") + name + " " + shown(text) +
                                    " no es un número: la pantalla no se guarda.");
    return sizeInRange(*value, name, max);
}

MapperResult refused(MapperProblem problem, std::string error)
{
    MapperResult r;
    r.problem = problem;
    r.error = std::move(error);
    return r;
}

} // namespace

Result<ScreenSize> screenSizeFromTexts(std::string_view widthText, std::string_view heightText)
{
    const Result<int> width = sizeField(widthText, "ancho", kMaxLayoutWidth);
    if (!width.ok())
        return Result<ScreenSize>::failure(width.error);
    const Result<int> height = sizeField(heightText, "alto", kMaxLayoutHeight);
    if (!height.ok())
        return Result<ScreenSize>::failure(height.error);
    return Result<ScreenSize>::success({*width.value, *height.value});
}

// The same reading that schemeCellSelection gives a scheme cell, so a typed number and a cell's
// text select a screen by one rule.
std::optional<int> screenNumberFromText(std::string_view text)
{
    return collectedNumberFromText(text);
}

std::string screenFileText(int number, const MapScreen& screen, ScreenSize size)
{
    // With a three-digit number this prefix is 12 characters long, which is kLabelChars. Changing
    // its spacing would make readScreenCells cut the first value in the wrong place.
    std::string line = screenLabel(number) + "  db ";
    // A size whose product passes 191 is cut to the table, so the loop cannot run past its end.
    // The size is not checked here; saveScreen does that before calling.
    const int count = std::min(size.width * size.height, kScreenCells);
    for (int k = 0; k < count; ++k) {
        if (k > 0)
            line += ',';
        line += std::to_string(screen.cells[std::size_t(k)]);
    }
    line += "\r\n";
    return line;
}

ScreenRead readScreenCells(const MapScreen& before, std::optional<std::string_view> bytes,
                           int reads)
{
    ScreenRead read;
    read.screen = before;
    read.opened = bytes.has_value();
    // Keeps the loop inside the table whatever count the caller asks for; zero or less assigns
    // nothing.
    const int count = std::clamp(reads, 0, kScreenCells);
    FieldReader fields(bytes ? std::string(*bytes) : std::string());
    // The value given to cells once the fields run out. It starts at 0, so with no file the cells
    // read become 0. Values 3, 4 with five reads give 3, 4, 4, 4, 4.
    std::int16_t last = 0;
    for (int k = 0; k < count; ++k) {
        const auto cell = std::size_t(k);
        if (const std::optional<std::string> field = fields.next()) {
            // A field longer than three characters is taken to carry the label: "mapa005  db 12"
            // becomes "12". The min keeps substr from throwing on a field shorter than the label,
            // which then gives an empty text.
            const std::string value =
                field->size() > 3 ? field->substr(std::min(kLabelChars, field->size())) : *field;
            const std::optional<int> number = readInt16(value);
            if (!number)
                continue; // the cell keeps its block, and its view its picture
            // Set after the number is accepted, so a refused field does not change what is
            // repeated later.
            last = std::int16_t(*number);
        }
        read.screen.cells[cell] = last;
        // Marked even when the cell already held this number, so assigned tells which cells were
        // set, not which differ.
        read.assigned.set(cell);
    }
    return read;
}

ScreenRead readScreen(const MapFolderPaths& folders, int number, const MapScreen& before, int reads)
{
    const std::optional<std::string> bytes =
        readMapperSource(folders.file(MapFolder::Assembler, screenDataName(number)));
    // The view points into bytes, which lives until the call returns.
    return readScreenCells(before, bytes ? std::optional<std::string_view>(*bytes) : std::nullopt,
                           reads);
}

MapperResult saveScreen(const MapFolderPaths& folders, std::string_view numberText,
                        std::string_view widthText, std::string_view heightText,
                        const MapScreen& screen)
{
    // Checked before the size, so when both are wrong the message is about the number.
    const std::optional<int> number = screenNumberFromText(numberText);
    if (!number)
        return refused(MapperProblem::ScreenNumber,
                       "El número de pantalla " + shown(numberText) +
                           " no vale: escribe uno del 0 al 255. La pantalla no se guarda.");
    const Result<ScreenSize> size = screenSizeFromTexts(widthText, heightText);
    if (!size.ok())
        return refused(MapperProblem::ScreenSize, size.error);
    return saveScreen(folders, *number, *size.value, screen);
}

MapperResult saveScreen(const MapFolderPaths& folders, int number, ScreenSize size,
                        const MapScreen& screen)
{
    // Checked here as well, since this overload can be called with numbers that never went through
    // the text checks.
    if (!isCollectedNumber(number))
        return refused(MapperProblem::ScreenNumber,
                       "El número de pantalla " + std::to_string(number) +
                           " no vale: escribe uno del 0 al 255. La pantalla no se guarda.");
    // Both sizes are checked before the loop starts, and the width comes first, so its message
    // wins when both are out of range.
    for (const Result<int>& checked : {sizeInRange(size.width, "ancho", kMaxLayoutWidth),
                                       sizeInRange(size.height, "alto", kMaxLayoutHeight)})
        if (!checked.ok())
            return refused(MapperProblem::ScreenSize, checked.error);

    MapperResult r;
    const std::string path = folders.file(MapFolder::Assembler, screenDataName(number));
    // The folder must be ready before the write; if it is not, the failure is recorded under the
    // screen file's path, so the caller learns which file was not saved.
    const Result<void> ready = folders.prepare(MapFolder::Assembler);
    if (!ready.ok()) {
        r.addFailure(path, ready.error);
        return r;
    }
    const Result<void> written = writeFileAtomically(path, screenFileText(number, screen, size));
    if (!written.ok())
        r.addFailure(path, written.error);
    return r;
}

} // namespace tarvo
