// Saves that fail where the atomic writer's first tests do not reach: every stage with
// the reasons a system gives, with and without a file there before, and a write the
// system cuts short after part of the bytes went out.

#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"
#include "temp_folder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace tarvo {
namespace {

using detail::ScopedWriteFault;
using detail::WriteStage;
using testing::filesIn;

struct StageFault
{
    WriteStage stage;
    int error;
    const char* what; // the words the reason starts with
};

// EACCES at the temporary file is what a folder the user may not write gives; the tests
// run as root, which folder permissions do not stop, so it is injected.
const StageFault kFaults[] = {
    {WriteStage::CreateTemp, EACCES, "cannot create"},
    {WriteStage::CreateTemp, ENOSPC, "cannot create"},
    {WriteStage::Write, ENOSPC, "cannot write"},
    {WriteStage::Write, EIO, "cannot write"},
    {WriteStage::Flush, EIO, "cannot flush"},
    {WriteStage::Flush, EDQUOT, "cannot flush"},
    {WriteStage::Rename, EACCES, "cannot replace"},
    {WriteStage::Rename, EXDEV, "cannot replace"},
};

TEST(AtomicWriterFaults, AFailureAtAnyStageLeavesTheFolderAsItWas)
{
    const std::string big(100000, 'x'); // more than one write of the system's at a time
    for (const bool firstSave : {true, false}) {
        for (const StageFault& f : kFaults) {
            const testing::TempFolder folder;
            const std::string target = folder.file("sprite.spt");
            ASSERT_TRUE(writeFileAtomically(folder.file("other.spt"), "other\r\n").ok());
            if (!firstSave) {
                ASSERT_TRUE(writeFileAtomically(target, "old\r\n").ok());
            }
            Result<void> result;
            {
                ScopedWriteFault fault([&f](WriteStage s) { return s == f.stage ? f.error : 0; });
                result = writeFileAtomically(target, big);
            }
            const std::string where = result.error + (firstSave ? ", first save" : ", over a file");
            EXPECT_FALSE(result.ok()) << where;
            EXPECT_EQ(result.error.rfind(f.what, 0), 0u) << where;
            EXPECT_NE(result.error.find("sprite.spt"), std::string::npos) << where;
            EXPECT_NE(result.error.find(std::strerror(f.error)), std::string::npos) << where;
            if (firstSave) {
                EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"other.spt"}) << where;
            } else {
                EXPECT_EQ(readFileBytes(target, 1 << 20), "old\r\n") << where;
                EXPECT_EQ(filesIn(folder.path()),
                          (std::vector<std::string>{"other.spt", "sprite.spt"}))
                    << where;
            }
            EXPECT_EQ(readFileBytes(folder.file("other.spt"), 100), "other\r\n") << where;
        }
    }
}

// A file size limit makes the system take part of the bytes and refuse the rest: a
// write that really fails part-way, with no seam involved.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        m_ok = ::getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        rlimit lower = m_old;
        lower.rlim_cur = bytes;
        m_ok = m_ok && ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_ok = false;
};

TEST(AtomicWriterFaults, AWriteCutShortPartWayKeepsTheOldFile)
{
    const testing::TempFolder folder;
    const std::string target = folder.file("bank.spb");
    const std::string old = "3\r\n1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11\r\n";
    ASSERT_TRUE(writeFileAtomically(target, old).ok());
    Result<void> result;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        result = writeFileAtomically(target, std::string(1 << 20, '7'));
    }
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error.rfind("cannot write", 0), 0u) << result.error;
    EXPECT_EQ(readFileBytes(target, 1 << 21), old);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"bank.spb"});
    // With the limit gone the same save goes through whole.
    ASSERT_TRUE(writeFileAtomically(target, std::string(1 << 20, '7')).ok());
    EXPECT_EQ(readFileBytes(target, 1 << 21), std::string(1 << 20, '7'));
}

} // namespace
} // namespace tarvo
