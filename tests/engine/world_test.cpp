// Lifecycle, routines, templates, destruction and scene switching of the engine's world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"

namespace {

using eng::Object;
using eng::Ref;
using eng::Routine;
using eng::World;

// Passing one fixed step per tick lets the tests count time in frames; the wait cases below pair
// 0.1 seconds with 6 frames and 1 second with 60.
constexpr float dt = eng::Time::fixed_step;

// Turns each lifecycle hook into a line such as "a:awake", so that a test can compare the whole
// order of calls in one go. A null log makes the hooks silent, for tests that only need some
// component to exist.
struct Recorder : eng::Behaviour<Recorder> {
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    std::vector<std::string>* log = nullptr;
    void note(const char* what) {
        if (log)
            log->push_back(object().name() + ":" + what);
    }
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
};

// Notes the frame number before the timed wait, after it, and after one further frame. The size of
// steps thus tells how far the routine got: 1 means it is still in the timed wait or was stopped
// there.
struct Stepper : eng::Behaviour<Stepper> {
    std::vector<std::uint64_t> steps;
    Routine Run(float seconds) {
        steps.push_back(world().time().frame);
        co_await eng::WaitSeconds{seconds};
        steps.push_back(world().time().frame);
        co_await eng::next_frame();
        steps.push_back(world().time().frame);
    }
};

TEST(World, LifecycleOrderAcrossFrames) {
    World w;
    std::vector<std::string> log;
    Object& o = w.create("a");
    o.add_component<Recorder>(&log);
    // With the object active, awake and enable have already run when add_component returns; start
    // is left to the first tick.
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
    w.tick(dt);
    w.tick(dt);
    o.set_active(false);
    o.set_active(true);
    o.destroy();
    EXPECT_TRUE(o.alive());  // destruction waits for the end of the frame
    w.tick(dt);
    // The first tick gives start and update, the second only update. Switching off and on adds
    // disable and enable but no second start. The object marked for destruction still gets its
    // update in the third tick, and then disable and destroy.
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update",
                                             "a:update", "a:disable", "a:enable", "a:update",
                                             "a:disable", "a:destroy"}));
}

TEST(World, StartRunsOnceEvenAfterReactivation) {
    World w;
    std::vector<std::string> log;
    Object& o = w.create("a");
    o.set_active(false);
    // Added to an inactive object, the component has its start put off until the first tick after
    // activation, which is the second one here. The later switch off and on must not bring
    // another.
    o.add_component<Recorder>(&log);
    w.tick(dt);  // inactive: no start yet
    o.set_active(true);
    w.tick(dt);
    o.set_active(false);
    o.set_active(true);
    w.tick(dt);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:start"), 1);
}

// Waits must resume on the first frame at which the time has passed, not one frame late.
TEST(World, WaitsResolveOnTheRightFrame) {
    struct Case {
        float seconds;
        std::uint64_t resume_after;  // frames after the start frame
    };
    // At 60 frames a second, 0.1 seconds is 6 frames and 0.5 is 30. A wait of zero still takes one
    // frame, as a wait does not resume in the frame it began.
    for (const Case c :
         {Case{0.f, 1}, Case{1.f / 60.f, 1}, Case{0.1f, 6}, Case{0.5f, 30}, Case{1.f, 60}}) {
        World w;
        Object& o = w.create("o");
        auto& s = o.add_component<Stepper>();
        w.tick(dt);
        s.start_routine(s.Run(c.seconds));
        ASSERT_EQ(s.steps.size(), 1u) << "code before the first wait runs at once";
        // The longest case needs 61 ticks, 60 for the timed wait and one for the frame after it.
        // The cap makes a routine that never resumes fail the size check below instead of looping
        // forever.
        for (int i = 0; i < 200 && s.steps.size() < 3; ++i) {
            w.tick(dt);
        }
        ASSERT_EQ(s.steps.size(), 3u);
        EXPECT_EQ(s.steps[1] - s.steps[0], c.resume_after) << c.seconds;
        EXPECT_EQ(s.steps[2] - s.steps[1], 1u);
    }
}

