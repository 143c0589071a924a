#pragma once
// A fresh folder under the system's temporary folder for one benchmark, removed after it.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace tarvo::bench {

class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "tarvo-bench-XXXXXX").string();
        // Without its folder a benchmark would time failures.
        if (!::mkdtemp(name.data()))
            std::abort();
        m_path = name;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace tarvo::bench
