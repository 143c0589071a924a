#pragma once
// A set of files written as one: the whole content of a folder, made beside it and put in
// its place by one rename, so that a failed or killed run leaves the folder as it was.
// A map's export and a scheme's import write many files; a journal of pairs is for two.

#include "core/base/result.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::tiled {

struct FolderFile
{
    std::string name; // a plain name inside the folder
    std::string bytes;
};

// error names the folder or the file, and path is that one.
struct FolderWriteResult : Result<void>
{
    bool replaced = false; // the folder held an earlier run's files, which are gone now
};

// Writes files as the whole content of folder. The folder may be missing (its parent
// must exist), empty, or hold only files that earlier(name) accepts (an earlier run's
// output); anything else in it is refused, naming it, before anything is written. The
// new content is made in a hidden folder beside it (".tarvo-folder-NAME-XXXXXX"), synced,
// then renamed into place, or swapped with the old folder in one step and the old one
// removed. Hidden folders a killed run left are removed by the next run for that folder.
FolderWriteResult writeWholeFolder(const std::string& folder, const std::vector<FolderFile>& files,
                                   const std::function<bool(const std::string&)>& earlier);

} // namespace tarvo::tiled
