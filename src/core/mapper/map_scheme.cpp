/*
 * Turns the scheme between its cell texts and one comma-separated line on disk, and tells which
 * screens its cells stand for. Writing passes through checkScheme first, so that a text which
 * would shift later cells stops it before the folder is prepared. Reading lays the file's fields
 * over an earlier scheme and notes which cells changed; screensSelected then follows those changes
 * in order. The strict schemeCellScreen guards what is written, the looser schemeCellSelection
 * serves what was read.
 */
#include "core/mapper/map_scheme.h"

#include "core/blocks/map_names.h"
#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"
#include "core/files/message_text.h"
#include "core/mapper/mapper_names.h"
#include "core/mapper/mapper_source.h"

namespace tarvo {

std::optional<int> schemeCellSelection(std::string_view text)
{
    return collectedNumberFromText(text);
}

std::optional<int> schemeCellScreen(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so value cannot overflow however long the text is: "256" is
        // refused at its third digit, while "0005" passes as 5.
        if (value > kLastMapNumber)
            return std::nullopt;
    }
    return value;
}

MapperResult checkScheme(const MapScheme& scheme)
{
    for (int i = 0; i < kSchemeCells; ++i) {
        const std::string& text = scheme.cells[std::size_t(i)];
        if (text == kEmptyPlace || schemeCellScreen(text))
            continue;
        MapperResult r;
        r.problem = MapperProblem::SchemeCell;
        r.cell = i;
        r.error = "La casilla de la fila " + std::to_string(i / kSchemeColumns + 1) + ", columna " +
                  std::to_string(i % kSchemeColumns + 1) + " del esquema tiene «" +
                  printableText(text, 40) +
                  "»: cada casilla lleva \"-\" o un número de pantalla del 0 al 255. "
                  "No se ha escrito nada.";
        return r;
    }
    return {};
}

Result<std::string> schemeFileText(const MapScheme& scheme)
{
    const MapperResult check = checkScheme(scheme);
    if (!check.ok())
        return Result<std::string>::failure(check.error);
    std::string line;
    // Room for three digits and a comma per cell, plus CR LF. It is a hint and no limit: leading
    // zeros can make a cell's text longer.
    line.reserve(std::size_t(kSchemeCells) * 4 + 2);
    for (int i = 0; i < kSchemeCells; ++i) {
        if (i > 0)
            line += ',';
        line += scheme.cells[std::size_t(i)];
    }
    line += "\r\n";
    return Result<std::string>::success(std::move(line));
}

MapperResult writeSchemeFile(const MapFolderPaths& folders, const MapScheme& scheme)
{
    MapperResult r = checkScheme(scheme);
    if (!r.ok())
        return r;
    const std::string path = folders.file(MapFolder::Assembler, kSchemeFileName);
    const Result<void> ready = folders.prepare(MapFolder::Assembler);
    if (!ready.ok()) {
        r.addFailure(path, ready.error);
        return r;
    }
    // The value is taken without a check because schemeFileText fails just where checkScheme does,
    // and that has passed above.
    const Result<void> written = writeFileAtomically(path, *schemeFileText(scheme).value);
    if (!written.ok())
        r.addFailure(path, written.error);
    return r;
}

SchemeRead readSchemeText(const MapScheme& before, std::optional<std::string_view> bytes)
{
    SchemeRead read;
    read.scheme = before;
    read.opened = bytes.has_value();
    if (!bytes)
        return read;
    FieldReader fields(decodeText(*bytes));
    for (int i = 0; i < kSchemeCells; ++i) {
        std::optional<std::string> field = fields.next();
        if (!field)
            break;
        std::string& cell = read.scheme.cells[std::size_t(i)];
        // Compared as text, not as a number: "5" replaced by "05" counts as a change.
        if (cell != *field) {
            cell = std::move(*field);
            read.changedCells.push_back(i);
        }
        // Counts fields that matched the old text too, so it can be larger than the number of
        // changed cells.
        read.itemsRead = i + 1;
    }
    return read;
}

SchemeRead recuperar_esquema(const MapFolderPaths& folders, const MapScheme& before)
{
    const std::optional<std::string> bytes =
        readMapperSource(folders.file(MapFolder::Assembler, kSchemeFileName));
    return readSchemeText(before, bytes ? std::optional<std::string_view>(*bytes) : std::nullopt);
}

std::vector<int> screensSelected(const SchemeRead& read, int currentScreen)
{
    std::vector<int> screens;
    int current = currentScreen;
    for (const int i : read.changedCells) {
        const std::optional<int> screen = schemeCellSelection(read.scheme.cells[std::size_t(i)]);
        // The comparison is with the screen selected last, not with all earlier ones: from current
        // screen 5, changed cells 5, 7, 7, 5 give 7, 5.
        if (!screen || *screen == current)
            continue;
        current = *screen;
        screens.push_back(current);
    }
    return screens;
}

TwipsRect schemeCellRect(int i)
{
    const int row = i / kSchemeColumns;
    const int column = i % kSchemeColumns;
    // The step of 240 is less than the size of 285 × 195 across, so neighbours in a row overlap by
    // 45 twips, while rows stay 45 apart. Cell 21 lies at left 600, top 480.
    return {360 + 240 * column, 240 + 240 * row, 285, 195};
}

} // namespace tarvo
