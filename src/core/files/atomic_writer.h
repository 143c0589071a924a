#pragma once
// The one way every file of the program is written: a failed save never leaves a
// truncated file, or no file where there was one.

#include "core/base/result.h"

#include <functional>
#include <string>
#include <string_view>

namespace tarvo {

// Writes the new content into the target's folder as a file without a name (where the
// system has them; a short-named ".tarvo-" temporary elsewhere), flushes it, names it and
// renames it over the target, all under the folder's lock (".tarvo.lock", removed again)
// so that a pair switch of the folder is never seen half done. A kill leaves the old file,
// and at most a temporary that the next save in the folder removes, with those other
// killed saves left. On any failure the old file is untouched, the temporary removed, and
// error says why and path names the file. A symbolic link (a chain of them too) is followed and its
// target replaced; a character device, a pipe or a socket is written directly and stays what it is,
// and so is a file reached through one of the program's open descriptors
// ("/dev/stdout" sent to a file), appended to; a folder, and a file that exists without
// write permission, are refused.
Result<void> writeFileAtomically(const std::string& path, std::string_view bytes);

namespace detail {

// The stages of a write, in order, for tests that make one of them fail.
enum class WriteStage
{
    CreateTemp,
    Write,
    Flush,
    Rename
};

// Called before each stage; returning a non-zero errno makes that stage fail with it,
// as if the system had refused. Empty (the default) means no fault.
using WriteFaultHook = std::function<int(WriteStage)>;

// Installs a hook for the writes that follow; returns the one it replaces.
WriteFaultHook setWriteFaultHook(WriteFaultHook hook);

// Installs a hook for its own lifetime.
class ScopedWriteFault
{
public:
    explicit ScopedWriteFault(WriteFaultHook hook) : m_previous(setWriteFaultHook(std::move(hook)))
    {
    }
    ~ScopedWriteFault() { setWriteFaultHook(std::move(m_previous)); }
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

private:
    WriteFaultHook m_previous;
};

} // namespace detail

} // namespace tarvo
