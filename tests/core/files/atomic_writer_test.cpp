/*
 * Saves files through writeFileAtomically in a temporary folder and then looks at the disk itself:
 * the bytes, the permissions, the kind of entry and the list of names left behind. Regular files
 * are to be replaced whole or kept whole, and failures come from real obstacles or from a
 * ScopedWriteFault hook that makes one stage return an errno value. Symbolic links are followed to
 * the file they lead to, while pipes, devices and open descriptors are written where they stand.
 * Most tests share the fixture's target path and put the old content there before they provoke a
 * refusal.
 */
#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"
#include "fifo.h"
#include "temp_folder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using detail::ScopedWriteFault;
using detail::WriteStage;

// GoogleTest builds a new fixture object for each test, so no test sees another's files. The
// members keep their declaration order because m_dir and m_target are both initialised from
// m_folder, which must exist first.
class AtomicWriter : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running. With an empty folder path the
    // names joined to it would be relative and land in the working directory.
    void SetUp() override { ASSERT_FALSE(m_dir.empty()); }

    // The ASSERT here returns from this helper only; the calling test is marked as failed but
    // carries on.
    void writeOld() { ASSERT_TRUE(writeFileAtomically(m_target, kOld).ok()); }
    // A file that can't be read gives an empty optional, which is unequal to any text. Comparing
    // with "" therefore tells an empty file from a missing one. The limit is 1 MiB, far above what
    // these tests store in the target.
    std::optional<std::string> content() const { return readFileBytes(m_target, 1 << 20); }
    // Every file in the folder: the target alone means no temporary was left behind.
    std::vector<std::string> files() const { return testing::filesIn(m_dir); }

    static constexpr std::string_view kOld = "Nombre\r\n4,2\r\n";
    testing::TempFolder m_folder;
    fs::path m_dir = m_folder.path();
    std::string m_target = m_folder.file("sprite.spt");
};

TEST_F(AtomicWriter, CreatesAndReplacesFiles)
{
    auto result = writeFileAtomically(m_target, "first");
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(content(), "first");
    // The length of 6 is given by hand because a string built from the bare literal would stop at
    // the zero byte and hold only "sec".
    result = writeFileAtomically(m_target, std::string("sec\0nd", 6));
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(content(), std::string("sec\0nd", 6));
    EXPECT_TRUE(writeFileAtomically(m_target, "").ok());
    EXPECT_EQ(content(), "");
    EXPECT_EQ(files(), std::vector<std::string>{"sprite.spt"});
}

