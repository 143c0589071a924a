#include "core/files/file_pair_writer.h"

#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo {

namespace {

// Far more than any picture or data file of ours; a bigger file is not kept for undoing.
constexpr std::size_t kMaxKeptBytes = std::size_t(64) << 20;

// What stood at a target before it was written, so that it can be put back.
struct Before
{
    bool existed = false;
    bool regular = false;
    std::optional<std::string> bytes;
};

Before lookAt(const std::string& path)
{
    Before before;
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0)
        return before; // nothing there, or a link to nothing
    before.existed = true;
    before.regular = S_ISREG(st.st_mode);
    if (before.regular)
        before.bytes = readFileBytes(path, kMaxKeptBytes);
    return before;
}

// Removes the file a write created. A link that pointed to nothing now points to the new
// file: that file goes, the link stays as it was.
bool removeCreated(const std::string& path)
{
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr)
            return false;
        return ::unlink(resolved) == 0;
    }
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

} // namespace

PairWriteResult writeFilePair(const std::string& firstPath, std::string_view firstBytes,
                              const std::string& secondPath, std::string_view secondBytes)
{
    PairWriteResult result;
    const Before before = lookAt(firstPath);
    if (before.regular && !before.bytes) {
        result.failedPath = firstPath;
        result.error = "cannot write " + firstPath +
                       ": its old content cannot be read, so it could not be put back";
        return result;
    }

    const WriteResult first = writeFileAtomically(firstPath, firstBytes);
    if (!first.ok) {
        result.failedPath = firstPath;
        result.error = first.error;
        return result;
    }
    const WriteResult second = writeFileAtomically(secondPath, secondBytes);
    if (second.ok) {
        result.ok = true;
        return result;
    }

    result.failedPath = secondPath;
    result.error = second.error;
    if (before.regular) {
        const WriteResult back = writeFileAtomically(firstPath, *before.bytes);
        if (!back.ok) {
            result.firstLeftChanged = true;
            result.error += "; and " + firstPath + " cannot be put back: " + back.error;
        }
    } else if (!before.existed) {
        if (!removeCreated(firstPath)) {
            result.firstLeftChanged = true;
            result.error +=
                "; and " + firstPath + " cannot be removed again: " + std::strerror(errno);
        }
    } else {
        result.firstLeftChanged = true;
        result.error += "; and " + firstPath + " is no regular file: what went to it stays";
    }
    return result;
}

} // namespace tarvo
