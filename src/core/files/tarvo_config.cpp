#include "core/files/tarvo_config.h"

#include "core/files/field_reader.h"

#include <functional>
#include <optional>

namespace tarvo {

namespace {
// Far more than 16 lines of folders. Of a bigger file only this much is read: its first
// fields are the folders, whatever follows them.
constexpr std::size_t kMaxConfigBytes = 1 << 20;

// The file's first kMaxConfigBytes bytes, whole lines only: a line cut in two is no value.
std::optional<std::string> configStart(const std::string& path)
{
    return readFileStartLines(path, kMaxConfigBytes);
}

// Hands fields 1 to count to take, in order; false when the text ends before.
bool readFields(std::string_view bytes, int count,
                const std::function<void(int, std::string)>& take)
{
    FieldReader reader(decodeText(bytes));
    for (int field = 1; field <= count; ++field) {
        std::optional<std::string> value = reader.next();
        if (!value)
            return false;
        take(field, std::move(*value));
    }
    return true;
}

bool readFileFields(const std::string& path, int count,
                    const std::function<void(int, std::string)>& take)
{
    const std::optional<std::string> bytes = configStart(path);
    return bytes && readFields(*bytes, count, take);
}
} // namespace

bool readConfigText(std::string_view bytes, WorkingFolders& folders)
{
    return readFields(bytes, 2 * int(kWorkingFolderCount), [&](int field, std::string value) {
        if (field % 2 == 0)
            folders[static_cast<WorkingFolder>(field / 2 - 1)] = std::move(value);
    });
}

bool lee_path(const std::string& path, WorkingFolders& folders)
{
    const std::optional<std::string> bytes = configStart(path);
    return bytes && readConfigText(*bytes, folders);
}

std::string configText(const WorkingFolders& folders)
{
    std::string text;
    for (std::size_t i = 0; i < kWorkingFolderCount; ++i) {
        const auto folder = static_cast<WorkingFolder>(i);
        const std::string& value = folders[folder];
        text += workingFolderKey(folder);
        text += "\r\n";
        // A value holding a double quote cannot be quoted; as it stands it still reads
        // back unless it also holds a comma, which no file could keep.
        text += fieldText(value).value_or(value);
        text += "\r\n";
    }
    return text;
}

Result<void> actualizar_rutas(const std::string& path, const WorkingFolders& folders)
{
    return writeFileAtomically(path, configText(folders));
}

void leerRutaMapa(const std::string& path, MapFolders& folders)
{
    readFileFields(path, 12, [&](int field, std::string value) {
        if (field == 10)
            folders.images = std::move(value);
        else if (field == 12)
            folders.assembler = std::move(value);
    });
}

} // namespace tarvo