TEST_F(AtomicWriter, KeepsThePermissionsOfTheFileItReplaces)
{
    writeOld();
    ASSERT_EQ(::chmod(m_target.c_str(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically(m_target, "new").ok());
    struct stat st
    {
    };
    ASSERT_EQ(::stat(m_target.c_str(), &st), 0);
    // st_mode also carries the file type bits, so the mask leaves just the permissions for the
    // comparison.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(AtomicWriter, AFailureAtAnyStageKeepsTheOldFile)
{
    for (const auto stage :
         {WriteStage::CreateTemp, WriteStage::Write, WriteStage::Flush, WriteStage::Rename}) {
        // The old file goes in before the hook exists, since this save passes through the same
        // stages and would fail with it.
        writeOld();
        {
            // The hook's return value is the errno to report, and 0 lets a stage go ahead. With
            // Rename chosen, the temporary is really created and filled first, so the folder check
            // below proves that it was cleaned up. The inner block removes the hook before the
            // next round calls writeOld.
            ScopedWriteFault fault([stage](WriteStage s) { return s == stage ? EIO : 0; });
            const auto result = writeFileAtomically(m_target, "new content that must not land");
            EXPECT_FALSE(result.ok());
            EXPECT_FALSE(result.error.empty());
            // The system's own words for the errno have to reach the message, so that the user
            // learns the cause and not just that the save failed.
            EXPECT_NE(result.error.find(std::strerror(EIO)), std::string::npos) << result.error;
        }
        EXPECT_EQ(content(), kOld) << "stage " << int(stage);
        EXPECT_EQ(files(), std::vector<std::string>{"sprite.spt"}) << "stage " << int(stage);
    }
    // The hook is gone with its scope.
    EXPECT_TRUE(writeFileAtomically(m_target, "after").ok());
    EXPECT_EQ(content(), "after");
}

TEST_F(AtomicWriter, ARenameOverAFolderFailsAndLeavesNoTemporary)
{
    // The folder is empty, the one kind that a plain remove could delete. Checking that it still
    // stands rules out clearing the destination before the rename.
    fs::create_directory(m_dir / "taken");
    const auto result = writeFileAtomically((m_dir / "taken").string(), "x");
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(fs::is_directory(m_dir / "taken"));
    EXPECT_EQ(files(), std::vector<std::string>{"taken"});
}

TEST_F(AtomicWriter, AnUnwritableFolderKeepsTheOldFile)
{
    writeOld();
    // Creating a name needs write permission on the folder, not on the file in it. Read and search
    // permission stay, so the old content can still be checked.
    fs::permissions(m_dir,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Root ignores folder permissions; then the refusal the system would give is injected.
    const bool ignoresPermissions = ::access(m_dir.c_str(), W_OK) == 0;
    // For an ordinary user this hook returns 0 at each stage and the system's own refusal is what
    // gets tested. EACCES is injected only when access() said that the folder can still be
    // written.
    ScopedWriteFault fault([ignoresPermissions](WriteStage s) {
        return ignoresPermissions && s == WriteStage::CreateTemp ? EACCES : 0;
    });
    const auto result = writeFileAtomically(m_target, "new");
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(content(), kOld);
    EXPECT_EQ(files(), std::vector<std::string>{"sprite.spt"});
}

TEST_F(AtomicWriter, AFolderIsRefusedByName)
{
    fs::create_directory(m_dir / "carpeta");
    const auto result = writeFileAtomically((m_dir / "carpeta").string(), "x");
    EXPECT_FALSE(result.ok());
    // The message has to say that the path is a folder, so the user isn't left with a bare system
    // error.
    EXPECT_NE(result.error.find("folder"), std::string::npos) << result.error;
    EXPECT_TRUE(fs::is_directory(m_dir / "carpeta"));
}

// Uses lstat, which describes the link itself; stat would follow it and report the file behind,
// hiding a link that had been replaced by a file. Any lstat failure counts as "missing".
std::string fileType(const fs::path& path)
{
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) != 0)
        return "missing";
    if (S_ISLNK(st.st_mode))
        return "link";
    if (S_ISREG(st.st_mode))
        return "file";
    if (S_ISFIFO(st.st_mode))
        return "fifo";
    if (S_ISCHR(st.st_mode))
        return "device";
    return "other";
}

TEST_F(AtomicWriter, ASymbolicLinkStaysALinkAndItsTargetIsReplaced)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, const char*>> links; // name -> what it points at
        const char* written;                                    // the name the save is given
        const char* target;                                     // the file that must change
        bool targetExists;
    };
    // An empty link text stands for the absolute path of the target, which isn't known until the
    // folder exists. In the chain, a.spt leads to b.spt and that to real.spt, so a writer that
    // followed a single step would turn b.spt into a file.
    const Case cases[] = {
        {"one link", {{"link.spt", "real.spt"}}, "link.spt", "real.spt", true},
        {"a chain", {{"b.spt", "real.spt"}, {"a.spt", "b.spt"}}, "a.spt", "real.spt", true},
        {"into a folder", {{"link.spt", "sub/real.spt"}}, "link.spt", "sub/real.spt", true},
        {"absolute", {{"link.spt", ""}}, "link.spt", "real.spt", true},
        {"to nothing yet", {{"link.spt", "new.spt"}}, "link.spt", "new.spt", false},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder because names such as link.spt come up again, and
        // create_symlink throws when the name is taken.
        const testing::TempFolder folder;
        const fs::path dir = folder.path();
        fs::create_directory(dir / "sub");
        if (c.targetExists) {
            ASSERT_TRUE(writeFileAtomically((dir / c.target).string(), "old").ok());
        }
        for (const auto& [name, to] : c.links) {
            // A relative link is resolved from the folder that holds it, so "sub/real.spt" is
            // stored as written. *to is the first character, and is zero only for the empty text.
            const fs::path points = *to ? fs::path(to) : dir / c.target;
            fs::create_symlink(points, dir / name);
        }
        const auto result = writeFileAtomically((dir / c.written).string(), "new");
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.error;
        for (const auto& link : c.links)
            EXPECT_EQ(fileType(dir / link.first), "link") << c.what << ": " << link.first;
        EXPECT_EQ(fileType(dir / c.target), "file") << c.what;
        EXPECT_EQ(readFileBytes((dir / c.target).string(), 100), "new") << c.what;
        // No temporary is left in either folder.
        std::size_t entries = 0;
        // A leftover temporary counts as 100 so that it can't pass for an expected entry. One link
        // gives 1 + 2 = 3 entries; with a temporary beside them the sum is 103. The walk goes down
        // into sub as well, where the "into a folder" case has its target.
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            entries += entry.path().filename().string().rfind(".tarvo-", 0) == 0 ? 100 : 1;
        EXPECT_EQ(entries, c.links.size() + 2) << c.what; // the links, sub, the target
    }
}

