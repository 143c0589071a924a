#include "core/mapper/mapper_source.h"

#include "core/files/field_reader.h"

namespace tarvo {

std::optional<std::string> readMapperSource(const std::string& path)
{
    FileRead read = readFileStart(path, kMapperSourceBytes);
    if (read.ok() && read.cutShort) {
        const std::size_t mark = read.value->find_last_of(",\r\n");
        // A comma at the cut would read as one more, empty, field.
        if (mark == std::string::npos)
            read.value->clear();
        else
            read.value->resize((*read.value)[mark] == ',' ? mark : mark + 1);
    }
    return std::move(read.value);
}

} // namespace tarvo
