// Saves ended by SIGKILL at each moment of their way, in a child process, and what the
// next writer of the folder makes of what they left: the old file or the new one, whole,
// a pair of one run, and none of our temporaries left.

#include "core/files/atomic_writer.h"
#include "core/files/field_reader.h"
#include "core/files/file_pair_writer.h"
#include "core/files/write_parts.h"
#include "temp_folder.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tarvo {
namespace {

namespace fs = std::filesystem;
using detail::PairStage;
using detail::WriteStage;
using testing::filesIn;
using testing::TempFolder;

// Runs save in a child that arms its own end first; true when the child died by SIGKILL
// (the armed moment was reached) rather than finishing.
bool killedDuring(const std::function<void()>& arm, const std::function<void()>& save)
{
    const pid_t child = ::fork();
    if (child == 0) {
        arm();
        save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

void dieNow()
{
    ::raise(SIGKILL);
}

std::string contentOf(const fs::path& path)
{
    return readFileBytes(path.string(), 1 << 20).value_or("(none)");
}

TEST(KilledSave, ASaveKilledBeforeItsRenameLeavesNoNameBehind)
{
    for (const WriteStage stage : {WriteStage::Write, WriteStage::Flush, WriteStage::Rename}) {
        const TempFolder folder;
        const std::string target = folder.file("mapas.asm");
        ASSERT_TRUE(writeFileAtomically(target, "old").ok());
        const bool killed = killedDuring(
            [stage] {
                detail::setWriteFaultHook([stage](WriteStage s) {
                    if (s == stage)
                        dieNow();
                    return 0;
                });
            },
            [&] { writeFileAtomically(target, std::string(100000, 'n')); });
        ASSERT_TRUE(killed) << int(stage);
        EXPECT_EQ(contentOf(target), "old") << int(stage);
        // The folder's lock file may stay until the next save; no content does, but for
        // the moment between its naming and the rename.
        std::vector<std::string> left = filesIn(folder.path());
        std::erase(left, std::string(detail::kLockName));
        std::size_t named = std::erase_if(left, [](const std::string& name) {
            return detail::hasOurPattern(name, detail::kTemporaryPrefix);
        });
        EXPECT_EQ(left, std::vector<std::string>{"mapas.asm"}) << int(stage);
        EXPECT_EQ(named, stage == WriteStage::Rename ? 1u : 0u) << int(stage);
        ASSERT_TRUE(writeFileAtomically(target, "new").ok());
        EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"mapas.asm"});
    }
}

TEST(KilledSave, TheTemporaryOfAKilledSaveIsRemovedByTheNextSaveOfItsFolder)
{
    // Where there are no unnamed files the new content has a name while it is written.
    const TempFolder folder;
    const std::string target = folder.file("mapas.asm");
    ASSERT_TRUE(writeFileAtomically(target, "old").ok());
    const bool killed = killedDuring(
        [] {
            detail::setUnnamedTemporariesAllowed(false);
            detail::setWriteFaultHook([](WriteStage s) {
                if (s == WriteStage::Flush)
                    dieNow();
                return 0;
            });
        },
        [&] { writeFileAtomically(target, "new"); });
    ASSERT_TRUE(killed);
    std::size_t temporaries = 0;
    for (const std::string& name : filesIn(folder.path()))
        temporaries += detail::hasOurPattern(name, detail::kTemporaryPrefix);
    ASSERT_EQ(temporaries, 1u) << "the named way was not taken";

    // Names that are not a temporary of ours, and one a live save holds, stay.
    const std::vector<std::string> kept = {".tarvo-notes.txt", ".tarvo-abc12", "tarvo-abc123",
                                           ".tarvo-held99"};
    for (const std::string& name : kept)
        ASSERT_TRUE(writeFileAtomically(folder.file(name), "mine").ok());
    fs::create_directory(folder.path() / ".tarvo-folder");
    const int held = ::open(folder.file(".tarvo-held99").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(writeFileAtomically(folder.file("other.asm"), "x").ok());
    ::close(held);
    std::vector<std::string> want = kept;
    want.insert(want.end(), {".tarvo-folder", "mapas.asm", "other.asm"});
    std::sort(want.begin(), want.end());
    EXPECT_EQ(filesIn(folder.path()), want);
    EXPECT_EQ(contentOf(target), "old");
}

// A pair in one folder or in two, killed at each moment of its switch, then settled by
// the next writer of one of the folders; before the journal stands the old pair stays,
// from then on the new one is finished.
TEST(KilledSave, APairKilledAtAnyMomentIsSettledWhole)
{
    struct Moment
    {
        PairStage stage;
        bool finished;
    };
    const Moment moments[] = {
        {PairStage::Staged, false},   {PairStage::Prepared, false},
        {PairStage::Committed, true}, {PairStage::FirstReplaced, true},
        {PairStage::Replaced, true},
    };
    enum class Settler
    {
        Recovery,         // recoverInterruptedPairs of the first folder
        SaveInSecond,     // a save of another file in the second folder
        PairAgainLikeNew, // the same pair saved again
    };
    for (const bool twoFolders : {false, true}) {
        for (const bool oldPair : {false, true}) {
            for (const Moment& m : moments) {
                for (const Settler settler :
                     {Settler::Recovery, Settler::SaveInSecond, Settler::PairAgainLikeNew}) {
                    if (m.stage == PairStage::Prepared && !twoFolders)
                        continue; // one folder has one journal
                    const TempFolder folder;
                    const fs::path a = folder.path() / "asm";
                    const fs::path b = twoFolders ? folder.path() / "img" : a;
                    fs::create_directories(a);
                    fs::create_directories(b);
                    const std::string first = (a / "bloq001.asm").string();
                    const std::string second = (b / "bloq001.gif").string();
                    if (oldPair) {
                        ASSERT_TRUE(writeFilePair(first, "old data", second, "old picture").ok());
                    }
                    const std::string where = std::string(twoFolders ? "two folders" : "one") +
                                              (oldPair ? ", over a pair" : ", new") + ", moment " +
                                              std::to_string(int(m.stage)) + ", settled by " +
                                              std::to_string(int(settler));
                    const bool killed = killedDuring(
                        [&] {
                            detail::setPairStageHook([&](PairStage s) {
                                if (s == m.stage)
                                    dieNow();
                            });
                        },
                        [&] { writeFilePair(first, "new data", second, "new picture"); });
                    ASSERT_TRUE(killed) << where;

                    switch (settler) {
                    case Settler::Recovery: {
                        const PairRecoveryResult r = recoverInterruptedPairs(a.string());
                        EXPECT_TRUE(r.ok()) << where << ": " << r.error;
                        EXPECT_EQ(r.finished, m.finished ? 1 : 0) << where;
                        break;
                    }
                    case Settler::SaveInSecond:
                        ASSERT_TRUE(writeFileAtomically((b / "other").string(), "x").ok()) << where;
                        fs::remove(b / "other");
                        break;
                    case Settler::PairAgainLikeNew:
                        // Once settled, a save of the same pair is not undone by it.
                        ASSERT_TRUE(writeFilePair(first, "newer data", second, "newer picture").ok())
                            << where;
                        break;
                    }
                    if (settler == Settler::PairAgainLikeNew) {
                        EXPECT_EQ(contentOf(first), "newer data") << where;
                        EXPECT_EQ(contentOf(second), "newer picture") << where;
                    } else if (m.finished) {
                        EXPECT_EQ(contentOf(first), "new data") << where;
                        EXPECT_EQ(contentOf(second), "new picture") << where;
                    } else {
                        EXPECT_EQ(contentOf(first), oldPair ? "old data" : "(none)") << where;
                        EXPECT_EQ(contentOf(second), oldPair ? "old picture" : "(none)") << where;
                    }
                    // The folders the settler wrote hold the pair alone; so does the
                    // other one once a journal tied the two.
                    const bool pairThere =
                        oldPair || m.finished || settler == Settler::PairAgainLikeNew;
                    const bool tied = m.finished || m.stage == PairStage::Prepared;
                    const bool aSettled = settler != Settler::SaveInSecond || tied;
                    const bool bSettled = settler != Settler::Recovery || m.finished;
                    std::vector<std::string> want;
                    if (pairThere)
                        want.push_back("bloq001.asm");
                    if (!twoFolders && pairThere)
                        want.push_back("bloq001.gif");
                    if (aSettled || !twoFolders) {
                        EXPECT_EQ(filesIn(a), want) << where;
                    }
                    if (twoFolders && bSettled) {
                        EXPECT_EQ(filesIn(b), pairThere ? std::vector<std::string>{"bloq001.gif"}
                                                        : std::vector<std::string>{})
                            << where;
                    }
                }
            }
        }
    }
}

TEST(KilledSave, ASwitchThatCannotBeFinishedIsToldAndKeptForALaterTry)
{
    const TempFolder folder;
    const std::string first = folder.file("bloques.asm");
    const std::string second = folder.file("subbloques.asm");
    ASSERT_TRUE(killedDuring(
        [] {
            detail::setPairStageHook([](PairStage s) {
                if (s == PairStage::Committed)
                    dieNow();
            });
        },
        [&] { writeFilePair(first, "blocks", second, "sub-blocks"); }));
    // Something now stands where the second file goes, and a rename cannot replace it.
    fs::create_directory(second);
    fs::create_directory(fs::path(second) / "inside");
    PairRecoveryResult r = recoverInterruptedPairs(folder.path().string());
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("subbloques.asm"), std::string::npos) << r.error;
    // A save in the folder goes on all the same.
    ASSERT_TRUE(writeFileAtomically(folder.file("mapas.asm"), "maps").ok());
    fs::remove_all(second);
    r = recoverInterruptedPairs(folder.path().string());
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.finished, 1);
    EXPECT_EQ(contentOf(first), "blocks");
    EXPECT_EQ(contentOf(second), "sub-blocks");
    EXPECT_EQ(filesIn(folder.path()),
              (std::vector<std::string>{"bloques.asm", "mapas.asm", "subbloques.asm"}));
}

