/*
 * Writes the editor's sprite and palette as text files and reads them back into the model. Saving
 * formats the whole text and then replaces the file in one step. Loading reads the whole file,
 * splits it into fields and applies what was found, even if the file ends early; the result tells
 * how many pixels or pens that was. A sprite saved or completely loaded also clears the listing,
 * while palette files leave it alone.
 */
#include "core/asic/asic_files.h"

#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"
#include "core/shell/app_folder.h"

#include <filesystem>
#include <optional>

namespace tarvo {

namespace {

namespace fs = std::filesystem;
using Outcome = AsicFileResult::Outcome;

// Both files are 16 short lines; anything this big is not one of them.
constexpr std::size_t kMaxFileBytes = 1 << 20;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// "db" and the blanks after it open each row of a sprite file; assemblers read it in
// either case.
std::string withoutDb(std::string field)
{
    // The size test makes field[2] readable, and the blank is required: "db 5" becomes "5", but
    // "db5" is kept whole.
    if (field.size() > 2 && (field[0] == 'd' || field[0] == 'D') &&
        (field[1] == 'b' || field[1] == 'B') && isBlank(field[2])) {
        std::size_t begin = 2;
        while (begin < field.size() && isBlank(field[begin]))
            ++begin;
        field.erase(0, begin);
    }
    return field;
}

// The blank-separated words of a field; a field of nothing but blanks is one empty word.
std::vector<std::string> words(const std::string& field)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < field.size()) {
        while (i < field.size() && isBlank(field[i]))
            ++i;
        const std::size_t begin = i;
        while (i < field.size() && !isBlank(field[i]))
            ++i;
        if (i > begin)
            out.push_back(field.substr(begin, i - begin));
    }
    // The empty word keeps an empty field's place, so a palette line ",," still counts as three
    // levels.
    if (out.empty())
        out.emplace_back();
    return out;
}

std::optional<std::string> readText(const std::string& path)
{
    const std::optional<std::string> bytes = readFileBytes(path, kMaxFileBytes);
    if (!bytes)
        return std::nullopt;
    return decodeText(*bytes);
}

AsicFileResult write(const std::string& path, const std::string& bytes, int count)
{
    // The offered folder may not exist yet on a fresh installation; any other folder is
    // the user's to make.
    std::error_code ignored;
    // Both paths are normalised as text before comparing, so a spelling such as "asic/./" still
    // matches. The folder is empty for a bare file name.
    const fs::path folder = fs::path(path).parent_path().lexically_normal();
    // A failure to create the folder is ignored because the write that follows then fails and
    // reports it.
    if (!folder.empty() && folder == fs::path(defaultAsicFolder()).lexically_normal())
        fs::create_directories(folder, ignored);
    const Result<void> written = writeFileAtomically(path, bytes);
    if (!written.ok())
        return AsicFileResult::ended(Outcome::CannotWrite, 0, path, written.error);
    return AsicFileResult::ended(Outcome::Done, count, path);
}

} // namespace

std::string formatAsicSprite(const AsicEditorModel& model)
{
    std::string text;
    for (int r = 0; r < AsicEditorModel::kSide; ++r)
        text += "db " + model.rowPens(r) + "\r\n";
    return text;
}

std::vector<std::string> readAsicSprite(const std::string& text)
{
    std::vector<std::string> pens;
    FieldReader reader(text);
    // Stops at 256 pens; whatever follows them in the file is not read.
    while (pens.size() < std::size_t(AsicEditorModel::kPixelCount)) {
        std::optional<std::string> field = reader.next();
        if (!field)
            break;
        // Applied to every field, since the fields come as one run and a row may start at any of
        // them.
        pens.push_back(withoutDb(std::move(*field)));
    }
    return pens;
}

std::string formatAsicPalette(const AsicEditorModel& model)
{
    std::string text;
    for (int i = 0; i < AsicEditorModel::kPenCount; ++i) {
        const AsicLevels& l = model.pen(i).levels;
        // A pen that never received levels is written as ",,", which readAsicPalette takes back as
        // three empty levels.
        text += l[0] + "," + l[1] + "," + l[2] + "\r\n";
    }
    return text;
}

