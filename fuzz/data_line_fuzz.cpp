#include "core/export/data_line.h"
#include "core/export/data_writer.h"
#include "core/files/line_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace tarvo;

namespace {

// What a written piece reads back as: its label line and its one data line together.
DataLineRead readPiece(const std::string& text)
{
    DataLineRead piece;
    bool first = true;
    LineReader lines(text);
    while (const auto line = lines.next()) {
        const auto read = readDataLine(*line);
        if (!read.ok())
            __builtin_trap(); // the writer wrote a line the reader refuses
        if (!read.value->label.empty()) {
            if (!piece.label.empty())
                __builtin_trap();
            piece.label = read.value->label;
        }
        if (read.value->values.empty())
            continue;
        if (!first)
            __builtin_trap(); // one call, one data line
        first = false;
        piece.hex = read.value->hex;
        piece.values = read.value->values;
    }
    return piece;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto read = readDataLine(line);
    if (!read.ok()) {
        if (read.error.empty())
            __builtin_trap(); // a refusal always says why
        return 0;
    }
    for (const int v : read.value->values)
        if (v < 0 || v > 255)
            __builtin_trap();
    // A line read is written again in each syntax the collections read from and reads
    // back the same: the label, the values and their form.
    for (const Syntax syntax : {Syntax::Tarvo, Syntax::Pasmo, Syntax::Rasm, Syntax::Sjasmplus}) {
        DataWriter writer(syntax);
        writer.begin(read.value->label);
        const std::vector<int>& values = read.value->values;
        if (read.value->hex) {
            const std::vector<std::uint8_t> bytes(values.begin(), values.end());
            writer.bytes(bytes, DataUse::Table);
        } else {
            writer.decimals(values, DataUse::Table);
        }
        if (readPiece(writer.take()) != *read.value)
            __builtin_trap();
    }
    return 0;
}