TEST(KilledSave, AJournalThatIsNotOneOfOursIsNotFollowed)
{
    // Cut short, foreign, or naming files that are no temporaries of ours: removed, and
    // nothing it names is touched.
    const TempFolder folder;
    const std::string victim = folder.file("keep.asm");
    ASSERT_TRUE(writeFileAtomically(victim, "mine").ok());
    const std::string header = "tarvo pair journal\n";
    const std::string dir = folder.path().string();
    auto fields = [](std::initializer_list<std::string> values) {
        std::string text;
        for (const std::string& v : values)
            text += v + '\0';
        return text;
    };
    const std::string commit = dir + "/.tarvo-pair-aaaaaa";
    const std::string journals[] = {
        "something else\n",
        header + fields({commit, "1", commit, "1", dir + "/.tarvo-bbbbbb"}), // cut short
        header + fields({commit, "1", commit, "1", victim, dir + "/other.asm"}),
    };
    for (const std::string& text : journals) {
        ASSERT_TRUE(writeFileAtomically(commit, text).ok());
        const PairRecoveryResult r = recoverInterruptedPairs(dir);
        EXPECT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.finished, 0);
        EXPECT_EQ(contentOf(victim), "mine");
        EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"keep.asm"});
    }
    // A user's file that only starts like a journal is no journal.
    ASSERT_TRUE(writeFileAtomically(folder.file(".tarvo-pair-notes"), "notes").ok());
    EXPECT_TRUE(recoverInterruptedPairs(dir).ok());
    EXPECT_EQ(contentOf(folder.path() / ".tarvo-pair-notes"), "notes");
}

