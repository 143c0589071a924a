#include "core/files/atomic_writer.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo {

namespace detail {

namespace {
WriteFaultHook& faultHook()
{
    static WriteFaultHook hook;
    return hook;
}
} // namespace

WriteFaultHook setWriteFaultHook(WriteFaultHook hook)
{
    WriteFaultHook previous = std::move(faultHook());
    faultHook() = std::move(hook);
    return previous;
}

} // namespace detail

namespace {

using detail::WriteStage;

int injectedFault(WriteStage stage)
{
    const auto& hook = detail::faultHook();
    return hook ? hook(stage) : 0;
}

std::string describe(const char* what, const std::string& path, int error)
{
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

// The folder part of path, "." when it has none.
std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// A short name no other writer picks at the same moment, whatever the length of the
// target's own name: ".tarvo-" and six letters or digits drawn from the process id, the
// time and a counter.
std::string temporaryName(const std::string& folder, unsigned attempt)
{
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::uint64_t seed = std::uint64_t(now) ^ (std::uint64_t(::getpid()) << 32) ^
                         (std::uint64_t(counter.fetch_add(1) + attempt) * 0x9E3779B97F4A7C15ull);
    std::string name = folder == "/" ? "/.tarvo-" : folder + "/.tarvo-";
    for (int i = 0; i < 6; ++i) {
        // splitmix64: every bit of the seed reaches every letter.
        seed += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        name += kLetters[z % (sizeof kLetters - 1)];
    }
    return name;
}

// A link of the system's that stands for one of this program's open descriptors
// ("/dev/stdout" leads to one): "/proc/PID/fd/N" or "/dev/fd/N".
bool isDescriptorLink(const std::string& path)
{
    return path.rfind("/dev/fd/", 0) == 0 ||
           (path.rfind("/proc/", 0) == 0 && path.find("/fd/") != std::string::npos);
}

// The file a path names at the end of its symbolic links, chains included. A link whose
// target does not exist yet names that target: the save creates it. descriptor tells
// that the way passed through an open descriptor of the program.
std::optional<std::string> followLinks(std::string path, bool& descriptor, int& error)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st
        {
        };
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno == ENOENT)
                return path;
            error = errno;
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode))
            return path;
        descriptor = descriptor || isDescriptorLink(path);
        std::string target(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) {
            error = errno;
            return std::nullopt;
        }
        target.resize(std::size_t(n));
        if (target.empty()) {
            error = ENOENT;
            return std::nullopt;
        }
        if (target.front() == '/') {
            path = std::move(target);
        } else {
            const std::string folder = folderOf(path);
            path = (folder == "/" ? "/" : folder + "/") + target;
        }
    }
    error = ELOOP;
    return std::nullopt;
}

// Writes all of bytes to fd; 0 or the errno of the write that failed.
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

// A pipe whose reader has gone answers with EPIPE and a SIGPIPE that would end the
// program; the signal is held back here and taken away again if this write raised it.
class HeldBrokenPipe
{
public:
    HeldBrokenPipe()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        ::sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        ::pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
    }
    ~HeldBrokenPipe()
    {
        // Taken only when it is there, so that the wait returns at once.
        sigset_t pending;
        sigemptyset(&pending);
        int taken = 0;
        if (m_raised && !m_wasPending && ::sigpending(&pending) == 0 &&
            sigismember(&pending, SIGPIPE) == 1)
            ::sigwait(&m_pipe, &taken);
        ::pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    HeldBrokenPipe(const HeldBrokenPipe&) = delete;
    HeldBrokenPipe& operator=(const HeldBrokenPipe&) = delete;
    void raised() { m_raised = true; }

private:
    sigset_t m_pipe{};
    sigset_t m_old{};
    bool m_wasPending = false;
    bool m_raised = false;
};