TEST(World, RoutineStopsForGoodWhenOwnerIsDeactivated) {
    World w;
    Object& o = w.create("o");
    auto& s = o.add_component<Stepper>();
    const auto h = s.start_routine(s.Run(0.1f));
    EXPECT_TRUE(w.is_running(h));
    o.set_active(false);
    // The routine is gone as soon as set_active returns, without a tick in between.
    EXPECT_FALSE(w.is_running(h));
    o.set_active(true);
    // The wait needed about 6 frames, so 30 ticks with the owner active again show that the
    // routine was ended and not merely paused.
    for (int i = 0; i < 30; ++i)
        w.tick(dt);
    EXPECT_EQ(s.steps.size(), 1u);
}

TEST(World, RoutineStopsWhenOwnerIsDestroyedOrStopped) {
    World w;
    Object& a = w.create("a");
    auto& sa = a.add_component<Stepper>();
    sa.start_routine(sa.Run(0.1f));
    a.destroy();
    Object& b = w.create("b");
    auto& sb = b.add_component<Stepper>();
    auto hb = sb.start_routine(sb.Run(0.1f));
    sb.stop_routine(hb);
    for (int i = 0; i < 30; ++i)
        w.tick(dt);
    // Only sb is read after the ticks, because the component behind sa went with its object. The
    // world's count of running routines covers both ways of stopping.
    EXPECT_EQ(sb.steps.size(), 1u);
    EXPECT_EQ(w.running_routines(), 0u);
}

TEST(World, DestroyedHandlesTestAsNone) {
    World w;
    Object& parent = w.create("p");
    Object& child = parent.add_child("c");
    auto& rec = child.add_component<Recorder>(nullptr);
    // The handles cover the destroyed object, its child and the child's component. Destroying the
    // parent must empty them all, but only once the tick has carried it out; until then they still
    // test as set.
    Ref<Object> pr(&parent), cr(&child);
    Ref<Recorder> rr(&rec);
    parent.destroy();
    EXPECT_TRUE(cr);
    w.tick(dt);
    EXPECT_FALSE(pr);
    EXPECT_FALSE(cr);
    EXPECT_FALSE(rr);
    EXPECT_EQ(w.find_object("c"), nullptr);
}

// Carries one handle meant to point inside the copied tree and one meant to point outside it. Both
// go through the map, which has to redirect the first to the copy and leave the second as it was.
struct Holder : eng::Behaviour<Holder> {
    Ref<Object> inner;
    Ref<Object> outer;
    int value = 0;
    void remap_refs(const eng::CloneMap& map) override {
        map.remap(inner);
        map.remap(outer);
    }
};

TEST(World, InstantiateDeepCopiesAndRemapsInnerHandles) {
    World w;
    Object& outside = w.create("outside");
    Object& tpl = w.create_template("block");
    Object& cell = tpl.add_child("cell");
    auto& h = tpl.add_component<Holder>();
    h.inner = &cell;
    h.outer = &outside;
    h.value = 7;
    tpl.set_local_rotation(90);
    Object& layer = w.create("layer");
    Object& copy = w.instantiate(tpl, &layer);
    auto* hc = copy.get_component<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->value, 7);
    // The handle must lead to the copy's own cell, not to the template's, while the one to the
    // outside object keeps its target.
    EXPECT_EQ(hc->inner.get(), copy.find("cell"));
    EXPECT_EQ(hc->outer.get(), &outside);
    EXPECT_EQ(copy.parent(), &layer);
    EXPECT_FLOAT_EQ(copy.local_rotation(), 90);
    EXPECT_EQ(w.find_first<Holder>(), hc) << "the template itself is not in the scene";
}

TEST(World, FindFirstSkipsInactiveObjects) {
    World w;
    Object& a = w.create("a");
    a.add_component<Holder>().value = 1;
    Object& b = w.create("b");
    b.add_component<Holder>().value = 2;
    a.set_active(false);
    ASSERT_NE(w.find_first<Holder>(), nullptr);
    // The inactive object was created first, so getting 2 shows that it was skipped and not just
    // beaten by the order of creation.
    EXPECT_EQ(w.find_first<Holder>()->value, 2);
}

