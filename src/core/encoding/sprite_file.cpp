#include "core/encoding/sprite_file.h"

#include "core/files/field_reader.h"
#include "core/files/message_text.h"
#include "core/files/number.h"
#include "core/sprite/recolour.h"

#include <cctype>
#include <cmath>

namespace tarvo {

Result<std::string> GuardaSprite(const EditorModel& model)
{
    using Out = Result<std::string>;
    const auto name = fieldText(model.sprite.name());
    if (!name)
        return Out::failure("the name cannot be written: " + fieldTextProblem(model.sprite.name()));

    const SpriteSize& size = model.sprite.size();
    const int width = size.width();
    const int height = size.height();
    std::string out;
    out.reserve(64 + std::size_t(height) * std::size_t(width) * 3);
    out += *name;
    out += "\r\n";
    out += size.widthText();
    out += ',';
    out += size.heightText();
    out += "\r\n";
    if (width > 0) {
        // A sprite holds few colours: BuscaColor is asked once for each, the answer kept.
        struct Known
        {
            Colour colour;
            std::int16_t pen;
        };
        std::vector<Known> known;
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                const Colour colour = model.sprite.cell(cellIndex(r, c));
                std::int16_t pen = -1;
                for (const Known& k : known)
                    if (k.colour == colour)
                        pen = k.pen;
                if (pen < 0) {
                    pen = BuscaColor(std::to_string(colour), model.pens);
                    if (known.size() < 64)
                        known.push_back({colour, pen});
                }
                if (c > 0)
                    out += ',';
                if (pen >= 10)
                    out += char('0' + pen / 10);
                out += char('0' + pen % 10);
            }
            out += "\r\n";
        }
    }
    for (int i = 0; i < PenTable::kDrawingPens; ++i) {
        if (i > 0)
            out += ',';
        out += model.pens.firmware(i);
    }
    out += "\r\n";
    return Out::success(std::move(out));
}

Result<void> saveSpriteFile(const std::string& path, const EditorModel& model)
{
    const auto bytes = GuardaSprite(model);
    if (!bytes.ok())
        return {false, bytes.error};
    return writeFileAtomically(path, *bytes.value);
}

namespace {

// A field read as a whole number from low to high, or nothing.
std::optional<int> wholeNumber(const std::string& field, int low, int high)
{
    // Nearly every field is one or two plain digits: read those without the general
    // number conversion, which gives the same value for them.
    if (!field.empty() && field.size() <= 2 && std::isdigit(static_cast<unsigned char>(field[0])) &&
        std::isdigit(static_cast<unsigned char>(field.back()))) {
        const int v = field.size() == 1 ? field[0] - '0' : (field[0] - '0') * 10 + (field[1] - '0');
        if (v < low || v > high)
            return std::nullopt;
        return v;
    }
    const auto v = readNumber(field);
    if (!v || *v != std::floor(*v) || *v < low || *v > high)
        return std::nullopt;
    return int(*v);
}

} // namespace

Result<SpriteFileData> parseSpriteFile(std::string_view text)
{
    using Out = Result<SpriteFileData>;
    FieldReader reader{std::string(text)};
    SpriteFileData data;

    const auto name = reader.next();
    if (!name)
        return Out::failure("it is empty");
    data.name = *name;

    const auto widthField = reader.next();
    const auto heightField = reader.next();
    if (!widthField || !heightField)
        return Out::failure("it ends before the size");
    // The counts are 16-bit whole numbers, rounded as such; a size below 0 is no size.
    auto count = [](const std::string& field) -> std::optional<int> {
        const auto v = readNumber(field);
        if (!v || *v < -0.5 || *v >= 32767.5)
            return std::nullopt;
        return int(std::lrint(*v));
    };
    const auto width = count(*widthField);
    if (!width)
        return Out::failure("the width " + quotedField(*widthField) + " is not a size");
    const auto height = count(*heightField);
    if (!height)
        return Out::failure("the height " + quotedField(*heightField) + " is not a size");
    data.widthText = *widthField;
    data.heightText = *heightField;
    data.width = *width;
    data.height = *height;

    if (data.width > 0 && data.height > 0) {
        const long last = long(data.height - 1) * kGridColumns + data.width - 1;
        if (last > kGridCells - 1)
            return Out::failure("its " + std::to_string(data.width) + " by " +
                                std::to_string(data.height) + " pixels run beyond the grid");
    }
    for (int r = 0; r < data.height; ++r) {
        for (int c = 0; c < data.width; ++c) {
            const auto field = reader.next();
            if (!field)
                return Out::failure("it ends early, in row " + std::to_string(r + 1));
            const auto pen = wholeNumber(*field, 0, PenTable::kMaskPen);
            if (!pen)
                return Out::failure("row " + std::to_string(r + 1) + " holds " +
                                    quotedField(*field) + ", which is not a pen 0 to 16");
            data.pens[std::size_t(r * kGridColumns + c)] = std::uint8_t(*pen);
        }
    }
    for (int i = 0; i < PenTable::kDrawingPens; ++i) {
        const auto field = reader.next();
        if (!field)
            return Out::failure("it ends before the ink of pen " + std::to_string(i));
        const auto ink = wholeNumber(*field, 0, kFirmwareColourCount - 1);
        if (!ink)
            return Out::failure("the ink of pen " + std::to_string(i) + ", " + quotedField(*field) +
                                ", is not a firmware colour 0 to 26");
        data.inks[std::size_t(i)] = *ink;
    }
    return Out::success(std::move(data));
}

void applySpriteFile(const SpriteFileData& data, EditorModel& model)
{
    std::array<Colour, PenTable::kDrawingPens> oldColours{};
    std::array<Colour, PenTable::kDrawingPens> newColours{};
    for (int i = 0; i < PenTable::kDrawingPens; ++i) {
        oldColours[std::size_t(i)] = model.pens.colour(i);
        newColours[std::size_t(i)] = kFirmwareColours[std::size_t(data.inks[std::size_t(i)])];
    }

    model.sprite.setName(data.name);

    SpriteSize& size = model.sprite.size();
    size.setHeightText(data.heightText);
    size.setWidthText(data.widthText);
    size.TextAncho_Change();

    // Each cell once, by the colour it had before the load: no pen's change is seen by
    // the pens after it.
    CellArray& cells = model.sprite.cells();
    recolourCells(cells, oldColours, newColours);
    const Colour mask = model.pens.colour(PenTable::kMaskPen);
    for (int r = 0; r < data.height; ++r) {
        for (int c = 0; c < data.width; ++c) {
            const auto at = std::size_t(r * kGridColumns + c);
            const int pen = data.pens[at];
            cells[at] = pen == PenTable::kMaskPen ? mask : newColours[std::size_t(pen)];
        }
    }

    for (int i = 0; i < PenTable::kDrawingPens; ++i)
        model.pens.setInk(i, data.inks[std::size_t(i)]);
}

Result<void> CargaSprite(const std::string& path, EditorModel& model)
{
    const FileRead read = readFile(path, kMaxSpriteFileBytes);
    if (!read.ok())
        return Result<void>::failure(read.error, path);
    const auto parsed = parseSpriteFile(decodeText(*read.value));
    if (!parsed.ok())
        return Result<void>::failure("not a sprite file: " + parsed.error, path);
    applySpriteFile(*parsed.value, model);
    return Result<void>::success();
}

} // namespace tarvo
