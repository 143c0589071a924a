#include "core/zx0/zx0.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A few bytes can ask for megabytes; a small limit keeps each run short.
    constexpr std::size_t kLimit = 1 << 16;
    const auto read = tarvo::zx0::decompress({data, size}, kLimit);
    if (!read.ok()) {
        if (read.error.empty())
            __builtin_trap();
        return 0;
    }
    const tarvo::zx0::Decompressed& d = *read.value;
    if (d.data.size() > kLimit)
        __builtin_trap();
    // What it reads, ours writes again as a stream that reads the same, no longer. Kept
    // small: a compression is far dearer than a read, and the unit tests hold the long data.
    if (d.data.size() <= 512) {
        const tarvo::zx0::Compressed again = tarvo::zx0::compress(d.data);
        const auto back = tarvo::zx0::decompress(again.stream, kLimit);
        if (!back.ok() || back.value->data != d.data || again.stream.size() > size)
            __builtin_trap();
    }
    return 0;
}
