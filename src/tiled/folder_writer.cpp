/*
 * Builds a folder's new content under a hidden name in the same parent, then puts it in place by a
 * rename or an exchange. writeWholeFolder first checks the target without changing anything, then
 * clears leftovers, makes and locks the hidden folder, writes and syncs the files, and swaps. The
 * helpers report failure through errno, so it must reach systemError before another call
 * overwrites it. The lock is what lets another run tell a folder in use from a leftover.
 */
#include "tiled/folder_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo::tiled {

namespace {

std::string systemError(const std::string& what, const std::string& path)
{
    return "cannot " + what + " " + path + ": " + std::strerror(errno);
}

// "a/b/" gives a and b, "b" gives . and b, and "/" gives an empty name, which the caller refuses.
std::pair<std::string, std::string> parentAndName(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const auto slash = folder.find_last_of('/');
    if (slash == std::string::npos)
        return {".", folder};
    return {slash == 0 ? "/" : folder.substr(0, slash), folder.substr(slash + 1)};
}

std::vector<std::string> entries(const std::string& folder)
{
    // Names are collected before the caller deletes, so nothing is unlinked while the folder is
    // being read.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.emplace_back(e->d_name);
        ::closedir(dir);
    }
    return names;
}

// Removes a folder of ours and the plain files in it.
void removeOurFolder(const std::string& folder)
{
    // unlink takes no folders and rmdir takes none that still holds something, so a folder with a
    // subfolder in it stays.
    for (const std::string& name : entries(folder))
        ::unlink((folder + "/" + name).c_str());
    ::rmdir(folder.c_str());
}

void syncPath(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string stagingPrefix(const std::string& name)
{
    return ".tarvo-folder-" + name + "-";
}

// A run holds its hidden folder locked from its birth to its rename: one nobody holds
// was left by a killed run.
void removeAbandoned(const std::string& parent, const std::string& name)
{
    const std::string prefix = stagingPrefix(name);
    for (const std::string& entry : entries(parent)) {
        // 6 is the length mkdtemp fills in. Without the length test, folder a would claim
        // .tarvo-folder-a-b-XXXXXX, which belongs to folder a-b.
        if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = parent + "/" + entry;
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // With LOCK_NB this fails at once when a running run holds the lock, and that run's folder
        // is left alone.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            removeOurFolder(path);
        ::close(fd);
    }
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    // O_EXCL makes a name listed twice fail instead of overwriting the first.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so EIO stands for it; close may change errno,
            // hence the copy.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            errno = error;
            return false;
        }
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    return ::close(fd) == 0;
}

} // namespace

FolderWriteResult writeWholeFolder(const std::string& folder, const std::vector<FolderFile>& files,
                                   const std::function<bool(const std::string&)>& earlier)
{
    FolderWriteResult result;
    result.path = folder;
    const auto [parent, name] = parentAndName(folder);
    if (name.empty() || name == "." || name == ".." || name == "/") {
        result.error = "cannot write into " + folder + ": these files are written as a folder "
                       "of their own, so name one (a new or empty folder), not . or ..";
        return result;
    }
    struct stat st
    {
    };
    if (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        result.error = "cannot write " + folder + ": its parent folder " + parent + " is missing";
        return result;
    }
    bool exists = false;
    // lstat, so a link to a folder is refused: a rename would act on the link itself. st keeps the
    // folder's mode for the chmod below.
    if (::lstat(folder.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) {
            result.error = "cannot write " + folder + ": it is no folder";
            return result;
        }
        exists = true;
        std::vector<std::string> others;
        for (const std::string& entry : entries(folder)) {
            struct stat est
            {
            };
            const bool plain = ::lstat((folder + "/" + entry).c_str(), &est) == 0 &&
                               S_ISREG(est.st_mode);
            // A subfolder or a link counts as foreign without asking earlier.
            if (!plain || !earlier(entry))
                others.push_back(entry);
        }
        if (!others.empty()) {
            std::string names;
            for (std::size_t i = 0; i < others.size() && i < 5; ++i)
                names += (i ? ", " : "") + others[i];
            if (others.size() > 5)
                names += " and " + std::to_string(others.size() - 5) + " more";
            result.error = "cannot write " + folder + ": it holds other files (" + names +
                           "); these files are written as a folder of their own, so give a new "
                           "or empty folder";
            return result;
        }
    }

    removeAbandoned(parent, name);
    // Beside the target because a rename cannot cross file systems.
    std::string staging = parent + "/" + stagingPrefix(name) + "XXXXXX";
    if (!::mkdtemp(staging.data())) {
        result.error = systemError("write into", parent);
        return result;
    }
    const int lock = ::open(staging.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock >= 0)
        ::flock(lock, LOCK_EX);
    // The caller builds the error text before this runs, so the removal cannot disturb the errno
    // it was made from.
    const auto fail = [&](std::string error, const std::string& path) {
        removeOurFolder(staging);
        if (lock >= 0)
            ::close(lock);
        result.error = std::move(error);
        result.path = path;
        return result;
    };
    // mkdtemp gives 0700. An existing folder passes its mode on; a new one gets 0777 less the
    // umask, so 0755 for 022. The umask can be read only by setting it, so it is put back at once.
    if (exists)
        ::chmod(staging.c_str(), st.st_mode & 07777);
    else
        ::chmod(staging.c_str(), 0777 & ~[] { const mode_t m = ::umask(0); ::umask(m); return m; }());
    for (const FolderFile& file : files)
        if (!writeFile(staging + "/" + file.name, file.bytes))
            return fail(systemError("write", folder + "/" + file.name), folder + "/" + file.name);
    syncPath(staging);

    if (!exists) {
        if (::rename(staging.c_str(), folder.c_str()) != 0)
            return fail(systemError("write", folder), folder);
    } else {
        // The exchange keeps the target name present throughout. If it fails, the old folder still
        // stands there and the hidden one is dropped.
        if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) != 0)
            return fail(systemError("replace", folder), folder);
        // The old content now lies under the hidden name.
        removeOurFolder(staging);
        result.replaced = true;
    }
    // The rename is a change to the parent, so the parent is synced too.
    syncPath(parent);
    if (lock >= 0)
        ::close(lock);
    result.path.clear();
    result.done = true;
    return result;
}

} // namespace tarvo::tiled
