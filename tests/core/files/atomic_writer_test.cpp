#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"
#include "temp_folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using detail::ScopedWriteFault;
using detail::WriteStage;

class AtomicWriter : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(m_dir.empty()); }

    void writeOld() { ASSERT_TRUE(writeFileAtomically(m_target, kOld).ok); }
    std::optional<std::string> content() const { return readFileBytes(m_target, 1 << 20); }
    // Every file in the folder: the target alone means no temporary was left behind.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        return names;
    }

    static constexpr std::string_view kOld = "Nombre\r\n4,2\r\n";
    testing::TempFolder m_folder;
    fs::path m_dir = m_folder.path();
    std::string m_target = m_folder.file("sprite.spt");
};

TEST_F(AtomicWriter, CreatesAndReplacesFiles)
{
    auto result = writeFileAtomically(m_target, "first");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(content(), "first");
    result = writeFileAtomically(m_target, std::string("sec\0nd", 6));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(content(), std::string("sec\0nd", 6));
    EXPECT_TRUE(writeFileAtomically(m_target, "").ok);
    EXPECT_EQ(content(), "");
    EXPECT_EQ(files(), std::vector<std::string>{"sprite.spt"});
}

TEST_F(AtomicWriter, KeepsThePermissionsOfTheFileItReplaces)
{
    writeOld();
    ASSERT_EQ(::chmod(m_target.c_str(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically(m_target, "new").ok);
    struct stat st
    {
    };
    ASSERT_EQ(::stat(m_target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(AtomicWriter, AFailureAtAnyStageKeepsTheOldFile)
{
    for (const auto stage :
         {WriteStage::CreateTemp, WriteStage::Write, WriteStage::Flush, WriteStage::Rename}) {
        writeOld();
        {
            ScopedWriteFault fault([stage](WriteStage s) { return s == stage ? EIO : 0; });
            const auto result = writeFileAtomically(m_target, "new content that must not land");
            EXPECT_FALSE(result.ok);
            EXPECT_FALSE(result.error.empty());
            EXPECT_NE(result.error.find(std::strerror(EIO)), std::string::npos) << result.error;
        }
        EXPECT_EQ(content(), kOld) << "stage " << int(stage);
        EXPECT_EQ(files(), std::vector<std::string>{"sprite.spt"}) << "stage " << int(stage);
    }
    // The hook is gone with its scope.
    EXPECT_TRUE(writeFileAtomically(m_target, "after").ok);
    EXPECT_EQ(content(), "after");
}

TEST_F(AtomicWriter, ARenameOverAFolderFailsAndLeavesNoTemporary)
{
    fs::create_directory(m_dir / "taken");
    const auto result = writeFileAtomically((m_dir / "taken").string(), "x");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(fs::is_directory(m_dir / "taken"));
    EXPECT_EQ(files(), std::vector<std::string>{"taken"});
}

TEST_F(AtomicWriter, AnUnwritableFolderKeepsTheOldFile)
{
    writeOld();
    fs::permissions(m_dir,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Root ignores folder permissions; then the refusal the system would give is injected.
    const bool ignoresPermissions = ::access(m_dir.c_str(), W_OK) == 0;
    ScopedWriteFault fault([ignoresPermissions](WriteStage s) {
        return ignoresPermissions && s == WriteStage::CreateTemp ? EACCES : 0;
    });
    const auto result = writeFileAtomically(m_target, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(content(), kOld);
    EXPECT_EQ(files(), std::vector<std::string>{"sprite.spt"});
}

TEST_F(AtomicWriter, AMissingFolderIsAnError)
{
    const auto result = writeFileAtomically((m_dir / "nowhere" / "f.txt").string(), "x");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("nowhere"), std::string::npos);
}

} // namespace
} // namespace tarvo
