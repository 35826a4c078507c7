// One frame of a 2,000-object tree: lifecycle calls, routines and tweens of a busy scene.
#include <benchmark/benchmark.h>

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/World.h"

namespace {

struct Spinner : eng::Behaviour<Spinner> {
    void update() override { object().set_local_rotation(object().local_rotation() + 1); }
};

struct Waiter : eng::Behaviour<Waiter> {
    eng::Routine Loop() {
        // Never returns, so each routine keeps waiting and resuming for as long as the benchmark
        // runs.
        for (;;) {
            co_await eng::WaitSeconds{0.1f};
        }
    }
    void start() override { start_routine(Loop()); }
};

void FrameOfTwoThousandObjects(benchmark::State& state) {
    eng::World world;
    eng::Object& canvas = eng::make_canvas(world);
    int made = 1;
    for (int layer = 0; layer < 20; ++layer) {
        eng::Object& group = canvas.add_child("group");
        ++made;
        // The canvas counts as 1 and each full layer adds 100, so made is 1901 after 19 layers.
        // The last group makes it 1902, and the made < 2000 test stops that row after 98 cells, at
        // exactly 2000.
        for (int i = 0; i < 99 && made < 2000; ++i, ++made) {
            eng::Object& o = group.add_child("cell");
            o.set_anchored_position({i * 10.f, layer * 10.f});
            o.add_component<eng::Image>();
            if (i % 10 == 0)
                o.add_component<Spinner>();
            if (i % 25 == 0)
                o.add_component<Waiter>();
        }
    }
    // Untimed, so that work done only on the tree's first tick stays out of the figures.
    world.tick(eng::Time::fixed_step);
    for (auto _ : state) {
        world.tick(eng::Time::fixed_step);
    }
    state.counters["objects"] = made;
}
BENCHMARK(FrameOfTwoThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
