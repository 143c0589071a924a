#pragma once
// A loop over many independent items shared out between a few threads: every item is
// worked out by the same code whichever thread takes it, so the results are the loop's.

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace tarvo {

// Calls work(begin, end) over consecutive shares of 0..count, the first on this thread,
// each share at least least items (starting a thread costs about a few thousand
// colour differences).
template <class Work>
void inShares(std::size_t count, std::size_t least, const Work& work)
{
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min({hardware, std::size_t(8), count / std::max<std::size_t>(1, least)});
    if (threads < 2) {
        work(std::size_t(0), count);
        return;
    }
    const std::size_t share = (count + threads - 1) / threads;
    std::vector<std::jthread> workers;
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back([&work, t, share, count] {
            work(t * share, std::min(count, (t + 1) * share));
        });
    work(std::size_t(0), std::min(count, share));
}

} // namespace tarvo