TEST(KilledSave, AJournalMovesNothingOutOfItsFolder)
{
    // A journal is read from a folder others may write to: one left there must not put a
    // file of its maker's over a file in another folder, nor reach one through "..".
    const TempFolder folder;
    const TempFolder elsewhere;
    const std::string victim = elsewhere.file("keep.asm");
    ASSERT_TRUE(writeFileAtomically(victim, "mine").ok());
    const std::string dir = folder.path().string();
    const std::string sub = dir + "/sub";
    ASSERT_TRUE(fs::create_directory(sub));
    const std::string inSub = sub + "/keep.asm";
    ASSERT_TRUE(writeFileAtomically(inSub, "mine").ok());
    const std::string commit = dir + "/.tarvo-pair-aaaaaa";
    const std::string temporary = dir + "/.tarvo-cccccc";
    const std::string header = "tarvo pair journal\n";
    auto put = [](const std::string& path, const std::string& text) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    };
    const std::pair<std::string, std::string> cases[] = {
        {temporary, victim},
        {temporary, dir + "/sub/../sub/keep.asm"},
        {sub + "/../.tarvo-cccccc", inSub},
    };
    for (const auto& [from, to] : cases) {
        put(temporary, "theirs");
        put(commit, header + commit + '\0' + "1" + '\0' + commit + '\0' + "1" + '\0' + from +
                        '\0' + to + '\0');
        const PairRecoveryResult r = recoverInterruptedPairs(dir);
        EXPECT_EQ(r.finished, 0) << to;
        EXPECT_EQ(contentOf(victim), "mine");
        EXPECT_EQ(contentOf(fs::path(inSub)), "mine") << to;
        EXPECT_FALSE(fs::exists(commit));
    }
}

std::string folderOf(const std::string& path)
{
    return fs::path(path).parent_path().string();
}

// Writers of the same pair at once, each with its own content, the folders named in
// either order by half of them: each pair read back is one writer's, and none waits for
// ever on another.
TEST(KilledSave, WritersOfOnePairAtOnceLeaveAPairOfOneWriter)
{
    const TempFolder folder;
    fs::create_directory(folder.path() / "asm");
    fs::create_directory(folder.path() / "img");
    const std::string data = (folder.path() / "asm" / "bloq007.asm").string();
    const std::string picture = (folder.path() / "img" / "bloq007.gif").string();
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int w = 0; w < 8; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; i < 25; ++i) {
                const std::string tag = std::to_string(w) + "." + std::to_string(i);
                const PairWriteResult r =
                    w % 2 == 0 ? writeFilePair(data, "data " + tag, picture, "picture " + tag)
                               : writeFilePair(picture, "picture " + tag, data, "data " + tag);
                failures += !r.ok();
                // Read as a writer would see it: with the folders' locks.
                detail::FolderLocks locks;
                locks.lock({folderOf(data), folderOf(picture)});
                if (contentOf(data).substr(5) != contentOf(picture).substr(8))
                    ++failures;
            }
        });
    }
    for (std::thread& t : writers)
        t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(contentOf(data).substr(5), contentOf(picture).substr(8));
    EXPECT_EQ(filesIn(folder.path() / "asm"), std::vector<std::string>{"bloq007.asm"});
    EXPECT_EQ(filesIn(folder.path() / "img"), std::vector<std::string>{"bloq007.gif"});
}

} // namespace
} // namespace tarvo
