// tarvo-convert dsk writing a disk of ten 16 KiB raw files, each given its header, as a
// whole process; and the core's part of it alone, for comparison.

#include "convert_process.h"
#include "core/disk/amsdos_file.h"
#include "core/disk/data_disk.h"
#include "scratch_folder.h"

#include <benchmark/benchmark.h>
#include <fstream>

using namespace tarvo;

namespace {

// Fills 16384 bytes by a rule instead of at random, so every run gets the same data. Because 13 is
// odd, each 256 bytes in a row hold every byte value once, and the seed shifts the pattern so that
// the ten files differ: with seed 2, byte 20 is 262, kept as 6.
std::vector<char> sixteenKiB(int seed)
{
    std::vector<char> bytes(16384);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 13 + std::size_t(seed));
    return bytes;
}

void BM_DiskOfTenFilesProcess(benchmark::State& state)
{
    const bench::ScratchFolder scratch;
    std::vector<std::string> args = {"dsk", "-o", (scratch.path() / "ten.dsk").string(), "--load",
                                     "&4000"};
    for (int i = 0; i < 10; ++i) {
        const auto path = scratch.path() / ("part" + std::to_string(i) + ".bin");
        const auto bytes = sixteenKiB(i);
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        args.push_back(path.string());
    }
    // The sources are written before this call, so only the runs of the process are timed, each
    // writing the same ten.dsk again.
    bench::runConvert(state, args);
}
BENCHMARK(BM_DiskOfTenFilesProcess)->Apply(bench::repeatedWithSpread);

void BM_DiskOfTenFilesCore(benchmark::State& state)
{
    // Built before the loop, which leaves the making of each file's bytes by binaryFile out of the
    // figure.
    std::vector<dsk::NewFile> files;
    for (int i = 0; i < 10; ++i) {
        const auto raw = sixteenKiB(i);
        const amsdos::FileName name{"PART" + std::to_string(i), "BIN"};
        const std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
        files.push_back({name, amsdos::binaryFile(bytes, name, 0x4000, 0x4000)});
    }
    for (auto _ : state) {
        // A new blank disk for every iteration, so that each one adds the ten files to the same
        // starting state.
        dsk::DataDisk disk = dsk::DataDisk::blank();
        if (!disk.add(files).empty())
            state.SkipWithError("the files did not fit");
        benchmark::DoNotOptimize(disk.image().bytes().data());
    }
}
BENCHMARK(BM_DiskOfTenFilesCore)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