TEST_F(AtomicWriter, ALinkLoopIsAnError)
{
    // A link may be made before the name it points at exists, which is what lets the two close the
    // loop.
    fs::create_symlink("b.spt", m_dir / "a.spt");
    fs::create_symlink("a.spt", m_dir / "b.spt");
    const auto result = writeFileAtomically((m_dir / "a.spt").string(), "x");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(fileType(m_dir / "a.spt"), "link");
    EXPECT_EQ(fileType(m_dir / "b.spt"), "link");
}

TEST_F(AtomicWriter, APipeIsWrittenInPlaceAndStaysAPipe)
{
    const std::string pipe = (m_dir / "pipe").string();
    ASSERT_TRUE(testing::makeFifo(pipe));
    // The reader has to be there before the save starts, because a pipe without one is refused.
    testing::FifoReader reader(pipe);
    ASSERT_TRUE(reader.ok());
    const auto result = writeFileAtomically(pipe, "Nombre\r\n4,2\r\n");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(reader.take(), "Nombre\r\n4,2\r\n");
    EXPECT_EQ(fileType(pipe), "fifo");
    EXPECT_EQ(files(), std::vector<std::string>{"pipe"});
}

TEST_F(AtomicWriter, APipeNobodyReadsIsRefusedAtOnce)
{
    const std::string pipe = (m_dir / "pipe").string();
    ASSERT_TRUE(testing::makeFifo(pipe));
    // An ordinary blocking open of a pipe for writing waits until someone reads. If the writer
    // ever went back to that, this test would hang here instead of failing an expectation.
    const auto result = writeFileAtomically(pipe, "x");
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("nothing reads from it"), std::string::npos) << result.error;
    EXPECT_EQ(fileType(pipe), "fifo");
    EXPECT_EQ(files(), std::vector<std::string>{"pipe"});
}

