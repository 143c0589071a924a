#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"
#include "core/files/file_pair_writer.h"
#include "temp_folder.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using detail::ScopedWriteFault;
using detail::WriteStage;
using testing::filesIn;

class FilePair : public ::testing::Test
{
protected:
    std::optional<std::string> read(const std::string& name) const
    {
        return readFileBytes(m_folder.file(name), 1 << 20);
    }
    // Makes the write number `which` (1: the first file, 2: the second, 3: putting the
    // first back) fail at the given stage.
    static detail::WriteFaultHook failWrite(int which, WriteStage stage, int error = EIO)
    {
        auto creates = std::make_shared<int>(0);
        return [=](WriteStage s) {
            if (s == WriteStage::CreateTemp)
                ++*creates;
            return *creates == which && s == stage ? error : 0;
        };
    }

    // The second file fails at stage, and so would the write that puts the first back.
    static detail::WriteFaultHook failSecondAndPutBack(WriteStage stage)
    {
        auto second = failWrite(2, stage);
        auto third = failWrite(3, WriteStage::Write);
        return [=](WriteStage s) {
            // Both asked each time: each counts the files on its own.
            const int e = second(s);
            const int f = third(s);
            return e != 0 ? e : f;
        };
    }

    testing::TempFolder m_folder;
    std::string m_a = m_folder.file("a.gif");
    std::string m_b = m_folder.file("b.asm");
};

TEST_F(FilePair, WritesBoth)
{
    const PairWriteResult r = writeFilePair(m_a, "picture", m_b, "data");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(read("a.gif"), "picture");
    EXPECT_EQ(read("b.asm"), "data");
    EXPECT_TRUE(r.path.empty());
}

TEST_F(FilePair, WhenTheSecondFailsTheFirstIsPutBack)
{
    for (const bool before : {false, true}) {
        for (const WriteStage stage :
             {WriteStage::CreateTemp, WriteStage::Write, WriteStage::Flush, WriteStage::Rename}) {
            fs::remove(m_a);
            fs::remove(m_b);
            if (before) {
                ASSERT_TRUE(writeFileAtomically(m_a, "old picture").ok());
                ASSERT_TRUE(writeFileAtomically(m_b, "old data").ok());
            }
            PairWriteResult r;
            {
                ScopedWriteFault fault(failWrite(2, stage));
                r = writeFilePair(m_a, "picture", m_b, "data");
            }
            const std::string where = (before ? "over old files: " : "new files: ") + r.error;
            EXPECT_FALSE(r.ok()) << where;
            EXPECT_EQ(r.path, m_b) << where;
            EXPECT_NE(r.error.find("b.asm"), std::string::npos) << where;
            EXPECT_FALSE(r.firstLeftChanged) << where;
            if (before) {
                EXPECT_EQ(read("a.gif"), "old picture") << where;
                EXPECT_EQ(read("b.asm"), "old data") << where;
                EXPECT_EQ(filesIn(m_folder.path()), (std::vector<std::string>{"a.gif", "b.asm"}));
            } else {
                EXPECT_EQ(filesIn(m_folder.path()), std::vector<std::string>{}) << where;
            }
        }
    }
}

TEST_F(FilePair, WhenTheFirstFailsNothingIsWritten)
{
    ASSERT_TRUE(writeFileAtomically(m_a, "old picture").ok());
    PairWriteResult r;
    {
        ScopedWriteFault fault(failWrite(1, WriteStage::Write, ENOSPC));
        r = writeFilePair(m_a, "picture", m_b, "data");
    }
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.path, m_a);
    EXPECT_NE(r.error.find("a.gif"), std::string::npos) << r.error;
    EXPECT_EQ(read("a.gif"), "old picture");
    EXPECT_EQ(filesIn(m_folder.path()), std::vector<std::string>{"a.gif"});
}

TEST_F(FilePair, AFirstFileThatCannotBePutBackIsTold)
{
    ASSERT_TRUE(writeFileAtomically(m_a, "old picture").ok());
    PairWriteResult r;
    {
        // The second rename fails, after the first went through, and so does the write
        // that would put the first back.
        ScopedWriteFault fault(failSecondAndPutBack(WriteStage::Rename));
        r = writeFilePair(m_a, "picture", m_b, "data");
    }
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.firstLeftChanged);
    EXPECT_EQ(r.path, m_b);
    EXPECT_NE(r.error.find("b.asm"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("a.gif"), std::string::npos) << r.error;
    EXPECT_EQ(read("a.gif"), "picture");
    EXPECT_FALSE(read("b.asm"));
}

TEST_F(FilePair, ASecondFileThatFailsBeforeItsRenameLeavesTheFirstUntouched)
{
    // Both contents are made before either is renamed: a failure in making the second
    // never reaches the first, so there is nothing to put back (and a put-back that
    // would fail does not matter).
    ASSERT_TRUE(writeFileAtomically(m_a, "old picture").ok());
    struct stat before
    {
    };
    ASSERT_EQ(::stat(m_a.c_str(), &before), 0);
    for (const WriteStage stage : {WriteStage::CreateTemp, WriteStage::Write, WriteStage::Flush}) {
        PairWriteResult r;
        {
            ScopedWriteFault fault(failSecondAndPutBack(stage));
            r = writeFilePair(m_a, "picture", m_b, "data");
        }
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.firstLeftChanged) << r.error;
        EXPECT_EQ(r.path, m_b);
        struct stat after
        {
        };
        ASSERT_EQ(::stat(m_a.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "the first file was written again";
        EXPECT_EQ(read("a.gif"), "old picture");
        EXPECT_EQ(filesIn(m_folder.path()), std::vector<std::string>{"a.gif"});
    }
}

TEST_F(FilePair, AFirstFileReachedThroughALinkIsPutBackThroughIt)
{
    // A link to nothing: the write makes the file it points to, and undoing removes that
    // file while the link stays.
    fs::create_symlink(m_folder.file("target.gif"), m_a);
    {
        ScopedWriteFault fault(failWrite(2, WriteStage::Rename));
        EXPECT_FALSE(writeFilePair(m_a, "picture", m_b, "data").ok());
    }
    EXPECT_TRUE(fs::is_symlink(m_a));
    EXPECT_FALSE(fs::exists(m_folder.path() / "target.gif"));
    EXPECT_EQ(filesIn(m_folder.path()), std::vector<std::string>{"a.gif"});
}

} // namespace
} // namespace tarvo
