#include "cli/picture_input.h"

#include "core/files/picture_file.h"
#include "png/png_reader.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>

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
        const std::string module = (self.parent_path() / kPictureModuleName).string();
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* message = dlerror();
            failure = message ? message : module;
            return nullptr;
        }
        auto* found = reinterpret_cast<PictureModuleEntry>(dlsym(handle, kPictureModuleEntry));
        if (!found)
            failure = module + " has no " + kPictureModuleEntry;
        return found;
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
