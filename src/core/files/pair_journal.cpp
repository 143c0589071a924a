#include "core/files/field_reader.h"
#include "core/files/file_pair_writer.h"
#include "core/files/write_parts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace tarvo {

namespace detail {

namespace {

constexpr std::string_view kJournalHeader = "tarvo pair journal\n";

std::string journalText(const PairJournal& journal)
{
    std::string text(kJournalHeader);
    auto field = [&text](const std::string& value) {
        text += value;
        text += '\0';
    };
    field(journal.commit);
    field(std::to_string(journal.journals.size()));
    for (const std::string& path : journal.journals)
        field(path);
    field(std::to_string(journal.renames.size()));
    for (const auto& [temporary, target] : journal.renames) {
        field(temporary);
        field(target);
    }
    return text;
}

std::optional<PairJournal> parseJournal(const std::string& bytes)
{
    if (bytes.rfind(kJournalHeader, 0) != 0)
        return std::nullopt;
    std::vector<std::string> fields;
    std::size_t at = kJournalHeader.size();
    while (at < bytes.size()) {
        const std::size_t end = bytes.find('\0', at);
        if (end == std::string::npos)
            return std::nullopt;
        fields.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    std::size_t next = 0;
    auto take = [&]() -> const std::string* {
        return next < fields.size() ? &fields[next++] : nullptr;
    };
    auto count = [&]() -> std::optional<std::size_t> {
        const std::string* f = take();
        if (!f || f->empty() || f->size() > 3 ||
            f->find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::size_t(std::stoul(*f));
    };
    PairJournal journal;
    const std::string* commit = take();
    const auto journals = count();
    if (!commit || commit->empty() || commit->front() != '/' || !journals)
        return std::nullopt;
    journal.commit = *commit;
    for (std::size_t i = 0; i < *journals; ++i) {
        const std::string* f = take();
        if (!f)
            return std::nullopt;
        journal.journals.push_back(*f);
    }
    const auto renames = count();
    if (!renames)
        return std::nullopt;
    for (std::size_t i = 0; i < *renames; ++i) {
        const std::string* temporary = take();
        const std::string* target = take();
        if (!temporary || !target)
            return std::nullopt;
        journal.renames.emplace_back(*temporary, *target);
    }
    // Only our own temporaries and journals are ever renamed or removed by one. A journal
    // lies in a folder others may write to, so it moves nothing out of a folder: each
    // temporary goes over a name beside it, and no path climbs with "..".
    auto plain = [](const std::string& path) {
        return !path.empty() && path.front() == '/' && path.find("/../") == std::string::npos &&
               path.find("/./") == std::string::npos;
    };
    auto ours = [&](const std::string& path, std::string_view prefix) {
        return plain(path) && hasOurPattern(path.substr(path.rfind('/') + 1), prefix);
    };
    for (const auto& [temporary, target] : journal.renames)
        if (!plain(target) || target.back() == '/' || folderOf(temporary) != folderOf(target))
            return std::nullopt;
    if (next != fields.size() || !ours(journal.commit, kJournalPrefix) ||
        !std::all_of(journal.journals.begin(), journal.journals.end(),
                     [&](const std::string& p) { return ours(p, kJournalPrefix); }) ||
        !std::all_of(journal.renames.begin(), journal.renames.end(),
                     [&](const auto& r) { return ours(r.first, kTemporaryPrefix); }))
        return std::nullopt;
    return journal;
}

bool exists(const std::string& path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0;
}

bool sameFolder(const std::string& a, const std::string& b)
{
    struct stat sa
    {
    };
    struct stat sb
    {
    };
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0)
        return a == b;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The names of ours that lie in folder: temporaries and journals.
void scanFolder(const std::string& folder, std::vector<std::string>& temporaries,
                std::vector<std::string>& journals)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (hasOurPattern(name, kTemporaryPrefix))
            temporaries.push_back(inFolder(folder, name));
        else if (hasOurPattern(name, kJournalPrefix))
            journals.push_back(inFolder(folder, name));
    }
    ::closedir(dir);
}

// Removes a temporary no live save holds: its writer locks it from birth to the rename.
void removeIfAbandoned(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held
    {
    };
    struct stat named
    {
    };
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_ino == held.st_ino &&
        named.st_dev == held.st_dev)
        ::unlink(path.c_str());
    ::close(fd);
}

// Finishes a committed switch (the renames not made yet), or undoes one that was not
// (its temporaries removed: no target was touched before the commit). "" or why not.
std::string settle(const PairJournal& journal, bool& finished)
{
    finished = exists(journal.commit);
    std::string error;
    std::set<std::string> folders;
    for (const auto& [temporary, target] : journal.renames) {
        folders.insert(folderOf(target));
        if (!exists(temporary))
            continue; // renamed before the kill, or never made
        if (finished ? ::rename(temporary.c_str(), target.c_str()) != 0
                     : ::unlink(temporary.c_str()) != 0 && errno != ENOENT)
            error += (error.empty() ? "" : "; ") + std::string("cannot ") +
                     (finished ? "finish the interrupted save of " : "remove ") +
                     (finished ? target : temporary) + ": " + std::strerror(errno);
    }
    if (!error.empty())
        return error; // the journal stays for a later try
    for (const std::string& folder : folders)
        syncFolder(folder);
    // The commit first: what is left of the journals then reads as undone, which is what
    // a finished switch comes to as well.
    ::unlink(journal.commit.c_str());
    for (const std::string& path : journal.journals)
        ::unlink(path.c_str());
    for (const std::string& path : journal.journals)
        syncFolder(folderOf(path));
    return "";
}

} // namespace

