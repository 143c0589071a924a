#pragma once
// Times tarvo-convert as a whole process: start it, wait for it, once per iteration.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace tarvo::bench {

// tarvo-convert lives in bin/ beside this program's bench/ folder.
inline std::string convertProgram()
{
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / "bin" / "tarvo-convert").string();
}

// Runs tarvo-convert with args for every iteration; a missing program or a failed run
// ends the benchmark with an error instead of a figure.
inline void runConvert(benchmark::State& state, std::vector<std::string> args)
{
    const std::string program = convertProgram();
    if (!std::filesystem::exists(program)) {
        state.SkipWithError("tarvo-convert is not built beside the benchmarks");
        return;
    }
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start tarvo-convert");
            return;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("tarvo-convert failed");
            return;
        }
    }
}

// Whole processes are noisy: 15 repetitions, read as their min, median and max. This
// program waits for them, using next to no time itself, so their wall time is what says
// how many runs a repetition takes.
inline void repeatedWithSpread(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(15)
        ->ComputeStatistics(
            "min",
            [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max",
            [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
}

} // namespace tarvo::bench
