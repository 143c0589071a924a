#include "cli/picture_input.h"

#include "core/files/picture_file.h"
#include "png/png_reader.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tarvo::cli {

namespace {

PictureRead moduleFailure(std::string why)
{
    PictureRead read;
    read.failure = PictureFailure::NotAPicture;
    read.error = "is not a PNG file, and the reader of other formats cannot be loaded (" +
                 std::move(why) + ")";
    return read;
}

// Beside the program in a build folder, under lib/tarvo once installed. Only these two
// places, both fixed relative to the program: never a path from the environment, which
// would let anyone who sets a variable run their code inside tarvo-convert.
std::vector<std::filesystem::path> modulePlaces(const std::filesystem::path& folder)
{
    return {folder / kPictureModuleName,
            folder.parent_path() / "lib" / "tarvo" / kPictureModuleName};
}

// Loaded once and kept: Qt's readers stay usable for the rest of the run.
PictureModuleEntry moduleEntry(std::string& why)
{
    static std::string failure;
    static const PictureModuleEntry entry = []() -> PictureModuleEntry {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) {
            failure = "the program's own folder is unknown: " + error.message();
            return nullptr;
        }
        const std::vector<std::filesystem::path> places = modulePlaces(self.parent_path());
        const auto found = std::find_if(places.begin(), places.end(), [](const auto& place) {
            std::error_code ignored;
            return std::filesystem::is_regular_file(place, ignored);
        });
        if (found == places.end()) {
            failure = "neither " + places[0].string() + " nor " + places[1].string() + " exists";
            return nullptr;
        }
        const std::string module = found->lexically_normal().string();
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* message = dlerror();
            failure = message ? message : module;
            return nullptr;
        }
        auto* read = reinterpret_cast<PictureModuleEntry>(dlsym(handle, kPictureModuleEntry));
        if (!read)
            failure = module + " has no " + kPictureModuleEntry;
        return read;
    }();
    why = failure;
    return entry;
}

PictureRead decodeAny(std::string_view bytes)
{
    if (isPng(bytes))
        return readPngBytes(bytes);
    std::string why;
    const PictureModuleEntry entry = moduleEntry(why);
    if (!entry)
        return moduleFailure(why);
    PictureRead read;
    entry(bytes.data(), bytes.size(), &read);
    return read;
}

} // namespace

PictureRead readPictureInput(const std::string& path)
{
    return readPictureFileWith(path, decodeAny);
}

} // namespace tarvo::cli
