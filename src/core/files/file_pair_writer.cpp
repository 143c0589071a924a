#include "core/files/file_pair_writer.h"

#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"
#include "core/files/write_parts.h"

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

// A first file is only written when it could be put back.
std::string cannotBePutBack(const std::string& path)
{
    return "cannot write " + path + ": its old content cannot be read, so it could not be put back";
}

// A device or a pipe cannot be renamed over: one file is written after the other.
PairWriteResult writeOneThenTheOther(const std::string& firstPath, std::string_view firstBytes,
                                     const std::string& secondPath, std::string_view secondBytes)
{
    PairWriteResult result;
    const Before before = lookAt(firstPath);
    if (before.regular && !before.bytes) {
        result.path = firstPath;
        result.error = cannotBePutBack(firstPath);
        return result;
    }

    const Result<void> first = writeFileAtomically(firstPath, firstBytes);
    if (!first.ok()) {
        result.path = firstPath;
        result.error = first.error;
        return result;
    }
    const Result<void> second = writeFileAtomically(secondPath, secondBytes);
    if (second.ok()) {
        result.done = true;
        return result;
    }

    result.path = secondPath;
    result.error = second.error;
    if (before.regular) {
        const Result<void> back = writeFileAtomically(firstPath, *before.bytes);
        if (!back.ok()) {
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

detail::PairStageHook& stageHook()
{
    static detail::PairStageHook hook;
    return hook;
}

void reached(detail::PairStage stage)
{
    if (stageHook())
        stageHook()(stage);
}

// The absolute name of path's folder, for a journal read by a writer started elsewhere.
std::optional<std::string> absoluteFolder(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(detail::folderOf(path).c_str(), resolved) == nullptr)
        return std::nullopt;
    return std::string(resolved);
}

std::string baseName(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

namespace detail {

PairStageHook setPairStageHook(PairStageHook hook)
{
    PairStageHook previous = std::move(stageHook());
    stageHook() = std::move(hook);
    return previous;
}

} // namespace detail

PairWriteResult writeFilePair(const std::string& firstPath, std::string_view firstBytes,
                              const std::string& secondPath, std::string_view secondBytes)
{
    using detail::PairStage;
    using detail::SaveTarget;
    PairWriteResult result;
    auto fail = [&result](const std::string& path, std::string error) {
        result.path = path;
        result.error = std::move(error);
        return result;
    };

    Result<void> refusal;
    const std::optional<SaveTarget> first = detail::resolveTarget(firstPath, refusal);
    if (!first)
        return fail(firstPath, refusal.error);
    const std::optional<SaveTarget> second = detail::resolveTarget(secondPath, refusal);
    if (!second)
        return fail(secondPath, refusal.error);
    if (first->way != SaveTarget::Way::Replace || second->way != SaveTarget::Way::Replace)
        return writeOneThenTheOther(firstPath, firstBytes, secondPath, secondBytes);

    const std::optional<std::string> firstFolder = absoluteFolder(first->path);
    if (!firstFolder)
        return fail(firstPath, detail::describeFailure("cannot write", firstPath, errno));
    const std::optional<std::string> secondFolder = absoluteFolder(second->path);
    if (!secondFolder)
        return fail(secondPath, detail::describeFailure("cannot write", secondPath, errno));
    const bool oneFolder = *firstFolder == *secondFolder;

    // The writers of these folders take turns, and what a killed one left is settled
    // before this one looks at the files.
    detail::FolderLocks locks;
    detail::settleFolders(locks, {*firstFolder, *secondFolder});
    const Before before = lookAt(first->path);
    if (before.regular && !before.bytes)
        return fail(firstPath, cannotBePutBack(firstPath));

    detail::StagedFile firstNew;
    detail::StagedFile secondNew;
    const char* what = nullptr;
    int error =
        firstNew.stage(first->path, firstBytes, first->exists ? &first->old : nullptr, what);
    if (error != 0)
        return fail(firstPath, detail::describeFailure(what, first->path, error));
    error =
        secondNew.stage(second->path, secondBytes, second->exists ? &second->old : nullptr, what);
    if (error != 0)
        return fail(secondPath, detail::describeFailure(what, second->path, error));
    // Both contents and their names are durable before the journal can say to use them.
    detail::syncFolder(*firstFolder);
    if (!oneFolder)
        detail::syncFolder(*secondFolder);
    reached(PairStage::Staged);

    // The journal in the second folder first: only the one in the first makes the switch
    // happen, and by then a writer of either folder knows of it.
    detail::PairJournal journal;
    journal.commit = detail::freshName(*firstFolder, detail::kJournalPrefix);
    journal.journals.push_back(journal.commit);
    if (!oneFolder)
        journal.journals.push_back(detail::freshName(*secondFolder, detail::kJournalPrefix));
    journal.renames = {
        {detail::inFolder(*firstFolder, baseName(firstNew.name())),
         detail::inFolder(*firstFolder, baseName(first->path))},
        {detail::inFolder(*secondFolder, baseName(secondNew.name())),
         detail::inFolder(*secondFolder, baseName(second->path))},
    };
    auto dropJournals = [&journal]() {
        for (const std::string& path : journal.journals)
            ::unlink(path.c_str());
    };
    for (auto it = journal.journals.rbegin(); it != journal.journals.rend(); ++it) {
        error = detail::writeJournal(*it, journal);
        if (error != 0) {
            dropJournals();
            const std::string& path = *it == journal.commit ? firstPath : secondPath;
            return fail(path, detail::describeFailure("cannot record the save of", path, error));
        }
        reached(*it == journal.commit ? PairStage::Committed : PairStage::Prepared);
    }

    error = firstNew.replace(first->path);
    if (error != 0) {
        dropJournals();
        return fail(firstPath, detail::describeFailure("cannot replace", first->path, error));
    }
    reached(PairStage::FirstReplaced);
    error = secondNew.replace(second->path);
    if (error != 0) {
        // No longer a switch to finish: the first is put back instead.
        ::unlink(journal.commit.c_str());
        detail::syncFolder(*firstFolder);
        fail(secondPath, detail::describeFailure("cannot replace", second->path, error));
        if (before.regular) {
            const Result<void> back = detail::replaceRegularFile(
                first->path, *before.bytes, first->exists ? &first->old : nullptr);
            if (!back.ok()) {
                result.firstLeftChanged = true;
                result.error += "; and " + firstPath + " cannot be put back: " + back.error;
            }
        } else if (::unlink(first->path.c_str()) != 0) {
            result.firstLeftChanged = true;
            result.error +=
                "; and " + firstPath + " cannot be removed again: " + std::strerror(errno);
        }
        dropJournals();
        return result;
    }
    reached(PairStage::Replaced);
    detail::syncFolder(*firstFolder);
    if (!oneFolder)
        detail::syncFolder(*secondFolder);
    dropJournals();
    result.done = true;
    return result;
}

} // namespace tarvo