TEST_F(AtomicWriter, APipeWhoseReaderGoesIsAnErrorNotTheEndOfTheProgram)
{
    const std::string pipe = (m_dir / "pipe").string();
    ASSERT_TRUE(testing::makeFifo(pipe));
    // O_NONBLOCK lets this open return although no writer has come yet. A blocking one would wait
    // for the save below, which this same thread has still to start.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // The reader takes the first bytes and goes; the rest of the write has nowhere to go.
    std::thread goes([reader] {
        // On a non-blocking descriptor a read before the writer arrives would return at once, and
        // the reader would leave too early. poll waits without a time limit for the first bytes,
        // and starts again if a signal interrupts it.
        pollfd wait{reader, POLLIN, 0};
        char byte = 0;
        while (::poll(&wait, 1, -1) < 0 && errno == EINTR) {
        }
        [[maybe_unused]] const ssize_t n = ::read(reader, &byte, 1);
        ::close(reader);
    });
    // The megabyte is far more than a pipe's default capacity on Linux, 64 KiB. The writer can't
    // finish into the buffer and is still busy when the reader closes.
    const auto result = writeFileAtomically(pipe, std::string(1 << 20, 'x'));
    // Joined before the checks, since an ASSERT that returned with the thread still joinable would
    // end the whole program.
    goes.join();
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("its reader has gone"), std::string::npos) << result.error;
    EXPECT_EQ(fileType(pipe), "fifo");
    // The broken pipe's signal was taken back: none is left waiting for this thread.
    sigset_t pending;
    // Writing to a pipe without readers raises SIGPIPE, whose default action kills the process. If
    // it had only been blocked and not consumed, it would show up in this set and strike once
    // unblocked.
    sigemptyset(&pending);
    ASSERT_EQ(::sigpending(&pending), 0);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST_F(AtomicWriter, AnOpenDescriptorOfTheProgramIsWrittenToAsItStands)
{
    // What "-o /dev/stdout >> file" comes to: the open file gets the bytes after what it
    // holds, and stays the same file.
    writeOld();
    struct stat before
    {
    };
    ASSERT_EQ(::stat(m_target.c_str(), &before), 0);
    // O_APPEND puts each write at the end of the file, as the shell's >> does. The old text is 13
    // bytes and the new 10, so 23 are expected.
    const int fd = ::open(m_target.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The path is a link to the open file, so following it by name and renaming a temporary over
    // sprite.spt would lose the old bytes. That is the mistake this guards against.
    const auto result = writeFileAtomically("/proc/self/fd/" + std::to_string(fd), "defb 2,2\r\n");
    ::close(fd);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(content(), std::string(kOld) + "defb 2,2\r\n");
    struct stat after
    {
    };
    ASSERT_EQ(::stat(m_target.c_str(), &after), 0);
    // An equal inode number shows that it is the same file; a renamed temporary would have brought
    // its own.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(files(), std::vector<std::string>{"sprite.spt"});
}

TEST_F(AtomicWriter, ACharacterDeviceIsWrittenInPlaceAndStaysADevice)
{
    // Private copies of the system's null and full devices: a fault here must never be
    // able to replace the real ones.
    const fs::path null = m_dir / "null";
    const fs::path full = m_dir / "full";
    // Making device nodes needs a privilege that ordinary users lack, so the test is skipped there
    // and not failed.
    if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        ::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "no device nodes can be made here: " << std::strerror(errno);
    const auto written = writeFileAtomically(null.string(), "listing\r\n");
    EXPECT_TRUE(written.ok()) << written.error;
    EXPECT_EQ(fileType(null), "device");

    const auto refused = writeFileAtomically(full.string(), "listing\r\n");
    EXPECT_FALSE(refused.ok());
    // The full device answers writes with ENOSPC, which gives a real write error without filling a
    // disk.
    EXPECT_NE(refused.error.find(std::strerror(ENOSPC)), std::string::npos) << refused.error;
    EXPECT_EQ(fileType(full), "device");
    EXPECT_EQ(files().size(), 2u);
}

TEST_F(AtomicWriter, AReadOnlyFileIsRefusedAndKeptByteForByte)
{
    // Root may write any file; a file without write permission is refused all the same.
    for (const mode_t mode : {0444, 0400, 0000, 0555}) {
        // Each round saves over the file again, which works only because the round before gave
        // write permission back. None of the four modes has a write bit for anyone, and 0555 shows
        // that execute bits make no difference.
        writeOld();
        ASSERT_EQ(::chmod(m_target.c_str(), mode), 0);
        const auto result = writeFileAtomically(m_target, "new");
        EXPECT_FALSE(result.ok()) << std::oct << mode;
        EXPECT_NE(result.error.find("read-only"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("sprite.spt"), std::string::npos) << result.error;
        // Restored before the content is read, because with mode 0000 an ordinary user couldn't
        // open the file to check it.
        ASSERT_EQ(::chmod(m_target.c_str(), 0600), 0);
        EXPECT_EQ(content(), kOld) << std::oct << mode;
        EXPECT_EQ(files(), std::vector<std::string>{"sprite.spt"});
    }
    // A link to a read-only file is the file.
    ASSERT_EQ(::chmod(m_target.c_str(), 0444), 0);
    fs::create_symlink(m_target, m_dir / "link.spt");
    EXPECT_FALSE(writeFileAtomically((m_dir / "link.spt").string(), "new").ok());
    ASSERT_EQ(::chmod(m_target.c_str(), 0600), 0);
    EXPECT_EQ(content(), kOld);
}

TEST_F(AtomicWriter, NamesUpToTheLongestTheSystemTakesAreWritten)
{
    // 255 bytes is the longest file name on common Linux file systems. A temporary named after the
    // target plus a prefix or suffix would pass that limit well before the target does, hence the
    // lengths just below it.
    for (const std::size_t length : {200u, 229u, 240u, 250u, 255u}) {
        const testing::TempFolder folder;
        // The four characters of ".spt" are part of the length: 255 becomes 251 letters and the
        // ending.
        const std::string name = std::string(length - 4, 'n') + ".spt";
        const std::string path = (folder.path() / name).string();
        auto result = writeFileAtomically(path, "first");
        ASSERT_TRUE(result.ok()) << length << ": " << result.error;
        // The first save creates the file and this one replaces it, so both paths are tried with
        // the long name.
        result = writeFileAtomically(path, "second");
        ASSERT_TRUE(result.ok()) << length << ": " << result.error;
        EXPECT_EQ(readFileBytes(path, 100), "second");
        EXPECT_EQ(testing::filesIn(folder.path()), std::vector<std::string>{name});
    }
}

TEST_F(AtomicWriter, AMissingFolderIsAnError)
{
    // The save doesn't create missing parent folders. The message has to contain the path, so that
    // the user can see which part is wrong.
    const auto result = writeFileAtomically((m_dir / "nowhere" / "f.txt").string(), "x");
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("nowhere"), std::string::npos);
}

} // namespace
} // namespace tarvo
