#include "core/zx0/zx0.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A few bytes can ask for megabytes; a small limit keeps each run short.
    constexpr std::size_t kLimit = 1 << 16;
    const tarvo::zx0::Decompressed d = tarvo::zx0::decompress({data, size}, kLimit);
    if (!d.ok) {
        if (d.error.empty() || !d.data.empty())
            __builtin_trap();
        return 0;
    }
    if (d.data.size() > kLimit)
        __builtin_trap();
    // What it reads, ours writes again as a stream that reads the same, no longer.
    if (d.data.size() <= 4096) {
        const tarvo::zx0::Compressed again = tarvo::zx0::compress(d.data);
        const tarvo::zx0::Decompressed back = tarvo::zx0::decompress(again.stream, kLimit);
        if (!back.ok || back.data != d.data || again.stream.size() > size)
            __builtin_trap();
    }
    return 0;
}
