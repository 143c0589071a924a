#include "core/files/write_parts.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tarvo::detail {

namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLetters = 6;

std::atomic<bool>& unnamedAllowed()
{
    static std::atomic<bool> allowed{true};
    return allowed;
}

// A short name no other writer picks at the same moment, whatever the length of the
// target's own name: the prefix and six letters or digits drawn from the process id, the
// time and a counter.
std::string randomName(const std::string& folder, std::string_view prefix)
{
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::uint64_t seed = std::uint64_t(now) ^ (std::uint64_t(::getpid()) << 32) ^
                         (std::uint64_t(counter.fetch_add(1)) * 0x9E3779B97F4A7C15ull);
    std::string name(prefix);
    for (std::size_t i = 0; i < kRandomLetters; ++i) {
        // splitmix64: every bit of the seed reaches every letter.
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        name += kLetters[z % (sizeof kLetters - 1)];
    }
    return inFolder(folder, name);
}

} // namespace

int writeAll(int fd, std::string_view bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        left -= std::size_t(n);
    }
    return 0;
}

namespace {

void holdLock(int fd)
{
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

} // namespace

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string inFolder(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

void syncFolder(const std::string& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool hasOurPattern(std::string_view name, std::string_view prefix)
{
    if (name.size() != prefix.size() + kRandomLetters || name.substr(0, prefix.size()) != prefix)
        return false;
    for (const char c : name.substr(prefix.size()))
        if (std::string_view(kLetters).find(c) == std::string_view::npos)
            return false;
    return true;
}

std::string freshName(const std::string& folder, std::string_view prefix)
{
    std::string name;
    struct stat st
    {
    };
    for (int attempt = 0; attempt < 64; ++attempt) {
        name = randomName(folder, prefix);
        if (::lstat(name.c_str(), &st) != 0)
            break;
    }
    return name;
}

bool setUnnamedTemporariesAllowed(bool allowed)
{
    return unnamedAllowed().exchange(allowed);
}

StagedFile::~StagedFile()
{
    discard();
}

void StagedFile::discard()
{
    if (!m_name.empty())
        ::unlink(m_name.c_str());
    m_name.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

// A file with no name in folder: a kill leaves nothing behind. -1 with errno set, and
// errno EOPNOTSUPP where the system has no such files.
int StagedFile::openUnnamed(const std::string& folder)
{
#ifdef O_TMPFILE
    if (unnamedAllowed()) {
        // 0666 lets the umask decide, as for any new file the user saves.
        const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        // A kernel without them sees a folder opened for writing (EISDIR); a file system
        // without them says so.
        if (fd < 0 && (errno == EISDIR || errno == EINVAL || errno == ENOTSUP))
            errno = EOPNOTSUPP;
        return fd;
    }
#else
    (void)folder;
#endif
    errno = EOPNOTSUPP;
    return -1;
}

int StagedFile::openNamed(const std::string& folder)
{
    int fd = -1;
    for (unsigned attempt = 0; attempt < 64; ++attempt) {
        m_name = randomName(folder, kTemporaryPrefix);
        fd = ::open(m_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            break;
    }
    if (fd < 0) {
        m_name.clear();
        return -1;
    }
    // Taken at once; the folder's lock keeps tidiers away until then.
    holdLock(fd);
    return fd;
}

// Gives the unnamed file its temporary name: 0, or the errno when it cannot have one.
int StagedFile::nameUnnamed(const std::string& folder)
{
    int error = 0;
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string name = randomName(folder, kTemporaryPrefix);
#ifdef AT_EMPTY_PATH
        // Allowed to a privileged user only; anyone else goes through /proc.
        if (::linkat(m_fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
            m_name = name;
            return 0;
        }
        error = errno;
        if (error == EEXIST)
            continue;
#endif
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_name = name;
            return 0;
        }
        error = errno;
        if (error != EEXIST)
            return error;
    }
    return error;
}

int StagedFile::stage(const std::string& target, std::string_view bytes, const struct stat* old,
                      const char*& what, bool faults)
{
    discard();
    m_renameFault = 0;
    const std::string folder = folderOf(target);
    auto fault = [faults](WriteStage stage) { return faults ? injectedFault(stage) : 0; };

    what = "cannot create a temporary file for";
    int error = fault(WriteStage::CreateTemp);
    if (error != 0)
        return error;
    m_fd = openUnnamed(folder);
    const bool unnamed = m_fd >= 0;
    if (!unnamed && errno != EOPNOTSUPP)
        return errno;
    if (unnamed)
        holdLock(m_fd); // before it has a name, so that it is never seen unheld
    else if ((m_fd = openNamed(folder)) < 0)
        return errno;

    auto fill = [&]() {
        // A file saved again keeps its permissions, and its owner where the system allows
        // (only root may give a file away). The owner first: its change clears the set-id
        // bits.
        if (old) {
            [[maybe_unused]] const int owned = ::fchown(m_fd, old->st_uid, old->st_gid);
            ::fchmod(m_fd, old->st_mode & 07777);
        }
        return writeAll(m_fd, bytes);
    };

    what = "cannot write";
    error = fault(WriteStage::Write);
    if (error == 0)
        error = fill();
    if (error != 0)
        return error;
    what = "cannot flush";
    error = fault(WriteStage::Flush);
    if (error == 0 && ::fsync(m_fd) != 0)
        error = errno;
    if (error != 0)
        return error;

    if (unnamed && nameUnnamed(folder) != 0) {
        // No way to name it (no /proc): the content goes again, into a named file.
        ::close(m_fd);
        what = "cannot create a temporary file for";
        if ((m_fd = openNamed(folder)) < 0)
            return errno;
        what = "cannot write";
        if ((error = fill()) != 0)
            return error;
        what = "cannot flush";
        if (::fsync(m_fd) != 0)
            return errno;
    }
    // Asked with the file's other stages, so that a test counting files by their
    // temporaries sees each file's four stages together.
    m_renameFault = fault(WriteStage::Rename);
    what = "";
    return 0;
}

int StagedFile::replace(const std::string& target)
{
    if (m_renameFault != 0)
        return m_renameFault;
    if (::rename(m_name.c_str(), target.c_str()) != 0)
        return errno;
    m_name.clear();
    discard();
    return 0;
}

} // namespace tarvo::detail
