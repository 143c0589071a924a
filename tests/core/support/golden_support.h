#pragma once
// What the golden folder tests share: one case a folder, named after it, and a map
// collection compared with the files a case folder holds.

#include "../files/temp_folder.h"
#include "core/blocks/map_folder_paths.h"
#include "core/files/field_reader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::testing {

// A whole file's bytes, or nullopt when it is not there.
inline std::optional<std::string> slurp(const std::filesystem::path& p)
{
    return readFileBytes(p.string(), std::size_t(16) << 20);
}

// The folders right under root, sorted: the cases, in the same order on every machine.
inline std::vector<std::filesystem::path> goldenCases(const std::filesystem::path& root)
{
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.is_directory())
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    return folders;
}

// A case's test name: its folder's name, with what a test name cannot hold as '_'.
inline std::string goldenCaseName(const ::testing::TestParamInfo<std::filesystem::path>& info)
{
    std::string name = info.param.filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Collects a copy of folder/asm twice, a second run having to give the same files, and
// compares each of names that folder holds with the file written; counts the comparisons
// into compared. collect writes into the copy and says whether it managed.
inline void
compareCollection(const std::filesystem::path& folder, std::initializer_list<const char*> names,
                  const std::function<::testing::AssertionResult(const MapFolderPaths&)>& collect,
                  int& compared)
{
    const TempFolder temp;
    std::filesystem::copy(folder / "asm", temp.path() / "asm",
                          std::filesystem::copy_options::recursive);
    const MapFolderPaths paths(MapFolders{"", (temp.path() / "asm").string() + "/"},
                               temp.path().string());
    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(collect(paths)) << "run " << run;
        for (const char* name : names) {
            const auto want = slurp(folder / name);
            if (!want)
                continue;
            EXPECT_EQ(slurp(temp.path() / "asm" / name), *want) << name << ", run " << run;
            ++compared;
        }
    }
}

} // namespace tarvo::testing