// A character device, a pipe or a socket is no file to keep: the bytes go to it directly.
// So does a file open as one of the program's descriptors (standard output sent to a
// file): appended, as the shell that opened it asked for.
WriteResult writeDirectly(const std::string& path, std::string_view bytes, bool openFile = false)
{
    WriteResult result;
    // No O_CREAT, no O_TRUNC: the device stays what it is. O_NONBLOCK keeps a pipe that
    // nobody reads from yet from holding the program; the writes themselves may wait.
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (openFile ? O_APPEND : 0));
    if (fd < 0) {
        const int error = errno;
        result.error = error == ENXIO ? "cannot write " + path + ": nothing reads from it"
                                      : describe("cannot write", path, error);
        return result;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || (S_ISREG(st.st_mode) && !openFile) || S_ISDIR(st.st_mode)) {
        // A file was put there since the look: writing over it in place could cut it.
        ::close(fd);
        result.error = "cannot write " + path + ": it changed while being saved";
        return result;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    int error = injectedFault(WriteStage::Write);
    if (error == 0) {
        HeldBrokenPipe held;
        error = writeAll(fd, bytes);
        if (error == EPIPE)
            held.raised();
    }
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error != 0) {
        result.error = error == EPIPE ? "cannot write " + path + ": its reader has gone"
                                      : describe("cannot write", path, error);
        return result;
    }
    result.ok = true;
    return result;
}

// A file that stands and may not be written is refused, even for a user the system would
// let through (root): its write permission bits are the owner's word.
bool refusesWrites(const std::string& path, const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

WriteResult replaceFile(const std::string& path, std::string_view bytes, const struct stat* old);

} // namespace

WriteResult writeFileAtomically(const std::string& requested, std::string_view bytes)
{
    WriteResult result;
    if (requested.empty() || requested.back() == '/') {
        result.error = "no file name given: " + requested;
        return result;
    }

    struct stat st
    {
    };
    if (::stat(requested.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            result.error = "cannot write " + requested + ": it is a folder";
            return result;
        }
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
            return writeDirectly(requested, bytes);
        if (!S_ISREG(st.st_mode)) {
            result.error = "cannot write " + requested + ": it is not a regular file";
            return result;
        }
    }

    int error = 0;
    bool descriptor = false;
    const std::optional<std::string> path = followLinks(requested, descriptor, error);
    if (!path) {
        result.error = describe("cannot write", requested, error);
        return result;
    }
    if (descriptor)
        return writeDirectly(requested, bytes, true);
    struct stat old
    {
    };
    const bool exists = ::lstat(path->c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        // Swapped since the look above; the next save looks again.
        result.error = "cannot write " + requested + ": it changed while being saved";
        return result;
    }
    if (exists && refusesWrites(*path, old)) {
        result.error = "cannot write " + requested + ": the file is read-only; it stays as it was";
        return result;
    }
    return replaceFile(*path, bytes, exists ? &old : nullptr);
}

namespace {

WriteResult replaceFile(const std::string& path, std::string_view bytes, const struct stat* old)
{
    WriteResult result;
    const std::string folder = folderOf(path);

    // Create the temporary file beside the target, so the rename stays on one file system.
    std::string temp;
    int fd = -1;
    int error = injectedFault(WriteStage::CreateTemp);
    if (error == 0) {
        for (unsigned attempt = 0; attempt < 64; ++attempt) {
            temp = temporaryName(folder, attempt);
            // 0666 lets the umask decide, as for any new file the user saves.
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0 || errno != EEXIST)
                break;
        }
        if (fd < 0)
            error = errno;
    }
    if (fd < 0) {
        result.error = describe("cannot create a temporary file for", path, error);
        return result;
    }

    auto fail = [&](const char* what, int err) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        result.ok = false;
        result.error = describe(what, path, err);
        return result;
    };

    // A file saved again keeps its permissions, and its owner where the system allows (only
    // root may give a file away). The owner first: its change clears the set-id bits.
    if (old) {
        [[maybe_unused]] const int owned = ::fchown(fd, old->st_uid, old->st_gid);
        ::fchmod(fd, old->st_mode & 07777);
    }

    error = injectedFault(WriteStage::Write);
    if (error != 0)
        return fail("cannot write", error);
    error = writeAll(fd, bytes);
    if (error != 0)
        return fail("cannot write", error);

    error = injectedFault(WriteStage::Flush);
    if (error != 0)
        return fail("cannot flush", error);
    if (::fsync(fd) != 0)
        return fail("cannot flush", errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail("cannot flush", errno);

    error = injectedFault(WriteStage::Rename);
    if (error != 0)
        return fail("cannot replace", error);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail("cannot replace", errno);

    // Make the rename itself durable; a folder that cannot be synced still holds the file.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    result.ok = true;
    return result;
}

} // namespace

} // namespace tarvo
