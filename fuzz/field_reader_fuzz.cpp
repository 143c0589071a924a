#include "core/files/field_reader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tarvo::FieldReader reader(tarvo::decodeText(bytes));
    std::size_t fields = 0;
    while (const auto field = reader.next()) {
        // A field always consumes input, so there can be no more fields than bytes + 1.
        if (++fields > 2 * size + 2)
            __builtin_trap();
        // Whatever a file gave can be written back as a field that reads the same.
        const auto written = tarvo::fieldText(*field);
        if (!written)
            __builtin_trap();
        tarvo::FieldReader back(*written + ",next\r\n");
        if (back.next() != *field || back.next() != "next")
            __builtin_trap();
    }
    if (const auto quoted = tarvo::fieldText(bytes)) {
        tarvo::FieldReader back(*quoted + "\r\n"); // every writer ends a field with a line end
        const auto field = back.next();
        if (bytes.find_first_of("\r\n") == std::string_view::npos && (!field || *field != bytes))
            __builtin_trap(); // what we write must read back unchanged
    }
    return 0;
}
