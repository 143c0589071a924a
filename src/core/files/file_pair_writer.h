#pragma once
// Two files that only make sense together (a sub-block's picture and its data) are
// written both or neither.

#include "core/base/result.h"

#include <functional>
#include <string>
#include <string_view>

namespace tarvo {

// A result whose path is the file that could not be written.
struct PairWriteResult : Result<void>
{
    // The first file could not be put back after the second failed: it holds the new
    // bytes. error tells both failures.
    bool firstLeftChanged = false;
};

// Writes both files' new content beside them first, then records the switch in a
// journal and renames both over their targets, holding the lock of their folders all the
// while, so that writers of the same pair take turns. A save killed before the journal
// stood changed nothing; one killed after it is finished by the next writer of either
// folder (or recoverInterruptedPairs). When the second rename fails the first is put
// back as it was: its old bytes written again, or the file removed when there was none.
// A first file that stands but cannot be read is refused before anything is written,
// since it could not be put back. A device or a pipe among the targets is written
// directly, first then second, and cannot be taken back.
PairWriteResult writeFilePair(const std::string& firstPath, std::string_view firstBytes,
                              const std::string& secondPath, std::string_view secondBytes);

// What a killed pair save left in folder (and the other folder of each of its pairs):
// each switch finished when it was recorded whole, undone when not, and the temporaries
// of killed saves removed. For the program's start; any write to a folder does the same.
// Its error tells the switches that could not be settled, and why; they stay.
struct PairRecoveryResult : Result<void>
{
    int finished = 0;
    int undone = 0;
};
PairRecoveryResult recoverInterruptedPairs(const std::string& folder);

namespace detail {

// The moments of a pair's switch, for tests that end the program at one of them.
enum class PairStage
{
    Staged,        // both new contents beside their targets, nothing recorded
    Prepared,      // the journal stands in the second folder (when it is another)
    Committed,     // the journal stands in the first folder: the switch will be done
    FirstReplaced, // the first file is new, the second old
    Replaced,      // both new, the journals still there
};
using PairStageHook = std::function<void(PairStage)>;
// Installs a hook called at each moment; returns the one it replaces.
PairStageHook setPairStageHook(PairStageHook hook);

} // namespace detail

} // namespace tarvo
