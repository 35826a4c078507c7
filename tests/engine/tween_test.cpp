/*
 * Checks easing curves, single tweens, sequences and the resting mode by moving time by hand: no
 * real clock is involved, so each frame step is chosen by the test. A test makes its own
 * TweenManager, ties tweens to a Prop or to lambdas through a getter and a setter, and then calls
 * update() with a scaled and an unscaled step, directly or through run(). It then compares the
 * value, the number of writes, the callbacks and whether the handle is still active. Tweens keep
 * references to local variables, so those must live until the last update that uses them. Creating
 * a tween writes nothing; the first write comes with a later update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/TweenManager.h"

namespace eng {
namespace {

// A property a tween can drive: remembers its value and counts the writes.
template <class T>
struct Prop {
    // The first member, so Prop<float> p{5} sets the starting value and leaves writes at 0.
    T value{};
    int writes = 0;

    // The returned function holds a pointer to this Prop, so the Prop must neither move nor end
    // while a tween can still read it. The setter has the same rule.
    std::function<T()> get() {
        return [this] { return value; };
    }
    // Counts a write even if the value stays the same, so tests can tell a tween that stands still
    // from one that keeps writing an unchanged value.
    std::function<void(T)> set() {
        return [this](T v) {
            value = v;
            ++writes;
        };
    }
};

constexpr float frame = 1.f / 60.f;

// Takes whole steps until the time is reached. The 1e-4 absorbs rounding: sixty additions of 1/60
// may end just below 1, and without the margin a 61st step would follow. The last step is not
// shortened, so run(tweens, 2, 0.3f) makes 7 steps and ends at 2.1 s.
void run(TweenManager& tweens, float seconds, float dt = frame) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) {
        tweens.update(dt, dt);
    }
}

// --- easing ------------------------------------------------------------------------------

struct EaseRow {
    Ease ease;
    float overshoot;
    float at[3];  // at t = 0.25, 0.5, 0.75, from the textbook formulas
};

TEST(Ease, MatchesTheFormulasAndPinsTheEnds) {
    // The rows with overshoot 10 can be worked out by hand. InBack is t * t * ((s + 1) * t - s),
    // so at 0.25 it gives 0.0625 * (2.75 - 10) = -0.453125. OutBack at 0.25 is 1 minus InBack at
    // 0.75: 1 + 0.984375 = 1.984375.
    const EaseRow rows[] = {
        {Ease::Linear, default_overshoot, {0.2500000f, 0.5000000f, 0.7500000f}},
        {Ease::InSine, default_overshoot, {0.0761205f, 0.2928932f, 0.6173166f}},
        {Ease::OutSine, default_overshoot, {0.3826834f, 0.7071068f, 0.9238795f}},
        {Ease::InOutSine, default_overshoot, {0.1464466f, 0.5000000f, 0.8535534f}},
        {Ease::InQuad, default_overshoot, {0.0625000f, 0.2500000f, 0.5625000f}},
        {Ease::OutQuad, default_overshoot, {0.4375000f, 0.7500000f, 0.9375000f}},
        {Ease::InOutQuad, default_overshoot, {0.1250000f, 0.5000000f, 0.8750000f}},
        {Ease::InCubic, default_overshoot, {0.0156250f, 0.1250000f, 0.4218750f}},
        {Ease::OutCubic, default_overshoot, {0.5781250f, 0.8750000f, 0.9843750f}},
        {Ease::InOutCubic, default_overshoot, {0.0625000f, 0.5000000f, 0.9375000f}},
        {Ease::InBack, default_overshoot, {-0.0641366f, -0.0876975f, 0.1825903f}},
        {Ease::OutBack, default_overshoot, {0.8174097f, 1.0876975f, 1.0641366f}},
        {Ease::OutBounce, default_overshoot, {0.4726562f, 0.7656250f, 0.9726562f}},
        {Ease::InBack, 10, {-0.453125f, -1.125f, -0.984375f}},
        {Ease::OutBack, 10, {1.984375f, 2.125f, 1.453125f}},
    };
    for (const EaseRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.ease));
        EXPECT_NEAR(ease(row.ease, 0.25f, row.overshoot), row.at[0], 1e-5f);
        EXPECT_NEAR(ease(row.ease, 0.5f, row.overshoot), row.at[1], 1e-5f);
        EXPECT_NEAR(ease(row.ease, 0.75f, row.overshoot), row.at[2], 1e-5f);
        // The ends are compared exactly, not within a tolerance: a curve that ended at 0.9999999
        // would leave a tween just beside its end value.
        EXPECT_EQ(ease(row.ease, 0, row.overshoot), 0.f);
        EXPECT_EQ(ease(row.ease, 1, row.overshoot), 1.f);
    }
}

// --- timing ------------------------------------------------------------------------------

// The end value must be written bit for bit, whatever the easing and frame steps.
template <class T>
T run_to_end(T start, T end, Ease curve, float duration, float dt, int* completions) {
    TweenManager tweens;
    Prop<T> p{start};
    // The copy capture copies the pointer, so the caller's counter is the one that goes up.
    tweens.to<T>(p.get(), p.set(), end, duration).set_ease(curve).on_complete([=] {
        ++*completions;
    });
    // One second more than the duration, so the end is passed with any of the frame steps used and
    // later updates get a chance to disturb the final value.
    run(tweens, duration + 1, dt);
    return p.value;
}

TEST(Tween, LandsExactlyOnTheEndValue) {
    struct Row {
        float from, to, duration, dt;
        Ease curve;
    };
    // The steps are chosen so that frames do not land neatly on the end. With 1 s in steps of 0.3
    // the fourth update is at 1.2 s, past the end, and the value must still be the exact target
    // and not one beyond it.
    const Row rows[] = {
        {0.1f, 0.3f, 0.35f, frame, Ease::OutQuad},
        {-7.3f, 1e-3f, 1.f, 0.3f, Ease::OutBack},
        {1000.f, 0.7f, 0.5f, 1.f / 144, Ease::OutBounce},
        {0.f, 1.f / 3, 2.f, 0.07f, Ease::InOutSine},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.from);
        int done = 0;
        EXPECT_EQ(run_to_end(r.from, r.to, r.curve, r.duration, r.dt, &done), r.to);
        EXPECT_EQ(
            run_to_end(Vec2(r.from, r.to), Vec2(r.to, -r.from), r.curve, r.duration, r.dt, &done),
            Vec2(r.to, -r.from));
        EXPECT_EQ(run_to_end(Vec3(r.from, 0, r.to), Vec3(r.to, r.from, 0.1f), r.curve, r.duration,
                             r.dt, &done),
                  Vec3(r.to, r.from, 0.1f));
        const Color end(r.to, 0.3f, 0.9f, 0.1f);
        EXPECT_EQ(run_to_end(Color(r.from, 1, 0, 1), end, r.curve, r.duration, r.dt, &done), end);
        // The four runs, for float, Vec2, Vec3 and Color, share one counter, so each must have
        // completed exactly once.
        EXPECT_EQ(done, 4);
    }
}

TEST(Tween, CountsItsDelayFromCreationAndReadsItsStartAfterIt) {
    TweenManager tweens;
    Prop<float> p{5};
    int starts = 0;
    tweens.to<float>(p.get(), p.set(), 17, 1).set_ease(Ease::Linear).set_delay(0.5f).on_start([&] {
        ++starts;
    });
    // Two steps make 0.4 s, still inside the delay of 0.5 s. The third reaches 0.6 s, so 0.1 s of
    // it belongs to the tween: from 7 towards 17 that is 7 + 10 * 0.1 = 8.
    tweens.update(0.2f, 0.2f);
    tweens.update(0.2f, 0.2f);
    EXPECT_EQ(p.writes, 0);
    EXPECT_EQ(starts, 0);
    p.value = 7;  // moved by someone else during the delay
    tweens.update(0.2f, 0.2f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(p.writes, 1);
    EXPECT_NEAR(p.value, 7 + 10 * 0.1f, 1e-5f);  // 0.1 s past the delay, from the new start
}

TEST(Tween, FirstWritesOnTheNextUpdate) {
    TweenManager tweens;
    Prop<float> p{0};
    tweens.to<float>(p.get(), p.set(), 1, 1).set_ease(Ease::Linear);
    EXPECT_EQ(p.writes, 0);
    tweens.update(0.25f, 0.25f);
    EXPECT_EQ(p.writes, 1);
    EXPECT_FLOAT_EQ(p.value, 0.25f);
}

TEST(Tween, ZeroSecondsCompletesOnTheFirstUpdate) {
    struct Row {
        // A step of 0 stands for a paused frame: a tween of 0 s has to finish even then.
        float dt;
        int loops;
    };
    // An endless loop of 0 s would otherwise spin for ever.
    for (const Row r : {Row{frame, 1}, Row{0, 1}, Row{frame, -1}}) {
        TweenManager tweens;
        Prop<float> p{3};
        int done = 0;
        auto h = tweens.to<float>(p.get(), p.set(), 0, 0).set_loops(r.loops).on_complete([&] {
            ++done;
        });
        tweens.update(r.dt, r.dt);
        EXPECT_EQ(p.value, 0.f);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(h.is_active());
    }
}

TEST(Tween, WritesThenUpdatesThenCompletes) {
    TweenManager tweens;
    std::vector<std::string> log;
    float v = 0;
    tweens
        .to<float>([&] { return v; },
                   [&](float x) {
                       v = x;
                       log.push_back("set");
                   },
                   1, 0.5f)
        .on_start([&] { log.push_back("start"); })
        .on_update([&] { log.push_back("update"); })
        .on_complete([&] { log.push_back("complete"); });
    tweens.update(0.3f, 0.3f);
    tweens.update(0.3f, 0.3f);
    // The tween of 0.5 s ended in the second update, at 0.6 s. This third one must add nothing to
    // the log.
    tweens.update(0.3f, 0.3f);
    const std::vector<std::string> expected = {"start", "set",    "update",
                                               "set",   "update", "complete"};
    EXPECT_EQ(log, expected);
}

TEST(Tween, UnscaledTweensFollowTheUnscaledClock) {
    TweenManager tweens;
    Prop<float> scaled{0}, unscaled{0};
    tweens.to<float>(scaled.get(), scaled.set(), 1, 1).set_ease(Ease::Linear);
    tweens.to<float>(unscaled.get(), unscaled.set(), 1, 1)
        .set_ease(Ease::Linear)
        .set_update_unscaled();
    // The first argument moves the scaled clock and the second the unscaled one, so only the tween
    // that asked for unscaled time gets its half second.
    tweens.update(0, 0.5f);  // the game is paused
    EXPECT_EQ(scaled.value, 0.f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
}

// --- loops and relative ------------------------------------------------------------------

TEST(Tween, LoopsRestartReturnOrAddUp) {
    struct Row {
        LoopType type;
        int count;
        float at_1_25;  // value 1.25 s in, linear, +10 per loop of 1 s
        float end;
    };
    // At 1.25 s the second pass is a quarter done, which is 2.5 of 10. Restart shows 2.5, Yoyo
    // comes back from 10 to 7.5, and Incremental adds the finished pass for 12.5. After an even
    // number of Yoyo passes the value ends at the start, after an odd number at the target.
    const Row rows[] = {
        {LoopType::Restart, 3, 2.5f, 10},
        {LoopType::Yoyo, 2, 7.5f, 0},  // forward and back once
        {LoopType::Yoyo, 3, 7.5f, 10},
        {LoopType::Incremental, 3, 12.5f, 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        TweenManager tweens;
        Prop<float> p{0};
        int done = 0;
        tweens.to<float>(p.get(), p.set(), 10, 1)
            .set_relative()
            .set_ease(Ease::Linear)
            .set_loops(r.count, r.type)
            .on_complete([&] { ++done; });
        run(tweens, 1.25f, 0.25f);
        EXPECT_NEAR(p.value, r.at_1_25, 1e-4f);
        EXPECT_EQ(done, 0);
        run(tweens, 3, 0.25f);
        EXPECT_EQ(p.value, r.end);
        EXPECT_EQ(done, 1);
    }
}

TEST(Tween, EndlessLoopsNeverComplete) {
    TweenManager tweens;
    Prop<float> p{0};
    int done = 0;
    auto h =
        tweens.to<float>(p.get(), p.set(), 1, 0.3f).set_loops(-1, LoopType::Yoyo).on_complete([&] {
            ++done;
        });
    // 100 s of a 0.3 s pass is more than 330 passes, with the loop count of -1 meaning no end.
    run(tweens, 100);
    EXPECT_TRUE(h.is_active());
    EXPECT_EQ(done, 0);
}

TEST(Tween, RelativeAmountIsAddedToTheValueAtTheStart) {
    TweenManager tweens;
    Prop<Vec2> p{{1, 1}};
    tweens.to<Vec2>(p.get(), p.set(), {24, 10}, 0.5f).set_relative().set_delay(0.2f);
    tweens.update(0.1f, 0.1f);
    // Changed while the delay still runs. The amount is added to this value, giving 100 + 24 and
    // 50 + 10, and not to the (1, 1) from when the tween was made.
    p.value = {100, 50};
    run(tweens, 1);
    EXPECT_EQ(p.value, Vec2(124, 60));
}

TEST(Tween, FromPlaysTowardsTheValueAtTheStart) {
    TweenManager tweens;
    Prop<float> p{4};
    // With set_from the given 0 is where the tween begins and the current 4 is where it goes, so a
    // quarter of the way is 0 + 4 * 0.25 = 1.
    tweens.to<float>(p.get(), p.set(), 0, 1).set_from().set_ease(Ease::Linear);
    tweens.update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 1);
    run(tweens, 1);
    EXPECT_EQ(p.value, 4.f);
}

// --- special tweens ----------------------------------------------------------------------

TEST(Tween, RotatesTheShorterWayOrThroughTheFullAngle) {
    struct Row {
        float from, to;
        RotateMode mode;
        float half;  // linear, half way
    };
    // Shortest takes the difference within half a turn: from 350 to 10 is +20, so half way is 360,
    // and from 0 to -270 is +90, so half way is 45. Full uses the plain difference, so 0 to -720
    // is at -360 half way.
    const Row rows[] = {
        {350, 10, RotateMode::Shortest, 360},  // through 360, not back through 180
        {10, 350, RotateMode::Shortest, 0},   {0, -270, RotateMode::Shortest, 45},
        {0, 360, RotateMode::Full, 180},  // one full turn
        {0, 360, RotateMode::Shortest, 0},    {0, -720, RotateMode::Full, -360},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.to);
        TweenManager tweens;
        Prop<float> p{r.from};
        tweens.rotate(p.get(), p.set(), r.to, 1, r.mode).set_ease(Ease::Linear);
        tweens.update(0.5f, 0.5f);
        EXPECT_NEAR(p.value, r.half, 1e-3f);
        tweens.update(0.5f, 0.5f);
        // The end is the angle as given, not an equal one a turn away: 350 to 10 passes 360 but
        // must finish at 10 and not at 370.
        EXPECT_EQ(p.value, r.to);
    }
}

TEST(Tween, PunchAndShakeComeBackExactlyToTheStart) {
    struct Row {
        const char* name;
        bool punch;
        // The second number is the elasticity for a punch and the randomness for a shake. fade_out
        // is used by the shakes only.
        float vibrato, elasticity_or_randomness;
        bool fade_out;
        Ease curve;
    };
    const Row rows[] = {
        {"punch wobble", true, 10, 1, false, Ease::OutQuad},
        {"punch soft", true, 10, 0.5f, false, Ease::Linear},
        {"punch in-sine", true, 3, 0, false, Ease::InSine},
        {"shake fading", false, 10, 90, true, Ease::OutQuad},
        {"shake along a line", false, 20, 0, false, Ease::Linear},
        {"shake wild", false, 30, 180, false, Ease::Linear},
    };
    const Vec3 start(3, -2, 7);
    const Vec3 size(10, 4, 2);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A fixed seed makes the random shakes the same in every run, so the limits below cannot
        // fail by chance.
        TweenManager tweens(42);
        Prop<Vec3> p{start};
        if (r.punch) {
            tweens.punch<Vec3>(p.get(), p.set(), size, 1, r.vibrato, r.elasticity_or_randomness)
                .set_ease(r.curve);
        } else {
            tweens
                .shake<Vec3>(p.get(), p.set(), 1, size, r.vibrato, r.elasticity_or_randomness,
                             r.fade_out)
                .set_ease(r.curve);
        }
        Vec3 reach;  // furthest distance from the start on each axis
        // 70 frames of 1/60 s are about 1.17 s, enough to pass the end of the 1 s effect and see
        // the value settle.
        for (int i = 0; i < 70; ++i) {
            tweens.update(frame, frame);
            const Vec3 d = p.value - start;
            reach = {std::max(reach.x, std::abs(d.x)), std::max(reach.y, std::abs(d.y)),
                     std::max(reach.z, std::abs(d.z))};
        }
        // Exact equality: repeated punches or shakes would otherwise let an object drift from its
        // place.
        EXPECT_EQ(p.value, start);
        const float moved = std::sqrt(reach.x * reach.x + reach.y * reach.y + reach.z * reach.z);
        EXPECT_GT(moved, 3.f);  // it did move
        // The swing must stay within the given size on each axis. The factor 1.001 only leaves
        // room for float rounding.
        EXPECT_LE(reach.x, size.x * 1.001f);
        EXPECT_LE(reach.y, size.y * 1.001f);
        EXPECT_LE(reach.z, size.z * 1.001f);
    }
}

TEST(Tween, PunchSwingsBackPastTheStartOnlyWithElasticity) {
    for (const float elasticity : {0.f, 1.f}) {
        TweenManager tweens;
        Prop<float> p{0};
        tweens.punch<float>(p.get(), p.set(), 1, 1, 5, elasticity).set_ease(Ease::Linear);
        float lowest = 0;
        float highest = 0;
        float late = 0;  // the widest swing in the last fifth
        for (int i = 0; i < 70; ++i) {
            tweens.update(frame, frame);
            lowest = std::min(lowest, p.value);
            highest = std::max(highest, p.value);
            // After update i the time is (i + 1) / 60 s, so i = 48 is the first frame past 0.8 s.
            if (i >= 48) {
                late = std::max(late, std::abs(p.value));
            }
        }
        EXPECT_GT(highest, 0.9f);
        EXPECT_LT(late, 0.25f) << "the swings die down";
        if (elasticity == 0) {
            // Without elasticity the value may return to the start but not go below it, not even
            // by a rounding error.
            EXPECT_EQ(lowest, 0.f);
        } else {
            EXPECT_LT(lowest, -0.8f);
        }
    }
}

TEST(Tween, ShakeIsRepeatableFromTheSeed) {
    const auto path = [](std::uint32_t seed) {
        TweenManager tweens(seed);
        Prop<Vec2> p;
        tweens.shake<Vec2>(p.get(), p.set(), 0.5f, {5, 5});
        std::vector<Vec2> out;
        // 20 frames are a third of a second, still inside the 0.5 s shake. Once it had ended, both
        // seeds would show the same resting value.
        for (int i = 0; i < 20; ++i) {
            tweens.update(frame, frame);
            out.push_back(p.value);
        }
        return out;
    };
    EXPECT_EQ(path(7), path(7));
    EXPECT_NE(path(7), path(8));
}

TEST(Tween, JumpArcsToItsEndAtTheGivenHeight) {
    struct Row {
        int count;
        Ease curve;
    };
    for (const Row r : {Row{1, Ease::Linear}, Row{1, default_ease}, Row{3, Ease::Linear}}) {
        SCOPED_TRACE(r.count);
        TweenManager tweens;
        Prop<Vec2> p{{0, 0}};
        tweens.jump<Vec2>(p.get(), p.set(), {100, -40}, 20, r.count, 1).set_ease(r.curve);
        float highest_lift = 0;
        int peaks = 0;
        float previous_lift = 0;
        bool rising = true;
        for (int i = 0; i < 250; ++i) {
            tweens.update(0.005f, 0.005f);
            // The ground line runs straight from the start to the end.
            const float ground = -40 * (p.value.x / 100);
            const float lift = p.value.y - ground;
            highest_lift = std::max(highest_lift, lift);
            // A peak is the first fall after a rise. Landing does not count, since the lift was
            // already falling, and after the end the lift stays the same, so no peak is added.
            if (rising && lift < previous_lift) {
                ++peaks;
            }
            rising = lift >= previous_lift;
            previous_lift = lift;
        }
        EXPECT_EQ(p.value, Vec2(100, -40));
        // The samples are 0.005 s apart and can miss the very top of an arc, hence the tolerance.
        EXPECT_NEAR(highest_lift, 20, 0.2f);
        EXPECT_EQ(peaks, r.count);
    }
}

TEST(Tween, TypingRevealsCodePointsAndKeepsTagsWhole) {
    struct Row {
        std::string text;
        float progress;
        std::string shown;
    };
    // Tags take no part in the count. "ab<b>cd</b>ef" has 6 visible characters, so 0.5 shows 3 of
    // them, and the open b tag is closed after the c. Nested tags are closed from the inside out.
    // A "<" that starts no tag counts as a character: "a < b>" has 6, and half of them is "a <".
    const Row rows[] = {
        {"ab<b>cd</b>ef", 0.5f, "ab<b>c</b>"},
        {"ab<b>cd</b>ef", 0, ""},
        {"ab<b>cd</b>ef", 4.f / 6, "ab<b>cd</b>"},
        {"<color=#ff0000>red</color> x", 0.2f, "<color=#ff0000>r</color>"},
        {"<b><i>xy</i></b>z", 1.f / 3, "<b><i>x</i></b>"},
        {"h\xC3\xA9llo", 0.4f, "h\xC3\xA9"},  // é is two bytes, one character
        {"\xEC\x95\x88\xEB\x85\x95\xED\x95\x98", 2.f / 3, "\xEC\x95\x88\xEB\x85\x95"},
        {"a < b>", 0.5f, "a <"},  // not a tag: shown as text
        {"x<unclosed", 0.2f, "x<"},
        {"ab<b>cd</b>ef", 1, "ab<b>cd</b>ef"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text + " at " + std::to_string(r.progress));
        TweenManager tweens;
        // Starts as other text so that the row with progress 0 proves that an empty string is
        // really written.
        std::string shown = "old";
        tweens.type_text([&](const std::string& s) { shown = s; }, r.text, 1)
            .set_ease(Ease::Linear);
        // The tween is linear and lasts 1 s, so the time step equals the share of the text to
        // show.
        tweens.update(r.progress, r.progress);
        EXPECT_EQ(shown, r.shown);
    }
}

TEST(Tween, StrangeNumbersNeitherCrashNorHang) {
    TweenManager tweens;
    Prop<float> nan_duration{0}, negative_delay{0};
    Prop<Vec2> nan_vibrato{{1, 2}}, huge_vibrato{{3, 4}};
    const float nan = std::nanf("");
    tweens.to<float>(nan_duration.get(), nan_duration.set(), 5, nan);
    tweens.to<float>(negative_delay.get(), negative_delay.set(), 1, 1)
        .set_delay(-3)
        .set_ease(Ease::Linear);
    tweens.shake<Vec2>(nan_vibrato.get(), nan_vibrato.set(), 1, {5, 5}, nan);
    tweens.shake<Vec2>(huge_vibrato.get(), huge_vibrato.set(), 1e6f, {5, 5}, 1e30f);
    Prop<float> spin{0};
    auto endless = tweens.sequence()
                       .append(tweens.to<float>(spin.get(), spin.set(), 1, 0.01f))
                       .set_loops(-1, LoopType::Yoyo);
    // One ordinary step: a NaN duration ends at once with the target value 5, and a negative delay
    // counts as none, so that tween is half way at 0.5.
    tweens.update(0.5f, 0.5f);
    EXPECT_EQ(nan_duration.value, 5.f);
    EXPECT_FLOAT_EQ(negative_delay.value, 0.5f);
    // A NaN step must not get into the stored times. If it did, later comparisons with them would
    // be false and the shakes below might never end.
    tweens.update(nan, nan);
    // 1e7 s is a billion passes of the endless 0.01 s sequence in one update, so stepping through
    // them one by one would look like a hang. It is also past the end of the 1e6 s shake, which
    // must be back at its start.
    tweens.update(1e7f, 1e7f);
    EXPECT_EQ(nan_vibrato.value, Vec2(1, 2));
    EXPECT_EQ(huge_vibrato.value, Vec2(3, 4));
    EXPECT_TRUE(endless.is_active());
}

// --- killing and handles -----------------------------------------------------------------

TEST(Tween, KilledTweenStopsWhereItIsWithoutCompleting) {
    enum class Way { Handle, Manager, Target, OwnUpdate, DuringDelay };
    for (const Way way :
         {Way::Handle, Way::Manager, Way::Target, Way::OwnUpdate, Way::DuringDelay}) {
        SCOPED_TRACE(static_cast<int>(way));
        TweenManager tweens;
        Prop<float> p{0};
        int target = 0;
        int done = 0;
        TweenHandle h = tweens.to<float>(p.get(), p.set(), 1, 1).set_target(&target);
        h.on_complete([&] { ++done; });
        // Kills the tween from inside its own update callback, after the first value was written.
        // The manager is still working on this tween at that moment.
        if (way == Way::OwnUpdate) {
            h.on_update([&] { h.kill(); });
        }
        // The delay of 0.5 s is longer than the first step, so here the tween is killed before it
        // has read or written anything.
        if (way == Way::DuringDelay) {
            h.set_delay(0.5f);
        }
        tweens.update(0.25f, 0.25f);
        const float stopped_at = p.value;
        switch (way) {
            case Way::Handle:
            case Way::DuringDelay:
                h.kill();
                break;
            case Way::Manager:
                tweens.kill(h);
                break;
            case Way::Target:
                tweens.kill_target(&target);
                break;
            case Way::OwnUpdate:
                break;
        }
        const int writes = p.writes;
        // Two more seconds would finish the 1 s tween in each of the cases, so a tween that was
        // not really stopped would show up in the writes or in done.
        run(tweens, 2);
        EXPECT_FALSE(h.is_active());
        EXPECT_EQ(p.writes, writes);
        EXPECT_EQ(p.value, stopped_at);
        EXPECT_EQ(done, 0);
    }
}

TEST(Tween, CompletionActionMayKillOthersAndStartNewOnes) {
    TweenManager tweens;
    int block = 0;
    Prop<float> before{0}, trigger{0}, after{0}, chained{0};
    int completions = 0;
    // Updated before the trigger in the same frame, and after it.
    tweens.to<float>(before.get(), before.set(), 1, 1).set_target(&block).on_complete([&] {
        ++completions;
    });
    tweens.to<float>(trigger.get(), trigger.set(), 1, 0.1f).on_complete([&] {
        // Runs in the middle of an update, while the manager goes through its tweens. It removes
        // one already updated in this frame and one still to come, and adds a new one. None of
        // this may upset the loop.
        tweens.kill_target(&block);
        tweens.to<float>(chained.get(), chained.set(), 1, 1);
    });
    tweens.to<float>(after.get(), after.set(), 1, 1).set_target(&block).on_complete([&] {
        ++completions;
    });
    tweens.update(0.05f, 0.05f);
    EXPECT_EQ(after.writes, 1);
    tweens.update(0.1f, 0.1f);  // the trigger completes
    EXPECT_EQ(after.writes, 1) << "a killed tween stops at once";
    EXPECT_EQ(chained.writes, 0) << "a tween made in this update waits for the next";
    tweens.update(0.1f, 0.1f);
    EXPECT_EQ(chained.writes, 1);
    run(tweens, 2);
    // One write from each of the first two updates: this tween comes before the trigger, so it had
    // already written when the trigger killed it.
    EXPECT_EQ(before.writes, 2);
    EXPECT_EQ(after.writes, 1);
    EXPECT_EQ(completions, 0);
}

TEST(Tween, EndedLifeTokenKillsBeforeAnyWrite) {
    enum class Token { Engine, Weak };
    struct Row {
        Token token;
        bool before_start;
    };
    for (const Row r : {Row{Token::Engine, true}, Row{Token::Engine, false}, Row{Token::Weak, true},
                        Row{Token::Weak, false}}) {
        SCOPED_TRACE(static_cast<int>(r.token) * 2 + r.before_start);
        TweenManager tweens;
        auto life = std::make_shared<LifeToken>();
        auto owner = std::make_shared<int>(0);
        int reads = 0;
        int writes = 0;
        int done = 0;
        auto h = tweens
                     .to<float>(
                         [&] {
                             // Counts how often the start value is read. That happens when the
                             // tween starts, so a tween whose owner ended during the delay must
                             // show 0 reads: the getter may refer to the owner.
                             ++reads;
                             return 0.f;
                         },
                         [&](float) { ++writes; }, 1, 1)
                     .set_delay(r.before_start ? 0.5f : 0)
                     .on_complete([&] { ++done; });
        if (r.token == Token::Engine) {
            h.set_target(owner.get(), life);
        } else {
            // The second way to tie a tween to a lifetime: with a weak pointer the tween ends when
            // the last shared owner goes, without any flag being set.
            h.set_target(owner.get(), std::weak_ptr<const void>(owner));
        }
        tweens.update(0.25f, 0.25f);
        // 0 when the delay is still running and 1 when the tween has started. From here on the
        // number must not change.
        const int writes_before = writes;
        if (r.token == Token::Engine) {
            life->alive = false;  // what destroying an engine object does
        } else {
            owner.reset();
        }
        run(tweens, 2);
        EXPECT_EQ(writes, writes_before);
        EXPECT_EQ(reads, r.before_start ? 0 : 1);
        EXPECT_EQ(done, 0);
        EXPECT_FALSE(h.is_active());
    }
}

TEST(Tween, OldHandleDoesNotReachTheTweenThatReusedItsSlot) {
    TweenManager tweens;
    Prop<float> p{0};
    const TweenHandle old = tweens.to<float>(p.get(), p.set(), 1, 0.1f);
    run(tweens, 0.5f);
    const TweenHandle fresh = tweens.to<float>(p.get(), p.set(), 5, 1);
    EXPECT_FALSE(old.is_active());
    // The old tween has ended and the new one may sit in the same slot, so a handle has to know
    // more than the slot number. This call must do nothing.
    old.kill();
    EXPECT_TRUE(fresh.is_active());
    run(tweens, 1.5f);
    EXPECT_EQ(p.value, 5.f);
}

TEST(Tween, NewerTweenOnTheSamePropertyWinsEvenInARecycledSlot) {
    TweenManager tweens;
    Prop<float> scratch, p{0};
    tweens.to<float>(scratch.get(), scratch.set(), 1, 0.1f);  // frees a low slot early
    tweens.to<float>(p.get(), p.set(), 100, 10).set_ease(Ease::Linear);
    run(tweens, 0.5f);
    // If updates went in slot order, this tween could take the freed low slot and be updated
    // first, and the older one would then write last. After another 0.25 s the value is about -21
    // when the newer one writes last, but 7.5 when the older one does.
    tweens.to<float>(p.get(), p.set(), -100, 1).set_ease(Ease::Linear);
    run(tweens, 0.25f);
    EXPECT_LT(p.value, 0.f) << "the older tween overwrote the newer one";
}

TEST(Tween, CompleteJumpsToTheEndAndRunsTheAction) {
    enum class Way { Handle, Target };
    for (const Way way : {Way::Handle, Way::Target}) {
        for (const int loops : {1, 2, -1}) {
            SCOPED_TRACE(loops);
            TweenManager tweens;
            Prop<float> p{0};
            int target = 0;
            int done = 0;
            auto h = tweens.to<float>(p.get(), p.set(), 8, 1)
                         .set_loops(loops, LoopType::Yoyo)
                         .set_delay(1)
                         .set_target(&target)
                         .on_complete([&] { ++done; });
            if (way == Way::Handle) {
                // No update has run and the delay of 1 s has not passed, so completing must skip
                // the delay and still write the end value.
                h.complete();
            } else {
                tweens.kill_target(&target, true);
            }
            // Two Yoyo passes go forward and back, so the end is the start value 0. One pass ends
            // at 8, and an endless loop, which has no last pass, also stops at 8.
            EXPECT_EQ(p.value, loops == 2 ? 0.f : 8.f);
            EXPECT_EQ(done, 1);
            EXPECT_FALSE(h.is_active());
        }
    }
}

// --- sequences ---------------------------------------------------------------------------

TEST(Sequence, PlacesStepsOnOneTimeline) {
    TweenManager tweens;
    Prop<float> x{0}, y{0}, z{0};
    std::vector<std::string> log;
    auto s = tweens.sequence();
    // join starts y together with the step appended before it, at 0 s. The pause runs from 1 to
    // 1.5 s, the callback comes at its end, the second x step runs from 1.5 to 2.5 s, and insert
    // puts z at 2 s whatever was appended before.
    s.append(tweens.to<float>(x.get(), x.set(), 10, 1).set_ease(Ease::Linear))
        .join(tweens.to<float>(y.get(), y.set(), 4, 0.5f).set_ease(Ease::Linear))
        .append_interval(0.5f)
        .append_callback([&] { log.push_back("callback"); })
        // Reads x when reached, so it continues from where the first step left it.
        .append(tweens.to<float>(x.get(), x.set(), 20, 1).set_ease(Ease::Linear))
        .insert(2, tweens.to<float>(z.get(), z.set(), 1, 0.5f).set_ease(Ease::Linear))
        .on_complete([&] { log.push_back("complete"); });

    struct Expect {
        float x, y, z;
        std::size_t log_size;
    };
    const Expect at[] = {
        {2.5f, 2, 0, 0},                     // 0.25 s
        {5, 4, 0, 0},                        // 0.5
        {7.5f, 4, 0, 0},                     // 0.75
        {10, 4, 0, 0},                       // 1.0
        {10, 4, 0, 0},                       // 1.25: the pause
        {10, 4, 0, 1},                       // 1.5: the callback
        {12.5f, 4, 0, 1},                    // 1.75
        {15, 4, 0, 1},                       // 2.0
        {17.5f, 4, 0.5f, 1}, {20, 4, 1, 2},  // 2.5: the end
    };
    for (const Expect& e : at) {
        tweens.update(0.25f, 0.25f);
        EXPECT_NEAR(x.value, e.x, 1e-4f);
        EXPECT_NEAR(y.value, e.y, 1e-4f);
        EXPECT_NEAR(z.value, e.z, 1e-4f);
        EXPECT_EQ(log.size(), e.log_size);
    }
    run(tweens, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(s.is_active());
}

TEST(Sequence, LoopsReplayTheTimeline) {
    struct Row {
        LoopType type;
        float second_pass;  // 0.25 s into the second pass
        float end;
    };
    // A restart puts a step not yet reached back to its start; a yoyo plays backwards.
    for (const Row r : {Row{LoopType::Restart, 0, 10}, Row{LoopType::Yoyo, 7.5f, 0}}) {
        SCOPED_TRACE(static_cast<int>(r.type));
        TweenManager tweens;
        Prop<float> x{0};
        int done = 0;
        // One pass is 1.5 s: a pause of 0.5 s and a step of 1 s. The delay comes once, before the
        // first pass.
        tweens.sequence()
            .append_interval(0.5f)
            .append(tweens.to<float>(x.get(), x.set(), 10, 1).set_ease(Ease::Linear))
            .set_loops(2, r.type)
            .set_delay(0.5f)
            .on_complete([&] { ++done; });
        run(tweens, 0.5f, 0.25f);
        run(tweens, 1.25f, 0.25f);
        EXPECT_NEAR(x.value, 7.5f, 1e-4f);
        // Moves from 1.25 s in the first pass to 0.25 s in the second. Restart is then in the
        // pause, with x back at 0. Yoyo counts back from 1.5 to 1.25 s, where the step is three
        // quarters done, so x is 7.5 again.
        run(tweens, 0.5f, 0.25f);
        EXPECT_NEAR(x.value, r.second_pass, 1e-4f);
        EXPECT_EQ(done, 0);
        run(tweens, 1.25f, 0.25f);
        EXPECT_EQ(x.value, r.end);
        EXPECT_EQ(done, 1);
    }
}

TEST(Sequence, StopsWholeWithAnyOfItsTargets) {
    enum class Way { OwnTarget, ChildTarget, ChildLife };
    for (const Way way : {Way::OwnTarget, Way::ChildTarget, Way::ChildLife}) {
        SCOPED_TRACE(static_cast<int>(way));
        TweenManager tweens;
        Prop<float> a{0}, b{0};
        int panel = 0;
        int block = 0;
        auto life = std::make_shared<LifeToken>();
        int done = 0;
        // Has no target of its own. It must still stop in each case, because the sequence around
        // it stops as a whole.
        auto first = tweens.to<float>(a.get(), a.set(), 1, 1);
        auto second = tweens.to<float>(b.get(), b.set(), 1, 1).set_target(&block, life);
        auto s = tweens.sequence().append(first).join(second).set_target(&panel).on_complete(
            [&] { ++done; });
        tweens.update(0.25f, 0.25f);
        switch (way) {
            case Way::OwnTarget:
                tweens.kill_target(&panel);
                break;
            case Way::ChildTarget:
                tweens.kill_target(&block);
                break;
            case Way::ChildLife:
                life->alive = false;
                break;
        }
        // Read after the kill, so the comparison below covers only later updates. Clearing the
        // life flag writes nothing by itself; the sequence has to notice it at the next update.
        const int b_writes = b.writes;
        run(tweens, 2);
        EXPECT_EQ(b.writes, b_writes);
        EXPECT_EQ(done, 0);
        EXPECT_FALSE(s.is_active());
        EXPECT_FALSE(first.is_active());
    }
}

TEST(Sequence, ActionsMayCreateTweensAndKillTheSequenceSafely) {
    TweenManager tweens;
    Prop<float> x{0}, chained{0};
    int done = 0;
    auto s = tweens.sequence();
    // The tween made here is not put into the sequence, so it belongs to the manager alone and
    // must go on after the sequence is killed.
    s.append_callback([&] { tweens.to<float>(chained.get(), chained.set(), 1, 1); })
        .append(tweens.to<float>(x.get(), x.set(), 1, 0.5f).on_complete([&] { s.kill(); }))
        .append(tweens.to<float>(x.get(), x.set(), 9, 0.5f))
        .on_complete([&] { ++done; });
    tweens.update(0.1f, 0.1f);
    EXPECT_EQ(chained.writes, 0);
    run(tweens, 2);
    // Exactly 1: the first x step finished and killed the sequence in its completion action, so
    // the step towards 9 must not write even once.
    EXPECT_EQ(x.value, 1.f);
    EXPECT_EQ(done, 0);
    EXPECT_GT(chained.writes, 0);
}

// --- resting -----------------------------------------------------------------------------

// A screen left alone stops drawing only if its decorations stand still: while the tweens rest,
// an ambient tween keeps its value (its delay does not run either), every other one goes on,
// and after the rest the ambient one carries on from where it stood.
TEST(Resting, AmbientTweensStandStillWhileRestingAndGoOnAfter) {
    TweenManager tweens;
    Prop<float> flake{0}, late{0}, reward{0};
    tweens.to<float>(flake.get(), flake.set(), 10, 10).set_ease(Ease::Linear).set_ambient();
    tweens.to<float>(late.get(), late.set(), 10, 10)
        .set_ease(Ease::Linear)
        .set_delay(1)
        .set_ambient();
    tweens.to<float>(reward.get(), reward.set(), 10, 10).set_ease(Ease::Linear);
    // The three tweens move 1 unit per second. After 2 s flake is at 2, and late, which spent the
    // first second in its delay, is at 1.
    run(tweens, 2);
    EXPECT_NEAR(flake.value, 2, 1e-3f);
    EXPECT_NEAR(late.value, 1, 1e-3f);
    tweens.set_resting(true);
    const int writes = flake.writes;
    run(tweens, 3);
    // The count also catches a tween that writes its unchanged value again, which a check of the
    // value alone would miss.
    EXPECT_EQ(flake.writes, writes) << "a resting decoration was written";
    EXPECT_NEAR(flake.value, 2, 1e-3f);
    EXPECT_NEAR(late.value, 1, 1e-3f);
    EXPECT_NEAR(reward.value, 5, 1e-3f) << "a tween that is not a decoration stopped";
    tweens.set_resting(false);
    run(tweens, 1);
    // One second after the rest gives 3, not 6: the 3 s of rest are not made up for.
    EXPECT_NEAR(flake.value, 3, 1e-3f);
    EXPECT_NEAR(late.value, 2, 1e-3f);
}

}  // namespace
}  // namespace eng
