// Hit testing and the order of pointer events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Widgets.h"
#include "engine/World.h"

namespace {

using namespace eng;

constexpr float dt = Time::fixed_step;

// Writes each pointer event as "name:event" into one log shared by all probes, so a test can check
// the order of events across objects as well as within one.
struct Probe : Behaviour<Probe>,
               PointerDownHandler,
               PointerUpHandler,
               PointerClickHandler,
               BeginDragHandler,
               DragHandler,
               EndDragHandler,
               DropHandler {
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    std::vector<std::string>* log;
    void note(const char* what) { log->push_back(object().name() + ":" + what); }
    void on_pointer_down(PointerEvent&) override { note("down"); }
    void on_pointer_up(PointerEvent&) override { note("up"); }
    void on_pointer_click(PointerEvent&) override { note("click"); }
    void on_begin_drag(PointerEvent&) override { note("begin"); }
    void on_drag(PointerEvent&) override { note("drag"); }
    void on_end_drag(PointerEvent&) override { note("end"); }
    void on_drop(PointerEvent&) override { note("drop"); }
};

// A 1080 x 1920 screen: one UI unit is one pixel, canvas centre at (540, 960).
struct Screen : ::testing::Test {
    // Has to stay above canvas: members are initialised in declaration order, and make_canvas
    // needs a finished world.
    World w;
    Object& canvas = make_canvas(w);
    std::vector<std::string> log;

    // The Image gives the raycast something to hit and the Probe records what arrives. With a
    // parent given, the centre is relative to that parent instead of the canvas.
    Object& box(const char* name, Vec2 centre, Vec2 size, Object* parent = nullptr) {
        Object& o = (parent ? *parent : canvas).add_child(name);
        o.set_anchored_position(centre);
        o.set_size(size);
        o.add_component<Image>();
        o.add_component<Probe>(&log);
        return o;
    }
    // UI y grows upwards and screen y downwards, hence the minus: {60, 0} becomes {600, 960} and
    // {0, 100} becomes {540, 860}.
    static Vec2 px(Vec2 ui) { return {540 + ui.x, 960 - ui.y}; }
};

TEST_F(Screen, TopmostSiblingTakesThePress) {
    box("under", {0, 0}, {200, 200});
    box("over", {50, 0}, {200, 200});
    // "under" covers x from -100 to 100 and "over" from -50 to 150, so 60 lies in both and the
    // later sibling wins, while -90 lies in "under" alone.
    EXPECT_EQ(w.events().raycast(px({60, 0}))->name(), "over");
    EXPECT_EQ(w.events().raycast(px({-90, 0}))->name(), "under");
    EXPECT_EQ(w.events().raycast(px({400, 400})), nullptr);
}

// The keys' focus asks for every button's centre in one walk: each point gets what its own
// raycast gets, through a turned and scaled parent, a mask and a later sibling on top.
TEST_F(Screen, SeveralPointsInOneWalkHitWhatEachPointsOwnRaycastHits) {
    box("under", {0, 0}, {600, 600});
    Object& turned = box("turned", {100, 0}, {200, 200});
    turned.set_local_rotation(30);
    turned.set_local_scale(1.5f);
    Object& clip = box("clip", {0, 0}, {100, 100}, &turned);
    clip.add_component<RectMask>();
    box("clipped", {60, 0}, {100, 100}, &clip);
    box("over", {-200, 0}, {100, 100});
    const std::vector<Vec2> points = {px({0, 0}),    px({100, 0}),   px({150, 30}), px({-200, 0}),
                                      px({-260, 0}), px({400, 400}), px({204, 60})};
    // Prefilled with the canvas rather than null, so an entry the walk forgets to write can't pass
    // for a miss at the point that expects null.
    std::vector<Object*> hits(points.size(), &canvas);
    w.events().raycast(points, hits);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(hits[i], w.events().raycast(points[i])) << "point " << i;
    }
    EXPECT_EQ(hits[3]->name(), "over");
    // Undoing the parent's offset, 30 degree turn and 1.5 scale takes {150, 30} to about {39, 1}:
    // inside the mask's half width of 50 and inside "clipped", which starts at 10.
    EXPECT_EQ(hits[2]->name(), "clipped");
    // The same steps take {204, 60} to about {80, 0}: within "clipped" (10 to 110) and "turned"
    // (up to 100), but beyond the mask's 50, so the hit falls back to "turned".
    EXPECT_EQ(hits[6]->name(), "turned");  // the clipped box reaches here, its mask does not
    EXPECT_EQ(hits[5], nullptr);
}

TEST_F(Screen, RaycastSwitchesLetTouchesThrough) {
    struct Case {
        const char* what;
        bool image_target;
        bool group_blocks;
        const char* expect;
    };
    // Each switch is turned off alone, to show that either one is enough to let the press through
    // to "under". A new world per case keeps the settings of one from reaching the next.
    for (const Case c :
         {Case{"both on", true, true, "over"}, Case{"image off", false, true, "under"},
          Case{"group off", true, false, "under"}}) {
        World world;
        Object& cv = make_canvas(world);
        Object& under = cv.add_child("under");
        under.set_size({200, 200});
        under.add_component<Image>();
        Object& over = cv.add_child("over");
        over.set_size({200, 200});
        over.add_component<Image>().raycast_target = c.image_target;
        over.add_component<CanvasGroup>().blocks_raycasts = c.group_blocks;
        Object* hit = world.events().raycast(px({0, 0}));
        ASSERT_NE(hit, nullptr) << c.what;
        EXPECT_EQ(hit->name(), c.expect) << c.what;
    }
}

