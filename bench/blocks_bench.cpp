// Collecting a whole map's blocks: 256 sub-block files and 256 block files, all present,
// into "subbloques.asm" and "bloques.asm"; in the program, and tarvo-convert as a whole
// process.

#include "convert_process.h"
#include "core/blocks/block_collection.h"
#include "core/blocks/block_record.h"
#include "core/blocks/map_names.h"
#include "core/blocks/sub_block.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace tarvo;

namespace {

// A folder holding sub-blocks and blocks 0 to 255, each sub-block an 8 x 16 sprite.
struct MapFolder
{
    std::filesystem::path folder;
    MapFolderPaths paths;

    MapFolder() : folder(makeFolder()), paths(MapFolders{"", folder.string() + "/"}, {})
    {
        EditorModel m;
        m.start();
        m.sprite.size().setWidthText("8");
        m.sprite.size().setHeightText("16");
        for (int n = 0; n < kMapNumberCount; ++n) {
            for (int i = 0; i < kGridCells; ++i)
                m.sprite.setCell(i, m.pens.colour((i * 7 + n) % PenTable::kCount));
            std::ofstream(folder / subBlockDataName(n), std::ios::binary)
                << *GeneraHex_Mapeado(m).value;
            BlockRecord b;
            b.quarters = {n, (n + 1) % 256, (n + 2) % 256, (n + 3) % 256};
            std::ofstream(folder / blockDataName(n), std::ios::binary)
                << *blockFileText(n, b).value;
        }
    }
    ~MapFolder() { std::filesystem::remove_all(folder); }

    static std::filesystem::path makeFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "tarvo-bench-XXXXXX").string();
        if (!::mkdtemp(name.data()))
            std::abort();
        return name;
    }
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
    tarvo::bench::runConvert(state, {"collect-blocks", map.folder.string()});
}
BENCHMARK(BM_ConvertCollectBlocksProcess)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
