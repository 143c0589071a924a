#include "core/shell/app_folder.h"

namespace tarvo {

namespace {
std::string& folderValue()
{
    static std::string folder;
    return folder;
}
bool& folderSet()
{
    static bool set = false;
    return set;
}
} // namespace

bool setApplicationFolder(const std::string& folder)
{
    if (folderSet())
        return false;
    std::string value = folder;
    // No trailing separator, except for a root such as "/" or "C:\".
    while (value.size() > 1 && (value.back() == '/' || value.back() == '\\') &&
           !(value.size() == 3 && value[1] == ':'))
        value.pop_back();
    folderValue() = value;
    folderSet() = true;
    return true;
}

const std::string& applicationFolder()
{
    return folderValue();
}

} // namespace tarvo
