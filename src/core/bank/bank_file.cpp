#include "core/bank/bank_file.h"

#include "core/bank/sprite_bank.h"
#include "core/files/field_reader.h"
#include "core/files/message_text.h"
#include "core/files/number.h"

#include <cmath>
#include <filesystem>
#include <limits>

namespace tarvo {

namespace {

using BankRead = Result<BankFile>;

// A whole number within lo..hi ("3.0" is 3), or nothing.
std::optional<int> wholeIn(const std::string& field, int lo, int hi)
{
    const auto v = readNumber(field);
    if (!v || *v != std::floor(*v) || *v < lo || *v > hi)
        return std::nullopt;
    return int(*v);
}

// A size field as the table holds it: a 16-bit integer, halves to even.
std::optional<int> sizeField(const std::string& field)
{
    return readInt16(field);
}

std::string joinInks(const PenTable& pens)
{
    std::string line;
    for (int i = 0; i < PenTable::kDrawingPens; ++i) {
        if (i > 0)
            line += ',';
        line += pens.firmware(i);
    }
    return line;
}

} // namespace

Result<BankFile> readBankFile(std::string_view bytes)
{
    FieldReader reader(decodeText(bytes));
    BankFile file;

    const auto countField = reader.next();
    if (!countField)
        return BankRead::failure("the file is empty");
    const auto count = wholeIn(*countField, 0, SpriteBank::kMaxEntries);
    if (!count)
        return BankRead::failure("the entry count " + quotedField(*countField) +
                                 " is not 0 to 100");
    file.count = *count;
    file.declared = *count;

    for (int i = 0; i < PenTable::kDrawingPens; ++i) {
        const auto field = reader.next();
        if (!field)
            return BankRead::failure("the file ends before the ink of pen " + std::to_string(i));
        const auto ink = wholeIn(*field, 0, kFirmwareColourCount - 1);
        if (!ink)
            return BankRead::failure("the ink of pen " + std::to_string(i) + ", " +
                                     quotedField(*field) + ", is not a firmware colour 0 to 26");
        file.inks[std::size_t(i)] = *ink;
    }

    file.entries.resize(std::size_t(file.count));
    // A file cut short keeps the whole entries before its end, and counts only those.
    auto cutShort = [&file](int j) {
        file.entries.resize(std::size_t(j - 1));
        file.count = j - 1;
        return BankRead::success(std::move(file));
    };
    for (int j = 1; j <= file.count; ++j) {
        SpriteBanco& entry = file.entries[std::size_t(j - 1)];
        const std::string where = "entry " + std::to_string(j);
        const auto name = reader.next();
        const auto widthField = name ? reader.next() : std::nullopt;
        const auto heightField = widthField ? reader.next() : std::nullopt;
        if (!heightField)
            return cutShort(j);
        const auto width = sizeField(*widthField);
        const auto height = sizeField(*heightField);
        if (!width || *width < 0)
            return BankRead::failure(where + ": the width " + quotedField(*widthField) +
                                     " is not a size");
        if (!height || *height < 0)
            return BankRead::failure(where + ": the height " + quotedField(*heightField) +
                                     " is not a size");
        if (*height > SpriteBanco::kRows)
            return BankRead::failure(where + " has " + std::to_string(*height) +
                                     " rows, more than 41");
        entry.Nombre = *name;
        entry.Ancho = std::int16_t(*width);
        entry.Alto = std::int16_t(*height);
        // A sprite of width 0 copied in keeps its height, and the writer gives each of its
        // rows an empty line; anything else after such a size is not a row of it.
        if (*width == 0) {
            for (int r = 0; r < *height; ++r) {
                const auto field = reader.next();
                if (!field)
                    return cutShort(j);
                if (!field->empty())
                    return BankRead::failure(where + " has rows of width 0");
            }
        }
        for (int r = 0; r < *height; ++r) {
            std::string& row = entry.Filas[std::size_t(r)];
            row.reserve(std::size_t(*width) * 3);
            for (int c = 0; c < *width; ++c) {
                const auto field = reader.next();
                if (!field)
                    return cutShort(j);
                const auto pen = wholeIn(*field, 0, PenTable::kCount - 1);
                if (!pen)
                    return BankRead::failure("row " + std::to_string(r + 1) + " of " + where +
                                             " holds " + quotedField(*field) +
                                             ", which is not a pen 0 to 16");
                if (c > 0)
                    row += ',';
                row += std::to_string(*pen);
            }
        }
    }
    return BankRead::success(std::move(file));
}

Result<std::string> bankFileText(const SpriteBank& bank, const PenTable& pens)
{
    std::string text = std::to_string(bank.count()) + "\r\n" + joinInks(pens) + "\r\n";
    for (int j = 1; j <= bank.count() && j <= SpriteBank::kMaxEntries; ++j) {
        const SpriteBanco& entry = bank.record(j);
        const auto name = fieldText(entry.Nombre);
        if (!name)
            return Result<std::string>::failure(
                "the name of entry " + std::to_string(j) +
                " cannot be written: " + fieldTextProblem(entry.Nombre));
        text += *name;
        text += "\r\n";
        text += std::to_string(entry.Ancho) + "," + std::to_string(entry.Alto) + "\r\n";
        for (int r = 0; r < entry.Alto && r < SpriteBanco::kRows; ++r) {
            text += entry.Filas[std::size_t(r)];
            text += "\r\n";
        }
    }
    return Result<std::string>::success(std::move(text));
}

std::string newBankFileText(const PenTable& pens)
{
    std::string text = "3\r\n" + joinInks(pens) + "\r\n";
    for (int j = 0; j < 3; ++j)
        text += "None\r\n0,0\r\n";
    return text;
}

void applyInks(const BankFile& file, PenTable& pens)
{
    for (int i = 0; i < PenTable::kDrawingPens; ++i)
        pens.setInk(i, file.inks[std::size_t(i)]);
}

Result<void> GuardarBanco(const std::string& path, const SpriteBank& bank, const PenTable& pens)
{
    const auto text = bankFileText(bank, pens);
    if (!text.ok())
        return {false, text.error};
    return writeFileAtomically(path, *text.value);
}

BankLoad CargaBanco(const std::string& path, const PenTable& pens)
{
    BankLoad load;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        const Result<void> written = writeFileAtomically(path, newBankFileText(pens));
        if (!written.ok()) {
            load.failure = BankLoadFailure::CannotCreate;
            load.error = written.error;
            load.path = path;
            return load;
        }
        load.created = true;
    }
    const FileRead read = readFile(path, kMaxBankFileBytes);
    if (!read.ok()) {
        load.failure = BankLoadFailure::CannotRead;
        load.error = read.error;
        load.path = path;
        return load;
    }
    auto parsed = readBankFile(*read.value);
    if (!parsed.ok()) {
        load.failure = BankLoadFailure::Damaged;
        load.error = std::move(parsed.error);
        load.path = path;
        return load;
    }
    load.value = std::move(parsed.value);
    return load;
}

} // namespace tarvo
