#include "core/files/atomic_writer.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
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

std::string fileNameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name no other writer picks at the same moment: process id, time and a counter.
std::string temporaryName(const std::string& path, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::string folder = folderOf(path);
    const std::string prefix = folder == "/" ? "/" : folder + "/";
    return prefix + "." + fileNameOf(path) + ".tmp-" + std::to_string(::getpid()) + "-" +
           std::to_string(static_cast<unsigned long long>(now)) + "-" +
           std::to_string(counter.fetch_add(1) + attempt);
}

} // namespace

WriteResult writeFileAtomically(const std::string& path, std::string_view bytes)
{
    WriteResult result;
    if (path.empty() || path.back() == '/') {
        result.error = "no file name given: " + path;
        return result;
    }

    // Create the temporary file beside the target, so the rename stays on one file system.
    std::string temp;
    int fd = -1;
    int error = injectedFault(WriteStage::CreateTemp);
    if (error == 0) {
        for (unsigned attempt = 0; attempt < 16; ++attempt) {
            temp = temporaryName(path, attempt);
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

    // A file saved again keeps its permissions.
    struct stat old
    {
    };
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);

    error = injectedFault(WriteStage::Write);
    if (error != 0)
        return fail("cannot write", error);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail("cannot write", errno);
        }
        data += n;
        left -= std::size_t(n);
    }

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
    const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    result.ok = true;
    return result;
}

} // namespace tarvo
