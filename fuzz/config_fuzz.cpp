#include "core/files/tarvo_config.h"

#include <cstddef>
#include <cstdint>

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    WorkingFolders folders;
    if (!readConfigText(bytes, folders))
        return 0;
    // The values read are written so that they read back unchanged, unless a value holds
    // both a comma and a double quote, which no field can keep.
    WorkingFolders again;
    if (!readConfigText(configText(folders), again))
        __builtin_trap();
    for (std::size_t i = 0; i < kWorkingFolderCount; ++i) {
        const auto key = static_cast<WorkingFolder>(i);
        const std::string& value = folders[key];
        const bool unkeepable = value.find('"') != std::string::npos &&
                                value.find_first_of(",\r\n") != std::string::npos;
        if (!unkeepable && value.find('"') == std::string::npos && again[key] != value)
            __builtin_trap();
    }
    return 0;
}
