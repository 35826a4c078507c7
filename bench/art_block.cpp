// Blocks are drawn at stage load, one sprite per block and slot marker. Measured: one
// five-cell block at 96 pixels per cell from a stage's painter that has drawn it before (each
// chapter's finish); the same block from a fresh painter (the first block of a stage); and a
// whole stage's worth, eight blocks and their slot markers from a fresh painter.
#include <benchmark/benchmark.h>

#include "art/BlockArt.h"

namespace {

constexpr int kCell = 96;
const art::BlockShape kPentomino{2, 3, {0, 1, 2, 3, 4}};  // P

void BM_PaintBlockWarm(benchmark::State& state) {
    art::BlockPainter painter(art::ChapterOf(static_cast<int>(state.range(0))), kCell);
    benchmark::DoNotOptimize(painter.Block(kPentomino, 0));
    for (auto _ : state) {
        auto image = painter.Block(kPentomino, 3);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_PaintBlockWarm)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_PaintBlockCold(benchmark::State& state) {
    for (auto _ : state) {
        auto image = art::RenderBlock(kPentomino, 3, art::Chapter::Gear, kCell);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_PaintBlockCold)->Unit(benchmark::kMicrosecond);

void BM_PaintStage(benchmark::State& state) {
    const art::BlockShape shapes[] = {
        {2, 3, {0, 1, 2, 3, 4}}, {3, 2, {0, 1, 2, 4}},    {3, 2, {0, 1, 4, 5}},
        {3, 3, {1, 3, 4, 5, 7}}, {4, 1, {0, 1, 2, 3}},    {2, 2, {0, 1, 2, 3}},
        {3, 2, {0, 1, 2, 3, 5}}, {3, 3, {0, 3, 4, 7, 8}},
    };
    for (auto _ : state) {
        art::BlockPainter painter(art::Chapter::Candy, kCell);
        int color = 0;
        for (const art::BlockShape& shape : shapes) {
            benchmark::DoNotOptimize(painter.Block(shape, color++));
            benchmark::DoNotOptimize(painter.SlotMarker(shape));
        }
    }
}
BENCHMARK(BM_PaintStage)->Unit(benchmark::kMillisecond);

}  // namespace
