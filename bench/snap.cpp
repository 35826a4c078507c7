// The snap test runs on every drag event: its time per call and the heap allocations it makes
// (expected none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "logic/Landing.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// Replacements of the global forms, so they do pair with the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace tessera;

void BM_SnapTest(benchmark::State& state) {
    BoardCells board = BoardCells::Free(27, 27);
    board.isFill[board.Index(13, 13)] = 1;
    const ShapeData shape = TurnClockwise({3, 3, {0, 1, 4, 5, 8}}, 1);
    BlockCells out;
    int col = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        col = (col + 1) % 27;
        benchmark::DoNotOptimize(CanLand(board.View(), shape, 270, {col, 13}, out));
    }
    state.counters["allocations_per_call"] = static_cast<double>(g_allocations.load() - before) /
                                             static_cast<double>(state.iterations());
}
BENCHMARK(BM_SnapTest);

}  // namespace
