// Parsing the stage catalog, which the game re-reads before every stage: 1,500 stages of 6 to
// 14 blocks with solutions and some empty cells. Goal: at most 2 ms per parse.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "logic/StageCatalog.h"
#include "logic/StageCatalogIndex.h"

namespace {

std::string Decimal(std::mt19937& random, float low, float high) {
    char text[32];
    // The longest text here is seven characters, such as "-600.00", so the 32-byte buffer holds it
    // with its terminating NUL.
    std::snprintf(text, sizeof text, "%.2f",
                  double(std::uniform_real_distribution<float>(low, high)(random)));
    return text;
}

// Each block becomes five pieces joined by bars, such as "12|3|-45.10|220.00|90". A bar goes
// before every block but the first, so two blocks give ten pieces and nine bars. Without turns the
// fifth piece is always 0.
std::string Groups(std::mt19937& random, int blocks, bool turns) {
    std::uniform_int_distribution<int> shape(0, 40), colour(0, 5), quarter(0, 3);
    std::string text;
    for (int i = 0; i < blocks; ++i) {
        text += i == 0 ? "" : "|";
        text += std::to_string(shape(random)) + "|" + std::to_string(colour(random)) + "|" +
                Decimal(random, -600, 600) + "|" + Decimal(random, -600, 600) + "|" +
                std::to_string(turns ? 90 * quarter(random) : 0);
    }
    return text;
}

// No key repeats. Stage 61 gets "2002", stage 240 starts the two-part keys with "10001|1", and
// stage 1499 ends them with "100051|10".
std::string MakeCatalog(int stages) {
    // The seed is fixed, so both benchmarks below parse the same text.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> blockCount(6, 14), emptyCount(0, 3), cell(0, 26);
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<stageinfo>\n";
    for (int s = 0; s < stages; ++s) {
        const int blocks = blockCount(random);
        const bool spin = s % 3 == 0;
        // Four chapters of 60 pictures, then big-map zones.
        const std::string key = s < 240 ? std::to_string(1001 + 1000 * (s / 60) + s % 60)
                                        : "1000" + std::to_string(1 + (s - 240) / 25) + "|" +
                                              std::to_string(1 + (s - 240) % 25);
        std::string empty;
        if (s % 4 == 0) {
            // The count runs down to zero inclusive, so a draw of 0 still writes one cell and a
            // draw of 3 writes four.
            for (int e = emptyCount(random); e >= 0; --e) {
                empty += (empty.empty() ? "" : "|") + std::to_string(cell(random)) + "|" +
                         std::to_string(cell(random));
            }
        }
        // The solution is drawn separately but with the same block count, so data and hintdata
        // hold equally many groups.
        text += "  <stage key=\"" + key + "\" blocknum=\"" + std::to_string(blocks) +
                "\" storageSize=\"0.6\" spin=\"" + (spin ? "True" : "False") + "\" data=\"" +
                Groups(random, blocks, spin) + "\" hintdata=\"" + Groups(random, blocks, spin) +
                "\" emptydata=\"" + empty + "\" />\n";
    }
    return text + "</stageinfo>\n";
}

void BM_StageCatalogParse(benchmark::State& state) {
    // Built before the timed loop, so making the text does not count towards the result.
    const std::string text = MakeCatalog(1500);
    for (auto _ : state) {
        LoadResult<StageCatalog> catalog = ReadStageCatalog(text);
        if (!catalog) {
            // The error only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError(catalog.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(catalog);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_StageCatalogParse)->Unit(benchmark::kMillisecond);

// What the game does when the catalog's text changed: the whole catalog checked, then the one
// stage a load needs read.
void BM_StageCatalogIndexAndOneStage(benchmark::State& state) {
    const std::string text = MakeCatalog(1500);
    for (auto _ : state) {
        LoadResult<StageCatalogIndex> catalog = StageCatalogIndex::Read(text);
        if (!catalog) {
            state.SkipWithError(catalog.error().c_str());
            break;
        }
        // Key "1045" is stage 44 (1001 + 44), which has empty cells because 44 divides by 4. The
        // lookup is inside the timed loop.
        benchmark::DoNotOptimize(catalog.value().find("1045"));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_StageCatalogIndexAndOneStage)->Unit(benchmark::kMillisecond);

}  // namespace
