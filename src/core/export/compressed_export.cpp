/*
 * Turns a finished export back into bytes, compresses them with zx0 and writes the result in the
 * same syntax. compressExport chooses the way: a raw file goes to zx0 as one block, while C and
 * assembler text is read line by line. Both readers keep one open Piece that gathers label, bytes
 * and comments until its data ends; the piece is then compressed and written through DataWriter. A
 * line that cannot be read ends the whole job with a failure quoting it, so no partial export
 * comes back.
 */
#include "core/export/compressed_export.h"

#include "core/export/data_line.h"
#include "core/export/data_writer.h"
#include "core/export/label.h"
#include "core/files/message_text.h"
#include "core/zx0/zx0.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarvo {

namespace {

// The same line end as DataWriter's, since the defines put together here stand beside its lines.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kBytesPerLine = 16;

// Splits at the line feed and leaves a carriage return on the line, so callers trim. Blank lines
// are kept, which keeps the line numbers in failures right; a final line feed adds no line. The
// views point into text, which must outlive them.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// Values separated by commas, each one fitting max; a last comma allowed (C's rows).
bool appendValues(std::string_view list, std::uint32_t max, std::vector<std::uint8_t>& out)
{
    list = trimmedBlanks(list);
    if (!list.empty() && list.back() == ',')
        list.remove_suffix(1);
    while (true) {
        const std::size_t comma = list.find(',');
        // Eight hexadecimal digits just fill 32 bits, so the number cannot wrap before it is
        // compared with max. An empty field, as in "1,,2", has no number and fails here.
        const auto value = dataNumber(trimmedBlanks(list.substr(0, comma)), 8);
        if (!value || *value > max)
            return false;
        // max also chooses the width: above 0xFF each value gives two bytes, low byte first, so
        // 0x0FFF adds FF and then 0F. Values added before a bad one stay in out, so after a false
        // result the bytes must not be used.
        out.push_back(std::uint8_t(*value & 0xFF));
        if (max > 0xFF)
            out.push_back(std::uint8_t(*value >> 8));
        if (comma == std::string_view::npos)
            return true;
        list.remove_prefix(comma + 1);
    }
}

// One array or labelled block while it is gathered. Comments wait here because the label goes out
// before them; in assembler text an empty label stands for data met before any label.
struct Piece
{
    std::string label;
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> comments;
};

std::string sizeComment(std::size_t size, std::size_t delta)
{
    return "zx0, " + std::to_string(size) + " bytes decompressed, delta " + std::to_string(delta);
}

// Cuts the stream into lines of 16 bytes, the last taking what is left: 40 bytes make 16, 16 and
// 8.
void writeStream(DataWriter& writer, std::span<const std::uint8_t> stream)
{
    for (std::size_t at = 0; at < stream.size(); at += kBytesPerLine)
        writer.bytes(stream.subspan(at, std::min(kBytesPerLine, stream.size() - at)),
                     DataUse::Table);
}

void writeAssemblerPiece(DataWriter& writer, const Piece& piece)
{
    writer.begin(piece.label);
    for (const std::string& c : piece.comments)
        writer.comment(c);
    const zx0::Compressed z = zx0::compress(piece.bytes);
    writer.comment(piece.bytes.empty() ? std::string("zx0, no bytes: nothing to decompress")
                                       : sizeComment(piece.bytes.size(), z.delta));
    writeStream(writer, z.stream);
    writer.end();
}

// Uses a DataWriter of its own for each array, so that the two defines can go ahead of it. _SIZE
// counts bytes and not elements: an unsigned short array of 3 values gets _SIZE 6, and its stream
// is written as unsigned char.
std::string cPiece(const Piece& piece)
{
    const zx0::Compressed z = zx0::compress(piece.bytes);
    const std::string name = upperCase(piece.label);
    std::string out = "#define " + name + "_SIZE " + std::to_string(piece.bytes.size()) +
                      std::string(kLineEnd) + "#define " + name + "_ZX0_SIZE " +
                      std::to_string(z.stream.size()) + std::string(kLineEnd);
    DataWriter writer(Syntax::C);
    writer.begin(piece.label + "_zx0");
    for (const std::string& c : piece.comments)
        writer.comment(c);
    if (!piece.bytes.empty())
        writer.comment(sizeComment(piece.bytes.size(), z.delta));
    writeStream(writer, z.stream);
    return out + writer.take();
}

std::string lineError(std::size_t number, std::string_view line)
{
    return "line " + std::to_string(number) +
           " of the export cannot be compressed: " + quotedField(std::string(trimmedBlanks(line)));
}

// Works in two states. With no piece open, a line is a define, a comment, an empty declaration or
// the start of an array; with one open, it is a comment, a row of values or the closing "};".
Result<std::string> compressC(std::string_view text)
{
    std::string out;
    std::optional<Piece> open;
    std::uint32_t max = 0xFF;
    std::size_t number = 0;
    for (const std::string_view raw : linesOf(text)) {
        ++number;
        const std::string_view line = trimmedBlanks(raw);
        if (line.empty())
            continue;
        if (open) {
            if (line == "};") {
                out += cPiece(*open);
                open.reset();
            } else if (line.starts_with("/*")) {
                open->comments.push_back(
                    std::string(trimmedBlanks(line.substr(2, line.size() - 4))));
            } else if (!appendValues(line, max, open->bytes)) {
                return Result<std::string>::failure(lineError(number, raw));
            }
            continue;
        }
        // The space at the end of each type matters: "const unsigned char* const ", which
        // DataWriter writes for a table of addresses, matches none of these, so such a table is
        // refused.
        constexpr std::string_view kChar = "const unsigned char ", kShort = "const unsigned short ";
        constexpr std::string_view kExtern = "extern const unsigned char ";
        if (line.starts_with("#define ") || line.starts_with("/*")) {
            out += std::string(line) + std::string(kLineEnd);
        } else if (line.starts_with(kExtern) && line.size() > kExtern.size() + 3) {
            // A piece without a value: nothing to decompress, but still declared.
            const std::string label(line.substr(kExtern.size(), line.size() - kExtern.size() - 3));
            // The three characters cut from the end are "[];".
            const std::string name = upperCase(label);
            out += "#define " + name + "_SIZE 0" + std::string(kLineEnd) + "#define " + name +
                   "_ZX0_SIZE 0" + std::string(kLineEnd) + std::string(kExtern) + label +
                   "_zx0[];" + std::string(kLineEnd);
        } else if ((line.starts_with(kChar) || line.starts_with(kShort)) &&
                   line.find('[') != std::string_view::npos) {
            // "const unsigned short pal[16] = {" gives the label pal and a max of 0xFFFF, which
            // makes appendValues store two bytes a value. The 16 is not read; the rows decide the
            // size.
            const bool words = line.starts_with(kShort);
            const std::size_t from = (words ? kShort : kChar).size();
            open = Piece{std::string(line.substr(from, line.find('[') - from)), {}, {}};
            max = words ? 0xFFFF : 0xFF;
        } else {
            return Result<std::string>::failure(lineError(number, raw));
        }
    }
    // An array is added to out at its "};", so success here would drop this one without a word.
    if (open)
        return Result<std::string>::failure("the export ends inside the array " + open->label);
    return Result<std::string>::success(std::move(out));
}

// "dw #0FFF,#0F00" and the like, which the byte reader does not take.
bool readWordLine(std::string_view line, Piece& piece)
{
    std::size_t end = 0;
    while (end < line.size() && !isDataBlank(line[end]))
        ++end;
    const std::string directive = lowerCase(line.substr(0, end));
    if (directive != "dw" && directive != "defw" && directive != ".dw")
        return false;
    // A bad value gives false just as another directive does. compressAssembler then passes the
    // line on to readDataLine, which takes no word directive, so the export still fails.
    return appendValues(line.substr(end), 0xFFFF, piece.bytes);
}

Result<std::string> compressAssembler(std::string_view text, Syntax syntax)
{
    DataWriter writer(syntax);
    std::optional<Piece> open;
    std::size_t number = 0;
    const auto flush = [&] {
        if (open)
            writeAssemblerPiece(writer, *open);
        open.reset();
    };
    for (const std::string_view raw : linesOf(text)) {
        ++number;
        const std::string_view line = trimmedBlanks(raw);
        if (line.empty())
            continue;
        if (line.front() == ';') {
            const std::string comment(trimmedBlanks(line.substr(1)));
            if (open)
                open->comments.push_back(comment);
            else
                writer.comment(comment);
            continue;
        }
        if (open && readWordLine(line, *open))
            continue;
        if (!open) {
            // Tried on a spare piece, so that a line of another kind does not leave an empty piece
            // open.
            Piece unlabelled;
            if (readWordLine(line, unlabelled)) {
                open = std::move(unlabelled);
                continue;
            }
        }
        // A label line: "name:", "name", sdasz80's "_name::".
        if (line.find_first_of(" \t,") == std::string_view::npos) {
            // For sdasz80 "_bloq007::" becomes bloq007; without this the writer would add a second
            // underscore.
            std::string_view name = line;
            while (!name.empty() && name.back() == ':')
                name.remove_suffix(1);
            if (syntax == Syntax::Sdasz80 && name.starts_with("_"))
                name.remove_prefix(1);
            if (!labelProblem(name)) {
                flush();
                open = Piece{std::string(name), {}, {}};
                continue;
            }
        }
        // Takes raw and not the trimmed line, because readDataLine tells a label by its standing
        // in the first column.
        const Result<DataLineRead> read = readDataLine(raw);
        if (!read.ok())
            return Result<std::string>::failure(lineError(number, raw));
        if (!read.value->label.empty()) {
            flush();
            std::string label = read.value->label;
            // sdasz80's global labels carry the C compiler's underscore, which the
            // writer puts back.
            if (syntax == Syntax::Sdasz80 && label.starts_with("_"))
                label.erase(0, 1);
            open = Piece{std::move(label), {}, {}};
        }
        if (!open)
            open = Piece{};
        for (const int v : read.value->values)
            open->bytes.push_back(std::uint8_t(v));
    }
    // No label follows the last piece to push it out.
    flush();
    return Result<std::string>::success(writer.take());
}

} // namespace

Result<std::string> compressExport(std::string_view text, Syntax syntax)
{
    switch (syntax) {
    case Syntax::Bin: {
        const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
        if (text.empty())
            return Result<std::string>::failure("the export holds no bytes to compress");
        const zx0::Compressed z = zx0::compress(std::span(begin, text.size()));
        return Result<std::string>::success(
            std::string(reinterpret_cast<const char*>(z.stream.data()), z.stream.size()));
    }
    case Syntax::C:
        return compressC(text);
    case Syntax::Basic:
        return Result<std::string>::failure("a BASIC line holds no data to compress");
    default:
        return compressAssembler(text, syntax);
    }
}

} // namespace tarvo