// The dump topics find a screen's controllers by name whether the screen is shown or not.
TEST(World, FindComponentTakesTheFirstOfThatNameWithOneShownOrNot) {
    World w;
    w.create("panel");  // the first of the name, without one
    Object& hidden = w.create("panel");
    hidden.add_component<Holder>().value = 1;
    hidden.set_active(false);
    Object& later = w.create("panel");
    later.add_component<Holder>().value = 2;
    w.create("other").add_component<Holder>().value = 3;
    ASSERT_NE(w.find_component<Holder>("panel"), nullptr);
    // Unlike find_first, this lookup counts inactive objects: the hidden panel wins over the
    // later, active one. A result of 3 would mean that the name was ignored.
    EXPECT_EQ(w.find_component<Holder>("panel")->value, 1);
    EXPECT_EQ(w.find_component<Recorder>("panel"), nullptr);
    EXPECT_EQ(w.find_component<Holder>("missing"), nullptr);
    hidden.destroy();
    w.tick(dt);
    // Once the tick has removed the hidden panel, the next one of that name with the component
    // takes its place.
    EXPECT_EQ(w.find_component<Holder>("panel")->value, 2);
}

TEST(World, HeldSceneLoadSwitchesOnlyAfterRelease) {
    World w;
    int built_b = 0;
    w.scenes().add("A", [](World& world) { world.create("inA"); });
    // The counter shows when the builder runs: while the load is held, scene B must not even be
    // built, let alone made current.
    w.scenes().add("B", [&](World& world) {
        ++built_b;
        world.create("inB");
    });
    w.scenes().load("A");
    w.tick(dt);
    Object& keep = w.create("keeper");
    // Exempts the object from the clearing at a scene switch; "inA", which has no such mark, is
    // gone after it.
    w.dont_destroy_on_load(keep);
    auto load = w.scenes().load_held("B");
    for (int i = 0; i < 10; ++i)
        w.tick(dt);
    EXPECT_EQ(w.scenes().current(), "A");
    EXPECT_EQ(built_b, 0);
    load->release();
    EXPECT_EQ(w.scenes().current(), "A") << "the switch waits for the frame boundary";
    w.tick(dt);
    EXPECT_EQ(w.scenes().current(), "B");
    EXPECT_EQ(w.find_object("inA"), nullptr);
    EXPECT_NE(w.find_object("inB"), nullptr);
    EXPECT_NE(w.find_object("keeper"), nullptr);
}

// A scene's start-up: its controller shows a part, whose start comes a frame later, and waits a
// frame before its last step; Hop loads another scene as it starts; Busy waits frame after frame.
struct Part : eng::Behaviour<Part> {
    bool started = false;
    void start() override { started = true; }
};
struct Entry : eng::Behaviour<Entry> {
    Ref<Object> part;
    bool entered = false;
    void start() override {
        part->set_active(true);
        // Enter runs up to its first wait right here, so entered turns true only if a further
        // frame is run after this start.
        start_routine(Enter());
    }
    Routine Enter() {
        co_await eng::next_frame();
        entered = true;
    }
};
struct Hop : eng::Behaviour<Hop> {
    void start() override { world().scenes().load("B"); }
};
struct Busy : eng::Behaviour<Busy> {
    void start() override { start_routine(Spin()); }
    Routine Spin() {
        // This loop has no exit, so the tick cannot wait for all routines to finish before it
        // ends.
        for (;;) {
            co_await eng::next_frame();
        }
    }
};

