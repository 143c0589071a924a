#include "core/encoding/hex_file.h"

#include "core/encoding/cpc_bytes.h"
#include "core/files/field_reader.h"
#include "core/files/message_text.h"
#include "core/files/number.h"

#include <charconv>
#include <cmath>

namespace tarvo {

std::string hexFileText(const Sprite& sprite, const PenTable& pens, int mode)
{
    const int width = sprite.size().width();
    const int height = sprite.size().height();
    const int bytes = rowByteCount(width, mode);

    std::string out = std::to_string(bytes);
    out += ',';
    out += sprite.size().heightText();
    out += "\r\n";
    if (bytes == 0)
        return out;

    // Straight into a buffer sized for the rows: "db " + "&XX," per byte + CR LF.
    const std::size_t header = out.size();
    out.resize(header + std::size_t(height) * (5 + std::size_t(bytes) * 4));
    char* at = out.data() + header;
    const PenSearch search(pens, mode);
    EncodedRow row{};
    for (int r = 0; r < height; ++r) {
        // The export's row, less a last byte the width only partly fills.
        encodeRow(sprite.cells(), r, width, mode, search, row);
        *at++ = 'd';
        *at++ = 'b';
        *at++ = ' ';
        for (int b = 0; b < bytes; ++b) {
            if (b > 0)
                *at++ = ',';
            const HexPair h = hexPair(row[std::size_t(b)].data);
            *at++ = '&';
            *at++ = h.high;
            *at++ = h.low;
        }
        *at++ = '\r';
        *at++ = '\n';
    }
    out.resize(std::size_t(at - out.data()));
    return out;
}

std::string GeneraHex(const EditorModel& model)
{
    return hexFileText(model.sprite, model.pens, 0);
}
std::string GeneraHexModo1(const EditorModel& model)
{
    return hexFileText(model.sprite, model.pens, 1);
}

Result<void> saveHexFile(const std::string& path, const EditorModel& model, int mode)
{
    return writeFileAtomically(path, mode == 0 ? GeneraHex(model) : GeneraHexModo1(model));
}

namespace {

// A number as the size fields show it: whole numbers without decimals, others with a
// decimal point.
std::string numberText(double v)
{
    char buffer[400];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    if (ec != std::errc{})
        return "0";
    return std::string(buffer, end);
}

// The byte a row field holds: in the first field of a row ("db &XY") the digits are
// characters 5 and 6, in the others ("&XY") characters 2 and 3. A field too short to
// hold both digits gives 0, as the pattern procedures do.
std::uint8_t fieldByte(const std::string& field)
{
    const std::size_t at = !field.empty() && field[0] == 'd' ? 4 : 1;
    if (field.size() < at + 2)
        return 0;
    return std::uint8_t(hexDigitValue(field[at]) * 16 + hexDigitValue(field[at + 1]));
}

} // namespace

Result<HexFileData> parseHexFile(std::string_view text, int mode)
{
    using Out = Result<HexFileData>;
    FieldReader reader{std::string(text)};
    HexFileData data;
    data.mode = mode == 0 ? 0 : 1;
    const int pixels = pixelsPerByte(data.mode);

    const auto countField = reader.next();
    const auto rowsField = reader.next();
    if (!countField || !rowsField)
        return Out::failure("it ends before the byte count and the row count");
    auto count = readNumber(*countField);
    if (count)
        *count += 0.0; // "-0" is a count of 0
    if (!count || *count < 0)
        return Out::failure("the byte count " + quotedField(*countField) +
                            " is not a number of bytes");
    // The row count is a 16-bit whole number, rounded as such.
    const auto rowsValue = readNumber(*rowsField);
    if (!rowsValue || *rowsValue < -0.5 || *rowsValue >= 32767.5)
        return Out::failure("the row count " + quotedField(*rowsField) +
                            " is not a number of rows");
    const long rows = std::lrint(*rowsValue);

    data.widthText = numberText(*count * pixels);
    data.heightText = std::to_string(rows);

    // Bytes b = 0, 1, ... not greater than count - 1: floor(count) of them.
    const double wholeBytes = std::floor(*count);
    if (rows > 0 && wholeBytes > 0) {
        const double lastIndex = double(rows - 1) * kGridColumns + wholeBytes * pixels - 1;
        if (lastIndex > kGridCells - 1)
            return Out::failure("its " + numberText(wholeBytes) + " bytes by " +
                                std::to_string(rows) + " rows run beyond the grid");
    }
    // Past the check above a row's bytes fit the grid; without rows none are read at all.
    const int bytes = rows > 0 ? int(wholeBytes) : 0;
    data.cells.reserve(std::size_t(rows) * std::size_t(bytes) * std::size_t(pixels));
    for (long r = 0; r < rows; ++r) {
        for (int b = 0; b < bytes; ++b) {
            const auto field = reader.next();
            if (!field)
                return Out::failure("it ends early, in row " + std::to_string(r + 1));
            const std::uint8_t value = fieldByte(*field);
            const int first = int(r) * kGridColumns + b * pixels;
            if (data.mode == 0) {
                const auto pens = decodeMode0(value);
                for (int n = 0; n < 2; ++n)
                    data.cells.push_back(
                        {std::uint16_t(first + n), std::uint8_t(pens[std::size_t(n)])});
            } else {
                const auto pens = decodeMode1(value);
                for (int n = 0; n < 4; ++n)
                    data.cells.push_back(
                        {std::uint16_t(first + n), std::uint8_t(pens[std::size_t(n)])});
            }
        }
    }
    return Out::success(std::move(data));
}

void applyHexFile(const HexFileData& data, EditorModel& model)
{
    SpriteSize& size = model.sprite.size();
    size.setWidthText(data.widthText);
    size.setHeightText(data.heightText);
    for (const HexCell& cell : data.cells)
        model.sprite.setCell(cell.index, model.pens.colour(cell.pen));
}

namespace {

Result<void> loadHex(const std::string& path, EditorModel& model, int mode)
{
    const FileRead read = readFile(path, kMaxSpriteFileBytes);
    if (!read.ok())
        return Result<void>::failure(read.error, path);
    const auto parsed = parseHexFile(decodeText(*read.value), mode);
    if (!parsed.ok())
        return Result<void>::failure("not a hexadecimal sprite file: " + parsed.error, path);
    applyHexFile(*parsed.value, model);
    return Result<void>::success();
}

} // namespace

Result<void> CargaHex(const std::string& path, EditorModel& model)
{
    return loadHex(path, model, 0);
}
Result<void> CargaHexModo1(const std::string& path, EditorModel& model)
{
    return loadHex(path, model, 1);
}

} // namespace tarvo
