#include "core/files/atomic_writer.h"

#include "core/files/write_parts.h"

#include <cerrno>
#include <csignal>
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

std::string describeFailure(const char* what, const std::string& path, int error)
{
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

int injectedFault(WriteStage stage)
{
    const auto& hook = faultHook();
    return hook ? hook(stage) : 0;
}

} // namespace detail

namespace {

using detail::folderOf;
using detail::injectedFault;
using detail::WriteStage;

using detail::describeFailure;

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

} // namespace

// A character device, a pipe or a socket is no file to keep: the bytes go to it directly.
// So does a file open as one of the program's descriptors (standard output sent to a
// file): appended, as the shell that opened it asked for.
Result<void> detail::writeDirectly(const std::string& path, std::string_view bytes, bool openFile)
{
    Result<void> result;
    // No O_CREAT, no O_TRUNC: the device stays what it is. O_NONBLOCK keeps a pipe that
    // nobody reads from yet from holding the program; the writes themselves may wait.
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (openFile ? O_APPEND : 0));
    if (fd < 0) {
        const int error = errno;
        result.error = error == ENXIO ? "cannot write " + path + ": nothing reads from it"
                                      : describeFailure("cannot write", path, error);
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
        error = detail::writeAll(fd, bytes);
        if (error == EPIPE)
            held.raised();
    }
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error != 0) {
        result.error = error == EPIPE ? "cannot write " + path + ": its reader has gone"
                                      : describeFailure("cannot write", path, error);
        return result;
    }
    result.done = true;
    return result;
}

namespace {

// A file that stands and may not be written is refused, even for a user the system would
// let through (root): its write permission bits are the owner's word.
bool refusesWrites(const std::string& path, const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

} // namespace

std::optional<detail::SaveTarget> detail::resolveTarget(const std::string& requested,
                                                        Result<void>& refusal)
{
    SaveTarget target;
    if (requested.empty() || requested.back() == '/') {
        refusal.error = "no file name given: " + requested;
        return std::nullopt;
    }

    struct stat st
    {
    };
    if (::stat(requested.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            refusal.error = "cannot write " + requested + ": it is a folder";
            return std::nullopt;
        }
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
            target.way = SaveTarget::Way::Direct;
            target.path = requested;
            return target;
        }
        if (!S_ISREG(st.st_mode)) {
            refusal.error = "cannot write " + requested + ": it is not a regular file";
            return std::nullopt;
        }
    }

    int error = 0;
    bool descriptor = false;
    const std::optional<std::string> path = followLinks(requested, descriptor, error);
    if (!path) {
        refusal.error = describeFailure("cannot write", requested, error);
        return std::nullopt;
    }
    if (descriptor) {
        target.way = SaveTarget::Way::Append;
        target.path = requested;
        return target;
    }
    target.path = *path;
    target.exists = ::lstat(path->c_str(), &target.old) == 0;
    if (target.exists && !S_ISREG(target.old.st_mode)) {
        // Swapped since the look above; the next save looks again.
        refusal.error = "cannot write " + requested + ": it changed while being saved";
        return std::nullopt;
    }
    if (target.exists && refusesWrites(*path, target.old)) {
        refusal.error = "cannot write " + requested + ": the file is read-only; it stays as it was";
        return std::nullopt;
    }
    return target;
}

namespace {

Result<void> writeRequested(const std::string& requested, std::string_view bytes)
{
    Result<void> refusal;
    const std::optional<detail::SaveTarget> target = detail::resolveTarget(requested, refusal);
    if (!target)
        return refusal;
    if (target->way != detail::SaveTarget::Way::Replace)
        return detail::writeDirectly(target->path, bytes,
                                     target->way == detail::SaveTarget::Way::Append);
    // One writer of the folder at a time, after what a killed one left is settled.
    detail::FolderLocks locks;
    detail::settleFolders(locks, {folderOf(target->path)});
    return detail::replaceRegularFile(target->path, bytes, target->exists ? &target->old : nullptr);
}

} // namespace

Result<void> writeFileAtomically(const std::string& path, std::string_view bytes)
{
    Result<void> written = writeRequested(path, bytes);
    if (!written.ok())
        written.path = path;
    return written;
}

Result<void> detail::replaceRegularFile(const std::string& path, std::string_view bytes,
                                        const struct stat* old)
{
    Result<void> result;
    // Beside the target, so the rename stays on one file system.
    StagedFile file;
    const char* what = nullptr;
    int error = file.stage(path, bytes, old, what);
    if (error == 0) {
        what = "cannot replace";
        error = file.replace(path);
    }
    if (error != 0) {
        result.error = describeFailure(what, path, error);
        return result;
    }
    // Makes the rename itself durable.
    syncFolder(folderOf(path));
    result.done = true;
    return result;
}

} // namespace tarvo