// What is drawn after a tick that switches scenes is the new scene started: the starts of its
// components and of what they show, and its entry's waits of a frame, have run, without game time
// passing; a scene that loads another as it starts is passed over in the same tick. A scene that
// waits frame after frame still lets the tick end.
TEST(World, ATickThatSwitchesScenesEndsWithTheNewSceneStarted) {
    World w;
    Entry* entry = nullptr;
    Part* part = nullptr;
    w.scenes().add("A", [](World& world) { world.create("hop").add_component<Hop>(); });
    w.scenes().add("B", [&](World& world) {
        Object& e = world.create("entry");
        Object& p = e.add_child("part");
        // Switched off before Part is added, so that its start can only come from Entry showing
        // it.
        p.set_active(false);
        part = &p.add_component<Part>();
        entry = &e.add_component<Entry>();
        // Set after add_component, yet in time: start runs only after the builder has returned,
        // and it uses this handle.
        entry->part = &p;
    });
    w.scenes().add("Busy", [](World& world) { world.create("busy").add_component<Busy>(); });
    w.scenes().load("A");
    w.tick(dt);
    EXPECT_EQ(w.scenes().current(), "B");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(part->started);
    EXPECT_TRUE(entry->entered);
    EXPECT_FALSE(w.settling());
    // The extra frames that settle the new scene add no game time: one tick through two scenes
    // still counts as one step, and the next switch brings the total to two.
    EXPECT_FLOAT_EQ(static_cast<float>(w.time().time), dt);

    w.scenes().load("Busy");
    w.tick(dt);
    EXPECT_EQ(w.scenes().current(), "Busy");
    EXPECT_FLOAT_EQ(static_cast<float>(w.time().time), 2 * dt);
}

TEST(World, SetParentKeepsWorldPlacement) {
    World w;
    Object& a = w.create("a");
    a.set_anchored_position({100, 50});
    a.set_local_rotation(90);
    a.set_local_scale(2);
    Object& b = w.create("b");
    b.set_anchored_position({10, 0});
    const eng::Vec2 before = b.world_position();
    // Passing true keeps the world placement by changing the local one. The offset from a is (-90,
    // -50); turned back by 90 degrees and halved, it becomes (-25, 45), with a local rotation of
    // -90 and a scale of 0.5.
    b.set_parent(&a, true);
    EXPECT_NEAR(b.world_position().x, before.x, 1e-3);
    EXPECT_NEAR(b.world_position().y, before.y, 1e-3);
    EXPECT_NEAR(b.world_rotation(), 0, 1e-4);
    EXPECT_NEAR(b.world_scale().x, 1, 1e-5);
    Object& c = w.create("c");
    c.set_anchored_position({10, 0});
    // Passing false keeps the local values instead, so the object moves in the world along with
    // its new parent.
    c.set_parent(&a, false);
    EXPECT_NEAR(c.world_position().x, 100, 1e-3);  // (10, 0) turned by 90 and doubled
    EXPECT_NEAR(c.world_position().y, 70, 1e-3);
}

TEST(World, AnchorsPlaceThePivotInTheParentRect) {
    World w;
    Object& parent = w.create("p");
    parent.set_size({200, 100});
    Object& child = parent.add_child("c");
    child.set_anchor({1, 1});  // top-right corner of the parent
    child.set_anchored_position({-10, -5});
    // Positions count from the middle of the 200 by 100 parent, so its top-right corner is (100,
    // 50), and the offset of (-10, -5) gives (90, 45).
    EXPECT_NEAR(child.local_position().x, 90, 1e-4);
    EXPECT_NEAR(child.local_position().y, 45, 1e-4);
    Object& fill = parent.add_child("fill");
    fill.stretch(10, 10, 10, 10);
    // Insets of 10 on both sides leave 200 - 20 = 180, and being equal they keep the child
    // centred.
    EXPECT_NEAR(fill.size().x, 180, 1e-4);
    EXPECT_NEAR(fill.local_position().x, 0, 1e-4);
}

TEST(World, SiblingIndexDecidesOrder) {
    World w;
    Object& p = w.create("p");
    p.add_child("a");
    p.add_child("b");
    Object& c = p.add_child("c");
    // The order goes from a, b, c to c, a, b, and moving c last restores the first order, with c
    // at index 2.
    c.set_as_first_sibling();
    EXPECT_EQ(p.child(0)->name(), "c");
    EXPECT_EQ(c.sibling_index(), 0);
    c.set_as_last_sibling();
    EXPECT_EQ(p.child(2)->name(), "c");
}

}  // namespace
