#include "core/files/write_parts.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tarvo::detail {

namespace {

struct FolderId
{
    dev_t dev;
    ino_t ino;
    std::string path;
};

// The lock file of folder, locked: -1 when it cannot be opened. The file is removed by
// its holder when done, so a lock taken on a file that has gone in the meantime is let
// go and taken again on the one that stands.
int lockFolder(const std::string& folder, bool& remove)
{
    const std::string path = inFolder(folder, kLockName);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return -1;
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd);
                return -1;
            }
        }
        struct stat held
        {
        };
        struct stat named
        {
        };
        if (::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            // Something else of that name (a folder, a pipe) locks as well, but is not ours
            // to remove.
            remove = S_ISREG(held.st_mode);
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

} // namespace

void FolderLocks::lock(const std::vector<std::string>& folders)
{
    std::vector<FolderId> ids;
    for (const std::string& folder : folders) {
        struct stat st
        {
        };
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        const bool seen = std::any_of(ids.begin(), ids.end(), [&](const FolderId& id) {
            return id.dev == st.st_dev && id.ino == st.st_ino;
        });
        if (!seen && !holds(folder))
            ids.push_back({st.st_dev, st.st_ino, folder});
    }
    // Every writer in the same order: by device, then by the folder's number on it.
    std::sort(ids.begin(), ids.end(), [](const FolderId& a, const FolderId& b) {
        return a.dev != b.dev ? a.dev < b.dev : a.ino < b.ino;
    });
    if (!m_held.empty() && !ids.empty()) {
        // Adding to locks already held could break the order: all are taken again.
        std::vector<std::string> all;
        for (const Held& h : m_held)
            all.push_back(folderOf(h.lockPath));
        for (const FolderId& id : ids)
            all.push_back(id.path);
        release();
        lock(all);
        return;
    }
    for (const FolderId& id : ids) {
        bool remove = false;
        const int fd = lockFolder(id.path, remove);
        if (fd >= 0)
            m_held.push_back({id.dev, id.ino, inFolder(id.path, kLockName), fd, remove});
    }
}

void FolderLocks::release()
{
    // Removed while still held, so that a writer waiting on it sees it gone.
    for (auto it = m_held.rbegin(); it != m_held.rend(); ++it) {
        if (it->remove)
            ::unlink(it->lockPath.c_str());
        ::close(it->fd);
    }
    m_held.clear();
}

bool FolderLocks::holds(const std::string& folder) const
{
    struct stat st
    {
    };
    if (::stat(folder.c_str(), &st) != 0)
        return false;
    return std::any_of(m_held.begin(), m_held.end(),
                       [&](const Held& h) { return h.dev == st.st_dev && h.ino == st.st_ino; });
}

} // namespace tarvo::detail