TEST_F(Screen, AlphaThresholdLimitsTheHitToOpaquePixels) {
    Object& under = box("under", {0, 0}, {200, 200});
    (void)under;
    Object& over = box("over", {0, 0}, {200, 200});
    // Left half opaque, right half transparent.
    auto tex = std::make_shared<Texture>(2, 1);
    // The two pixels are stretched over 200 units, so x = -50 reads the left one with full alpha
    // and x = 50 the right one with alpha 0, which is under the 0.5 threshold and lets "under"
    // take the hit.
    tex->set_pixel(0, 0, {255, 255, 255, 255});
    tex->set_pixel(1, 0, {255, 255, 255, 0});
    auto& img = *over.get_component<Image>();
    img.sprite = Sprite::whole(tex);
    img.alpha_hit_threshold = 0.5f;
    EXPECT_EQ(w.events().raycast(px({-50, 0}))->name(), "over");
    EXPECT_EQ(w.events().raycast(px({50, 0}))->name(), "under");
}

// A press that moves 10 against a threshold of 20 still ends in a click. One that moves 25 becomes
// a drag: the crossing move gives both begin and drag, the next gives drag alone, and the release
// gives up, drop and end with no click.
TEST_F(Screen, ClickWithoutDragAndDragAfterThreshold) {
    box("target", {0, 0}, {300, 300});
    w.events().drag_threshold = 20;
    w.events().pointer_down(1, px({0, 0}));
    w.events().pointer_move(1, px({10, 0}));  // below the threshold
    w.events().pointer_up(1, px({10, 0}));
    w.tick(dt);
    EXPECT_EQ(log, (std::vector<std::string>{"target:down", "target:up", "target:click"}));
    log.clear();
    w.events().pointer_down(1, px({0, 0}));
    w.events().pointer_move(1, px({25, 0}));
    w.events().pointer_move(1, px({30, 0}));
    w.events().pointer_up(1, px({30, 0}));
    w.tick(dt);
    EXPECT_EQ(log,
              (std::vector<std::string>{"target:down", "target:begin", "target:drag", "target:drag",
                                        "target:up", "target:drop", "target:end"}));
}

TEST_F(Screen, DropGoesToTheObjectUnderThePointer) {
    Object& source = box("source", {-300, 0}, {200, 200});
    source.add_component<CanvasGroup>().blocks_raycasts = true;
    box("zone", {300, 0}, {200, 200});
    w.events().pointer_down(1, px({-300, 0}));
    // This point lies in neither box, as "source" ends at -200 and "zone" starts at 200, yet the
    // drag events still go to "source", where the press began. Only the drop is decided by what is
    // under the release point, and it comes before the source's end.
    w.events().pointer_move(1, px({0, 0}));
    w.events().pointer_up(1, px({300, 0}));
    w.tick(dt);
    EXPECT_EQ(log, (std::vector<std::string>{"source:down", "source:begin", "source:drag",
                                             "source:up", "zone:drop", "source:end"}));
}

TEST_F(Screen, WithoutMultiTouchOnlyTheFirstFingerCounts) {
    box("a", {0, 0}, {300, 300});
    w.events().multi_touch = false;
    w.events().pointer_down(1, px({0, 0}));
    w.events().pointer_down(2, px({10, 10}));
    // Lifting the ignored finger must not end the first one's press: the primary pointer stays
    // held and no "up" is logged until finger 1 itself is lifted.
    w.events().pointer_up(2, px({10, 10}));
    w.tick(dt);
    EXPECT_TRUE(w.events().primary_down_this_frame());
    EXPECT_TRUE(w.events().primary_held());
    EXPECT_EQ(log, (std::vector<std::string>{"a:down"}));
    w.events().pointer_up(1, px({0, 0}));
    w.tick(dt);
    EXPECT_TRUE(w.events().primary_up_this_frame());
    EXPECT_FALSE(w.events().primary_held());
}

TEST_F(Screen, ButtonRunsItsActionsOnlyWhenInteractable) {
    Object& b = canvas.add_child("button");
    b.set_size({200, 100});
    b.add_component<Image>();
    auto& button = b.add_component<Button>();
    int clicks = 0;
    button.on_click.push_back([&] { ++clicks; });
    const auto tap = [&] {
        w.events().pointer_down(0, px({0, 0}));
        w.events().pointer_up(0, px({0, 0}));
        w.tick(dt);
    };
    tap();
    button.interactable = false;
    tap();
    // The button's own switch goes back on before the group's goes off, so the third tap tests the
    // group alone. Of the three taps only the first may count, which leaves clicks at 1.
    button.interactable = true;
    b.add_component<CanvasGroup>().interactable = false;
    tap();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
