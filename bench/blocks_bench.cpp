// Collecting a whole map's blocks: 256 sub-block files and 256 block files, all present,
// into "subbloques.asm" and "bloques.asm"; in the program, and tarvo-convert as a whole
// process.

#include "block_sources.h"
#include "convert_process.h"
#include "core/blocks/block_collection.h"
#include "scratch_folder.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace tarvo;

namespace {

// A folder holding sub-blocks and blocks 0 to 255, each sub-block an 8 x 16 sprite.
struct MapFolder
{
    bench::ScratchFolder folder;
    MapFolderPaths paths{MapFolders{"", folder.path().string() + "/"}, {}};

    MapFolder() { bench::writeBlockSources(folder.path()); }
};

// Both collection buttons one after the other: reading every source and writing both files.
void BM_CollectWholeMap(benchmark::State& state)
{
    const MapFolder map;
    for (auto _ : state) {
        const MapResult blocks = writeCollectedBlocks(map.paths);
        const MapResult subs = writeCollectedSubBlocks(map.paths);
        if (!blocks.ok() || !subs.ok()) {
            state.SkipWithError("the collection failed");
            return;
        }
    }
}
BENCHMARK(BM_CollectWholeMap)->Unit(benchmark::kMillisecond);

// The same without the writes, which a file system's flush can dominate.
void BM_CollectWholeMapText(benchmark::State& state)
{
    const MapFolder map;
    for (auto _ : state) {
        std::string blocks = collectedBlocksText(blockFilesIn(map.paths));
        std::string subs = collectedSubBlocksText(subBlockFilesIn(map.paths));
        benchmark::DoNotOptimize(blocks.data());
        benchmark::DoNotOptimize(subs.data());
    }
}
BENCHMARK(BM_CollectWholeMapText)->Unit(benchmark::kMillisecond);

void BM_ConvertCollectBlocksProcess(benchmark::State& state)
{
    const MapFolder map;
    tarvo::bench::runConvert(state, {"collect-blocks", map.folder.path().string()});
}
BENCHMARK(BM_ConvertCollectBlocksProcess)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