// Levels are gathered by count, not by line: three in a row make a pen, whether blanks or field
// ends separate them. The channel carries over from one field to the next, so "1 2" followed by
// "3" is one pen.
AsicPaletteRead readAsicPalette(const std::string& text)
{
    AsicPaletteRead read;
    FieldReader reader(text);
    AsicLevels pen;
    std::array<int, 3> lines{};
    std::size_t channel = 0;
    while (read.pens.size() < std::size_t(AsicEditorModel::kPenCount)) {
        const std::optional<std::string> field = reader.next();
        if (!field)
            break;
        for (const std::string& word : words(*field)) {
            // An empty word is a valid empty level and must bypass the number check.
            std::optional<std::string> level =
                word.empty() ? std::optional<std::string>(std::string()) : asicWholeNumber(word);
            if (!level) {
                // Pens completed before the bad word stay in the result; the one being gathered is
                // dropped.
                read.notANumber = true;
                read.badValue = word;
                return read;
            }
            pen[channel] = std::move(*level);
            lines[channel] = reader.line();
            if (++channel == pen.size()) {
                read.pens.push_back(pen);
                read.lines.push_back(lines);
                channel = 0;
                // One field can hold many words, and the outer loop checks the count only between
                // fields; without this a seventeenth pen could be added.
                if (read.pens.size() == std::size_t(AsicEditorModel::kPenCount))
                    break;
            }
        }
    }
    // An unfinished pen is left out: 47 levels give 15 pens.
    return read;
}

AsicFileResult saveAsicSprite(const std::string& path, AsicEditorModel& model)
{
    AsicFileResult result = write(path, formatAsicSprite(model), AsicEditorModel::kPixelCount);
    // A failed save keeps the listing.
    if (result.ok())
        model.clearListing();
    return result;
}

AsicFileResult loadAsicSprite(const std::string& path, AsicEditorModel& model)
{
    const std::optional<std::string> text = readText(path);
    if (!text)
        return AsicFileResult::ended(Outcome::CannotRead, 0, path);
    const std::vector<std::string> pens = readAsicSprite(*text);
    // Applied before the length check, so a short file still changes the pixels it covers, but the
    // listing is then kept.
    model.loadPixelPens(pens);
    if (pens.size() < std::size_t(AsicEditorModel::kPixelCount))
        return AsicFileResult::ended(Outcome::Short, int(pens.size()), path);
    model.clearListing();
    return AsicFileResult::ended(Outcome::Done, int(pens.size()), path);
}

AsicFileResult saveAsicPalette(const std::string& path, const AsicEditorModel& model)
{
    return write(path, formatAsicPalette(model), AsicEditorModel::kPenCount);
}

AsicFileResult loadAsicPalette(const std::string& path, AsicEditorModel& model)
{
    const std::optional<std::string> text = readText(path);
    if (!text)
        return AsicFileResult::ended(Outcome::CannotRead, 0, path);
    const AsicPaletteRead read = readAsicPalette(*text);
    // The pens read before a bad value or an early end are applied too. With a bad fifth word, one
    // pen changes and the count is 1.
    model.loadPenLevels(read.pens);
    const int reached = int(read.pens.size());
    // Tested before the length, because a read stopped by a bad word is always short as well.
    if (read.notANumber)
        return AsicFileResult::ended(Outcome::NotANumber, reached, path, read.badValue);
    if (reached < AsicEditorModel::kPenCount)
        return AsicFileResult::ended(Outcome::Short, reached, path);
    return AsicFileResult::ended(Outcome::Done, reached, path);
}

std::string defaultAsicFolder()
{
    // The same folder that write() creates when it is missing; make_preferred gives it the
    // platform's separators.
    return (fs::path(applicationFolder()) / "asic").make_preferred().string();
}

std::string defaultAsicSpritePath()
{
    return (fs::path(defaultAsicFolder()) / "sprite1.spt").string();
}

std::string defaultAsicPalettePath()
{
    return (fs::path(defaultAsicFolder()) / "paleta.pal").string();
}

} // namespace tarvo