int writeJournal(const std::string& path, const PairJournal& journal)
{
    StagedFile file;
    const char* what = nullptr;
    int error = file.stage(path, journalText(journal), nullptr, what, false);
    if (error == 0)
        error = file.replace(path);
    if (error == 0)
        syncFolder(folderOf(path));
    return error;
}

std::string settleFolders(FolderLocks& locks, std::vector<std::string> folders, int* finished,
                          int* undone)
{
    std::vector<std::string> temporaries;
    std::vector<PairJournal> journals;
    // The folders a journal names are locked too before it is acted on; each round adds
    // at least one, and there are only so many.
    for (int round = 0; round < 16; ++round) {
        locks.lock(folders);
        temporaries.clear();
        journals.clear();
        std::vector<std::string> paths;
        for (const std::string& folder : folders)
            if (locks.holds(folder))
                scanFolder(folder, temporaries, paths);
        std::vector<std::string> more;
        auto need = [&](const std::string& path) {
            const std::string folder = folderOf(path);
            auto same = [&](const std::string& f) { return sameFolder(f, folder); };
            if (std::none_of(folders.begin(), folders.end(), same) &&
                std::none_of(more.begin(), more.end(), same))
                more.push_back(folder);
        };
        for (const std::string& path : paths) {
            const std::optional<std::string> bytes = readFileBytes(path, 1 << 16);
            if (!bytes)
                continue; // not ours to judge
            std::optional<PairJournal> journal = parseJournal(*bytes);
            if (!journal) {
                // Not one of ours after all, or cut short by a crash of the system: a
                // journal is only ever made whole before it gets its name.
                ::unlink(path.c_str());
                continue;
            }
            if (std::any_of(journals.begin(), journals.end(),
                            [&](const PairJournal& j) { return j.commit == journal->commit; }))
                continue;
            need(journal->commit);
            for (const std::string& p : journal->journals)
                need(p);
            for (const auto& r : journal->renames) {
                need(r.first);
                need(r.second);
            }
            journals.push_back(std::move(*journal));
        }
        if (more.empty())
            break;
        folders.insert(folders.end(), more.begin(), more.end());
    }

    std::string errors;
    std::set<std::string> kept;
    for (const PairJournal& journal : journals) {
        bool done = false;
        const std::string error = settle(journal, done);
        if (!error.empty()) {
            errors += (errors.empty() ? "" : "; ") + error;
            for (const auto& r : journal.renames)
                kept.insert(r.first);
            continue;
        }
        if (done && finished)
            ++*finished;
        if (!done && undone)
            ++*undone;
    }
    // Only under the folder's lock: a save that holds it may be between making its
    // temporary and locking it.
    for (const std::string& temporary : temporaries)
        if (!kept.count(temporary) && locks.holds(folderOf(temporary)))
            removeIfAbandoned(temporary);
    return errors;
}

} // namespace detail

PairRecoveryResult recoverInterruptedPairs(const std::string& folder)
{
    PairRecoveryResult result;
    detail::FolderLocks locks;
    result.error = detail::settleFolders(locks, {folder}, &result.finished, &result.undone);
    result.done = result.error.empty();
    return result;
}

} // namespace tarvo
