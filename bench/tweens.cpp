// Cost of one frame of the tween manager with 10,000 tweens running.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Math.h"
#include "engine/TweenManager.h"

namespace {

constexpr int tween_count = 10000;
constexpr float frame = 1.f / 60.f;

// Mixed value types and easings, endless so that every frame measured has them all running.
void start_tweens(eng::TweenManager& tweens, std::vector<float>& floats,
                  std::vector<eng::Vec2>& points, std::vector<eng::Color>& colors) {
    // The setters below keep pointers into these vectors, so all three get their full size first.
    // Resizing one while the tweens run would leave those pointers dangling, and the caller must
    // keep the vectors alive for every update.
    floats.assign(tween_count, 0.f);
    points.assign(tween_count, eng::Vec2());
    colors.assign(tween_count, eng::Color::clear());
    for (int i = 0; i < tween_count; ++i) {
        // Parity picks the easing and the remainder by 3 the value type, so any six tweens in a
        // row cover all six pairings.
        const eng::Ease curve = i % 2 == 0 ? eng::Ease::OutQuad : eng::Ease::OutBack;
        // Seven durations from 2.0 to 3.8 seconds (2 + 6 * 0.3) keep the tweens from all turning
        // around in the same frame.
        const float duration = 2.f + static_cast<float>(i % 7) * 0.3f;
        eng::TweenHandle h;
        switch (i % 3) {
            case 0: {
                float* v = &floats[i];
                h = tweens.to<float>([v] { return *v; }, [v](float x) { *v = x; }, 10.f, duration);
                break;
            }
            case 1: {
                eng::Vec2* v = &points[i];
                h = tweens.to<eng::Vec2>([v] { return *v; }, [v](eng::Vec2 x) { *v = x; },
                                         {100.f, -50.f}, duration);
                break;
            }
            default: {
                eng::Color* v = &colors[i];
                h = tweens.to<eng::Color>([v] { return *v; }, [v](eng::Color x) { *v = x; },
                                          eng::Color::white(), duration);
                break;
            }
        }
        h.set_ease(curve).set_loops(-1, eng::LoopType::Yoyo);
    }
    tweens.update(frame, frame);  // every tween reads its start outside the measured frames
}

void BM_TenThousandTweensOneFrame(benchmark::State& state) {
    eng::TweenManager tweens;
    std::vector<float> floats;
    std::vector<eng::Vec2> points;
    std::vector<eng::Color> colors;
    start_tweens(tweens, floats, points, colors);
    for (auto _ : state) {
        tweens.update(frame, frame);
        // Handing out the three buffers and then clobbering memory makes the compiler treat the
        // tweened values as read, so it cannot drop the writes.
        benchmark::DoNotOptimize(floats.data());
        benchmark::DoNotOptimize(points.data());
        benchmark::DoNotOptimize(colors.data());
        benchmark::ClobberMemory();
    }
    // One item is one tween advanced by one frame, so the reported rate is tweens per second.
    state.SetItemsProcessed(state.iterations() * tween_count);
}
BENCHMARK(BM_TenThousandTweensOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
