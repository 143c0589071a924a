#pragma once
// The pieces the atomic writer and the pair writer are made of; not for other callers.
// A save's new content is put beside its target without a name where the system allows
// it, given a name only for the rename; writers of one folder take turns on a lock file;
// a pair's switch is recorded in a journal so that a killed save is finished or undone by
// the next writer of its folders.

#include "core/files/atomic_writer.h"

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace tarvo::detail {

// The fault a test asked for at this stage, or 0.
int injectedFault(WriteStage stage);

// "cannot write PATH: reason".
std::string describeFailure(const char* what, const std::string& path, int error);

// The folder part of path, "." when it has none.
std::string folderOf(const std::string& path);
// folder + "/" + name, without doubling the slash of "/".
std::string inFolder(const std::string& folder, std::string_view name);
// Makes the names of a folder durable; a folder that cannot be synced still holds them.
void syncFolder(const std::string& folder);

// ".tarvo-" and six letters or digits: a save's new content on its way to its target.
inline constexpr std::string_view kTemporaryPrefix = ".tarvo-";
// ".tarvo-pair-" and six letters or digits: a pair's journal.
inline constexpr std::string_view kJournalPrefix = ".tarvo-pair-";
inline constexpr std::string_view kLockName = ".tarvo.lock";
bool hasOurPattern(std::string_view name, std::string_view prefix);
// A name of that pattern in folder that nothing holds at this moment.
std::string freshName(const std::string& folder, std::string_view prefix);

// Off makes every save use a named temporary, as on a file system without unnamed files;
// for tests of that way. Returns the setting it replaces.
bool setUnnamedTemporariesAllowed(bool allowed);

// A save's new content, complete and flushed, under a temporary name beside its target,
// locked (flock) while it lives so that a tidier can tell it from one a killed save left.
// Without a rename it is removed again.
class StagedFile
{
public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Writes bytes into the folder of target: 0, or the errno and in what the words of the
    // stage that failed. A file saved again keeps old's permissions and owner. faults says
    // whether a test's fault hook has its say (a journal does not count as a file).
    int stage(const std::string& target, std::string_view bytes, const struct stat* old,
              const char*& what, bool faults = true);
    // Moves the content onto target: 0 or the errno.
    int replace(const std::string& target);
    const std::string& name() const { return m_name; }

private:
    int openUnnamed(const std::string& folder);
    int openNamed(const std::string& folder);
    int nameUnnamed(const std::string& folder);
    void discard();

    int m_fd = -1;
    std::string m_name;
    int m_renameFault = 0;
};

// Writes all of bytes to fd: 0 or the errno of the write that failed.
int writeAll(int fd, std::string_view bytes);

// Where a save of a name goes.
struct SaveTarget
{
    enum class Way
    {
        Replace, // a regular file, or none yet: replaced through a temporary
        Direct,  // a device, a pipe or a socket: written as it stands
        Append,  // a file reached through an open descriptor of the program
    };
    Way way = Way::Replace;
    std::string path; // for Replace, the name at the end of its symbolic links
    bool exists = false;
    struct stat old
    {
    };
};
// The target of a save of requested, or nothing with the refusal in refusal.
std::optional<SaveTarget> resolveTarget(const std::string& requested, Result<void>& refusal);
// The save of a Direct or Append target.
Result<void> writeDirectly(const std::string& path, std::string_view bytes, bool append);

// Writes bytes over the regular file path (or creates it): the atomic writer's own way,
// for a caller that already holds path's folder.
Result<void> replaceRegularFile(const std::string& path, std::string_view bytes,
                                const struct stat* old);

// The locks of a set of folders, taken in one order by every writer so that two writers
// of the same two folders never wait on each other. A folder whose lock file cannot be
// made (one the user may not write, where the save fails anyway) goes unlocked.
class FolderLocks
{
public:
    FolderLocks() = default;
    ~FolderLocks() { release(); }
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;

    void lock(const std::vector<std::string>& folders);
    void release();
    bool holds(const std::string& folder) const;

private:
    struct Held
    {
        dev_t dev;
        ino_t ino;
        std::string lockPath;
        int fd;
        bool remove;
    };
    std::vector<Held> m_held;
};

// What a pair's switch is about to do: each temporary renamed over its target. It is
// done (committed) once the journal named commit stands; the other journals stand in the
// other folders of the pair, so that a writer of any of them sees the switch. All paths
// are absolute.
struct PairJournal
{
    std::string commit;
    std::vector<std::string> journals;                        // commit among them
    std::vector<std::pair<std::string, std::string>> renames; // temporary, target
};
// Writes the journal file path (not yet standing) complete and durable: 0 or the errno.
int writeJournal(const std::string& path, const PairJournal& journal);

// Locks the folders, finishes or undoes every pair switch of theirs a killed save left,
// and removes the temporaries such saves left there. The locks stay held in locks, for
// the save that follows. The folders a journal names are locked with them. Returns the
// reasons a switch could not be settled, or an empty text.
std::string settleFolders(FolderLocks& locks, std::vector<std::string> folders,
                          int* finished = nullptr, int* undone = nullptr);

} // namespace tarvo::detail
