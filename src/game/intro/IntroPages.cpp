// The steps of the five story pages of the "Intro" scene.
#include "game/intro/IntroPages.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Tweens.h"
#include "engine/World.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Vec2;

// Page 2's workshop stops here on its way in, before it settles at its end.
constexpr Vec2 kPage2Scene2Stop{-60, -80};

Vec2 Plus(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}

void Place(const eng::Ref<eng::Object>& o, Vec2 at) {
    if (o)
        o->set_anchored_position(at);
}

// A panel waits where its slide in starts, on the line from where the slide goes (`towards`)
// through its designed start, but pushed along that line until none of it shows on this
// screen: wide tablets and tall phones show more of the page than its laid-out size.
void PlaceOffScreen(const eng::Ref<eng::Object>& o, Vec2 start, Vec2 towards) {
    if (!o) {
        return;
    }
    // The screen's half size in page units, as the sums below count positions from the screen's
    // centre; the extra unit keeps the panel's edge from showing.
    const eng::View& view = o->world().view();
    const float k = view.ui_scale();
    const Vec2 screenHalf{view.screen_width / k / 2 + 1, view.screen_height / k / 2 + 1};
    // Half the laid-out size on both sides, which holds for a centred pivot and a scale of 1.
    const Vec2 half = o->size() * 0.5f;
    // Along this line t = 0 is where the slide ends and t = 1 the designed start.
    const Vec2 way = start - towards;
    // How far along the way each edge of the screen is left behind, where the way leads out.
    const auto beyond = [](float to, float step, float halfSize, float screen) {
        // Moving left, the panel is out once its right edge passes the left screen edge. With to =
        // 0, step = −700, halfSize = 300 and screen = 401, t = 701 / 700, which puts the centre at
        // −701 and the right edge at −401.
        if (step < 0) {
            return (to + halfSize + screen) / -step;
        }
        if (step > 0) {
            return (screen + halfSize - to) / step;
        }
        // A panel that doesn't move on this axis can't leave by it; infinity makes the other axis
        // decide.
        return std::numeric_limits<float>::infinity();
    };
    // Being out on one axis is enough to be hidden, so the smaller distance counts.
    const float t = std::min(beyond(towards.x, way.x, half.x, screenHalf.x),
                             beyond(towards.y, way.y, half.y, screenHalf.y));
    // Never nearer than the designed start. If start and towards are the same point both distances
    // are infinite, and t falls back to 1.
    o->set_anchored_position(towards + way * std::max(1.f, std::isfinite(t) ? t : 1.f));
}

void Scale(const eng::Ref<eng::Object>& o, float s) {
    if (o)
        o->set_local_scale(s);
}

// Callers chain on_complete on the result without a check, so the empty handle for a missing
// element has to accept that.
eng::TweenHandle MoveTo(const eng::Ref<eng::Object>& o, Vec2 end, float duration, Ease ease) {
    if (!o) {
        return {};
    }
    return eng::tween_anchor_pos(*o, end, duration).set_ease(ease);
}

// A bubble pops in and wobbles: scale to 1 with out-back, and a rotation punch.
void PopBubble(const eng::Ref<eng::Object>& bubble, float punch, float punchTime, float delay,
               bool punchInSine) {
    if (!bubble) {
        return;
    }
    // Grows from the scale the page has set, 0 in StartState; the punch has the same delay, so
    // both begin together.
    eng::tween_scale(*bubble, 1.f, 0.5f).set_ease(Ease::OutBack).set_delay(delay);
    auto p = eng::punch_rotation(*bubble, punch, punchTime, 10, 1).set_delay(delay);
    if (punchInSine) {
        p.set_ease(Ease::InSine);
    }
}

void SettleBubble(const eng::Ref<eng::Object>& bubble) {
    if (!bubble) {
        return;
    }
    // The tweens have to go first, or they would write over the values set here. A punch cut short
    // leaves the bubble tilted, hence the rotation.
    eng::kill_tweens(*bubble);
    bubble->set_local_scale(1);
    bubble->set_local_rotation(0);
}

// Brings a panel to the end of its slide whether the step ran out or a tap cut it short; killing
// the tweens first keeps them from moving it on.
void Settle(const eng::Ref<eng::Object>& o, Vec2 end) {
    if (!o) {
        return;
    }
    eng::kill_tweens(*o);
    o->set_local_scale(1);
    o->set_anchored_position(end);
}

}  // namespace

// --- page 1: the night the sky picture broke --------------------------------------------------

void Page1Animation::remap_refs(const eng::CloneMap& map) {
    IntroPage::remap_refs(map);
    for (auto* r : {&scene1Rect, &scene2Rect, &scene3Rect, &wakeUpBubbleRect})
        map.remap(*r);
}

// Takes the laid-out positions as the ends of the slides, so it has to run before StartState moves
// the panels away; after that it would store the waiting places instead.
void Page1Animation::StoreEndPositions() {
    scene1AnimationEndPos = scene1Rect ? scene1Rect->anchored_position() : Vec2{};
    scene2AnimationEndPos = scene2Rect ? scene2Rect->anchored_position() : Vec2{};
    scene3AnimationEndPos = scene3Rect ? scene3Rect->anchored_position() : Vec2{};
}

void Page1Animation::StartState() {
    // The panels come in from the lower left, from the right and from below.
    PlaceOffScreen(scene1Rect, Plus(scene1AnimationEndPos, {-700, -700}), scene1AnimationEndPos);
    PlaceOffScreen(scene2Rect, Plus(scene2AnimationEndPos, {600, 0}), scene2AnimationEndPos);
    PlaceOffScreen(scene3Rect, Plus(scene3AnimationEndPos, {0, -600}), scene3AnimationEndPos);
    Scale(wakeUpBubbleRect, 0);
}

eng::Routine Page1Animation::PlayStep(int step) {
    // Any number but 1 and 2 gives the third step; IntroPage asks for 1 to LastStep() only.
    return step == 1 ? PlayAnimation1() : step == 2 ? PlayAnimation2() : PlayAnimation3();
}

eng::Routine Page1Animation::PlayAnimation1() {
    curAnimationNum = 1;
    // The callback holds its own Ref and tests it when the slide ends, as the panel may be gone by
    // then.
    const ObjRef s1 = scene1Rect;
    MoveTo(s1, scene1AnimationEndPos, 0.5f, Ease::OutBack).on_complete([s1] {
        if (s1)
            eng::tween_scale(*s1, 1.2f, 0.3f)
                .set_ease(Ease::InSine)
                .set_delay(0.5f)
                .set_loops(2, LoopType::Yoyo);
    });
    co_await eng::WaitSeconds{2};
    // Starts the routine directly, since RunStep would first stop myAnimationRoutine, which is
    // this very routine. Storing the new handle lets the next tap stop the right one.
    myAnimationRoutine = start_routine(PlayAnimation2());
}

eng::Routine Page1Animation::PlayAnimation2() {
    curAnimationNum = 2;
    // A tap may have cut step 1 short, with the panel still sliding or enlarged.
    Settle(scene1Rect, scene1AnimationEndPos);
    const ObjRef s2 = scene2Rect;
    const float x = scene2AnimationEndPos.x;
    MoveTo(s2, scene2AnimationEndPos, 0.5f, Ease::OutBack).on_complete([s2, x] {
        if (!s2)
            return;
        // An even number of yoyo loops ends where it began, so both sways return to x. The slide
        // takes 0.5 s, the first sway 4 · 0.2 = 0.8 s and the second 2 · 0.8 = 1.6 s: 2.9 s in
        // all, within the step's 1.2 + 2 = 3.2 s.
        eng::tween_anchor_pos_x(*s2, x + 10, 0.2f)
            .set_ease(Ease::InSine)
            .set_loops(4, LoopType::Yoyo)
            .on_complete([s2, x] {
                if (s2)
                    eng::tween_anchor_pos_x(*s2, x + 25, 0.8f)
                        .set_ease(Ease::InSine)
                        .set_loops(2, LoopType::Yoyo);
            });
    });
    co_await eng::WaitSeconds{1.2f};
    // Starts 1.2 s into the step, during the sway, and is done at 2.2 s.
    if (wakeUpBubbleRect)
        eng::tween_scale(*wakeUpBubbleRect, 1.f, 1).set_ease(Ease::OutBounce);
    co_await eng::WaitSeconds{2};
    myAnimationRoutine = start_routine(PlayAnimation3());
}

eng::Routine Page1Animation::PlayAnimation3() {
    curAnimationNum = 3;
    Settle(scene2Rect, scene2AnimationEndPos);
    SettleBubble(wakeUpBubbleRect);
    MoveTo(scene3Rect, scene3AnimationEndPos, 0.5f, Ease::OutBack);
    // Left alone, the page ends after this wait; the closing step comes only after a tap.
    co_await eng::WaitSeconds{2};
    Finish();
}

void Page1Animation::SettleLastStep() {
    // The other panels and the bubble were settled when steps 2 and 3 began.
    Settle(scene3Rect, scene3AnimationEndPos);
}

// --- page 2: the star map, the workshop and the little ship ----------------------------------

void Page2Animation::remap_refs(const eng::CloneMap& map) {
    IntroPage::remap_refs(map);
    for (auto* r : {&scene1Rect, &scene2Rect, &scene3Rect, &scene1Bubble1, &scene1Bubble2,
                    &scene2Bubble1, &scene3Bubble1, &scene3SpaceShip})
        map.remap(*r);
    map.remap(scene3SpaceShipImg);
}

void Page2Animation::StoreEndPositions() {
    scene1AnimationEndPos = scene1Rect ? scene1Rect->anchored_position() : Vec2{};
    scene2AnimationEndPos = scene2Rect ? scene2Rect->anchored_position() : Vec2{};
    scene3AnimationEndPos = scene3Rect ? scene3Rect->anchored_position() : Vec2{};
}

void Page2Animation::StartState() {
    PlaceOffScreen(scene1Rect, {-840, -150}, scene1AnimationEndPos);
    // This panel slides to the stop first, so its way off the screen is measured from there and
    // not from its end position.
    PlaceOffScreen(scene2Rect, {-785, -380}, kPage2Scene2Stop);
    PlaceOffScreen(scene3Rect, {-680, -725}, scene3AnimationEndPos);
    for (const ObjRef& o :
         {scene1Bubble1, scene1Bubble2, scene2Bubble1, scene3Bubble1, scene3SpaceShip}) {
        Scale(o, 0);
    }
    // Transparent white, from which the fade of step 3 starts.
    if (eng::Image* img = scene3SpaceShipImg.get())
        img->color = {1, 1, 1, 0};
}

eng::Routine Page2Animation::PlayStep(int step) {
    return step == 1 ? PlayAnimation1() : step == 2 ? PlayAnimation2() : PlayAnimation3();
}

eng::Routine Page2Animation::PlayAnimation1() {
    curAnimationNum = 1;
    const ObjRef b1 = scene1Bubble1, b2 = scene1Bubble2;
    MoveTo(scene1Rect, scene1AnimationEndPos, 0.5f, Ease::OutBack).on_complete([b1, b2] {
        PopBubble(b1, -20, 1, 0, true);
        // The second bubble waits 1.3 s after the slide, so its wobble ends at 0.5 + 1.3 + 1 = 2.8
        // s, before the step's 3.5 s are over.
        PopBubble(b2, 20, 1, 1.3f, true);
    });
    co_await eng::WaitSeconds{3.5f};
    myAnimationRoutine = start_routine(PlayAnimation2());
}

eng::Routine Page2Animation::PlayAnimation2() {
    curAnimationNum = 2;
    // These calls also cover a tap that came before the bubbles had popped: they're set to full
    // size at once.
    Settle(scene1Rect, scene1AnimationEndPos);
    SettleBubble(scene1Bubble1);
    SettleBubble(scene1Bubble2);
    const ObjRef s2 = scene2Rect, bubble = scene2Bubble1;
    const Vec2 end = scene2AnimationEndPos;
    MoveTo(s2, kPage2Scene2Stop, 0.5f, Ease::OutBack).on_complete([s2, bubble, end] {
        if (bubble)
            eng::tween_scale(*bubble, 1.f, 0.5f).set_ease(Ease::OutBack);
        if (!s2)
            return;
        // Each loop adds {24, 10} to where the last one ended, so four of them lead from {−60,
        // −80} to {36, −40}. The stop is reached at 0.5 s, the hops end at 2.5 s and the last
        // glide at 3.5 s, within the 4 s wait.
        eng::tween_anchor_pos(*s2, {24, 10}, 0.5f)
            .set_relative()
            .set_ease(Ease::OutBack)
            .set_loops(4, LoopType::Incremental)
            .on_complete([s2, end] {
                if (s2)
                    eng::tween_anchor_pos(*s2, end, 1).set_ease(Ease::Linear);
            });
    });
    co_await eng::WaitSeconds{4};
    myAnimationRoutine = start_routine(PlayAnimation3());
}

eng::Routine Page2Animation::PlayAnimation3() {
    curAnimationNum = 3;
    Settle(scene2Rect, scene2AnimationEndPos);
    // Only the scale of this bubble is animated, so there is no rotation to put back.
    if (scene2Bubble1) {
        eng::kill_tweens(*scene2Bubble1);
        scene2Bubble1->set_local_scale(1);
    }
    MoveTo(scene3Rect, scene3AnimationEndPos, 2, Ease::Linear);
    if (scene3SpaceShip)
        eng::tween_scale(*scene3SpaceShip, 1.f, 1.5f).set_ease(Ease::OutSine);
    // A loop count of −1 repeats without end, so SettleLastStep has to kill this fade before it
    // sets the colour.
    if (eng::Image* img = scene3SpaceShipImg.get())
        eng::tween_fade(*img, 1, 1.5f).set_ease(Ease::OutSine).set_loops(-1, LoopType::Yoyo);
    co_await eng::WaitSeconds{2};
    // The bubble waits until the panel's 2 s slide is over.
    PopBubble(scene3Bubble1, -30, 5, 0, false);
    co_await eng::WaitSeconds{4};
    Finish();
}

void Page2Animation::SettleLastStep() {
    Settle(scene3Rect, scene3AnimationEndPos);
    if (scene3SpaceShip) {
        eng::kill_tweens(*scene3SpaceShip);
        scene3SpaceShip->set_local_scale(1);
    }
    if (eng::Image* img = scene3SpaceShipImg.get()) {
        eng::kill_tweens(*img);
        // White has full alpha, which shows the ship again if the fade was stopped halfway.
        img->color = eng::Color::white();
    }
    SettleBubble(scene3Bubble1);
}

// --- page 3: where the pieces fell -------------------------------------------------------------

void Page3Animation::remap_refs(const eng::CloneMap& map) {
    IntroPage::remap_refs(map);
    for (auto* r : {&scene1Rect, &scene2Rect, &scene3Rect})
        map.remap(*r);
}

void Page3Animation::StoreEndPositions() {
    scene1AnimationEndPos = scene1Rect ? scene1Rect->anchored_position() : Vec2{};
    scene2AnimationEndPos = scene2Rect ? scene2Rect->anchored_position() : Vec2{};
    scene3AnimationEndPos = scene3Rect ? scene3Rect->anchored_position() : Vec2{};
}

void Page3Animation::StartState() {
    PlaceOffScreen(scene1Rect, {-655, -150}, scene1AnimationEndPos);
    PlaceOffScreen(scene2Rect, {675, -235}, scene2AnimationEndPos);
    // Keeps the end's x, so the panel rises straight up; only y may be pushed further out.
    PlaceOffScreen(scene3Rect, {scene3AnimationEndPos.x, -1050}, scene3AnimationEndPos);
}

eng::Routine Page3Animation::PlayStep(int step) {
    return step == 1 ? PlayAnimation1() : step == 2 ? PlayAnimation2() : PlayAnimation3();
}

eng::Routine Page3Animation::PlayAnimation1() {
    curAnimationNum = 1;
    // The slide takes 1.5 s, which leaves half a second of rest in the 2 s step.
    MoveTo(scene1Rect, scene1AnimationEndPos, 1.5f, Ease::OutSine);
    co_await eng::WaitSeconds{2};
    myAnimationRoutine = start_routine(PlayAnimation2());
}

eng::Routine Page3Animation::PlayAnimation2() {
    curAnimationNum = 2;
    Settle(scene1Rect, scene1AnimationEndPos);
    const ObjRef s2 = scene2Rect;
    const float y = scene2AnimationEndPos.y;
    MoveTo(s2, scene2AnimationEndPos, 1, Ease::OutSine).on_complete([s2, y] {
        // Rises 40 units and comes back to y. If a tap stops it on the way, the Settle of step 3
        // puts the panel in place.
        if (s2)
            eng::tween_anchor_pos_y(*s2, y + 40, 0.5f)
                .set_ease(Ease::InSine)
                .set_delay(0.5f)
                .set_loops(2, LoopType::Yoyo);
    });
    co_await eng::WaitSeconds{3};
    myAnimationRoutine = start_routine(PlayAnimation3());
}

eng::Routine Page3Animation::PlayAnimation3() {
    curAnimationNum = 3;
    Settle(scene2Rect, scene2AnimationEndPos);
    const ObjRef s3 = scene3Rect;
    MoveTo(s3, scene3AnimationEndPos, 1, Ease::OutBack).on_complete([s3] {
        // The 1 s slide and the 3 s shake together fill the 4 s wait.
        if (s3)
            eng::shake_anchor_pos(*s3, 3, {10, 10}, 10, 90, true);
    });
    co_await eng::WaitSeconds{4};
    Finish();
}

void Page3Animation::SettleLastStep() {
    if (scene3Rect) {
        eng::kill_tweens(*scene3Rect);
        // A shake stopped midway leaves the panel off its place. Its scale isn't animated on this
        // page and needs no reset.
        scene3Rect->set_anchored_position(scene3AnimationEndPos);
    }
}

// --- page 4: on board, and away ---------------------------------------------------------------

void Page4Animation::remap_refs(const eng::CloneMap& map) {
    IntroPage::remap_refs(map);
    for (auto* r : {&meteoSetRect, &spaceShipRect, &chairRect})
        map.remap(*r);
    map.remap(myCanvas);
}

void Page4Animation::StoreEndPositions() {
    // Only the ship needs its laid-out place later: step 2 flies it there. This has to run before
    // StartState moves it to {−120, 800}.
    spaceShipEndPos = spaceShipRect ? spaceShipRect->anchored_position() : Vec2{};
}

void Page4Animation::StartState() {
    Scale(spaceShipRect, 0);
    Place(spaceShipRect, {-120, 800});
    // The whole group starts invisible and is faded in by step 1.
    if (eng::CanvasGroup* g = myCanvas.get())
        g->alpha = 0;
}

eng::Routine Page4Animation::PlayStep(int step) {
    return step == 1 ? PlayAnimation1() : step == 2 ? PlayAnimation2() : PlayAnimation3();
}

eng::Routine Page4Animation::PlayAnimation1() {
    curAnimationNum = 1;
    if (eng::CanvasGroup* g = myCanvas.get())
        eng::tween_fade(*g, 1, 2.5f);
    // Half a turn in 60 s is 3 degrees a second. The three steps take 4 + 3 + 2 = 9 s when left
    // alone, and none of them stops the turning, so it goes on behind them all.
    if (meteoSetRect)
        eng::tween_rotate(*meteoSetRect, 180, 60, eng::RotateMode::Full).set_ease(Ease::Linear);
    co_await eng::WaitSeconds{4};
    myAnimationRoutine = start_routine(PlayAnimation2());
}

eng::Routine Page4Animation::PlayAnimation2() {
    curAnimationNum = 2;
    if (eng::CanvasGroup* g = myCanvas.get()) {
        // After a tap the 2.5 s fade may still be running; it's stopped and the group shown in
        // full.
        eng::kill_tweens(*g);
        g->alpha = 1;
    }
    if (spaceShipRect) {
        // Growing and moving run side by side for 1.5 s, so the ship seems to come nearer; the
        // wait below lasts just as long, and the chair sets off when the ship has arrived.
        eng::tween_scale(*spaceShipRect, 1.f, 1.5f).set_ease(Ease::OutSine);
        MoveTo(spaceShipRect, spaceShipEndPos, 1.5f, Ease::OutSine);
    }
    co_await eng::WaitSeconds{1.5f};
    if (chairRect) {
        MoveTo(chairRect, {-120, -170}, 1.5f, Ease::InSine);
        eng::tween_scale(*chairRect, 0.f, 1.5f).set_ease(Ease::InSine);
    }
    co_await eng::WaitSeconds{1.5f};
    myAnimationRoutine = start_routine(PlayAnimation3());
}

eng::Routine Page4Animation::PlayAnimation3() {
    curAnimationNum = 3;
    // Has to come before the new tweens of this step, as Settle kills all tweens on the ship and
    // would stop its departure.
    if (spaceShipRect) {
        Settle(spaceShipRect, spaceShipEndPos);
    }
    if (chairRect) {
        eng::kill_tweens(*chairRect);
        // At scale 0 the chair can't be seen, so its position needn't be finished after a tap.
        chairRect->set_local_scale(0);
    }
    if (spaceShipRect) {
        // The reverse of the arrival: back to the place and scale that StartState gave it, in 1.5
        // s of the 2 s step.
        eng::tween_scale(*spaceShipRect, 0.f, 1.5f).set_ease(Ease::InSine);
        MoveTo(spaceShipRect, {-120, 800}, 1.5f, Ease::InSine);
    }
    co_await eng::WaitSeconds{2};
    Finish();
}

void Page4Animation::SettleLastStep() {
    // Both have left in the final picture; scale 0 hides them wherever they were stopped.
    for (const ObjRef& o : {spaceShipRect, chairRect}) {
        if (o) {
            eng::kill_tweens(*o);
            o->set_local_scale(0);
        }
    }
}

// --- page 5: the four planets -----------------------------------------------------------------

void Page5Animation::remap_refs(const eng::CloneMap& map) {
    IntroPage::remap_refs(map);
    for (auto* r : {&scene1Rect, &scene2Rect, &scene1Bubble1, &scene1Bubble2})
        map.remap(*r);
}

void Page5Animation::StoreEndPositions() {
    // As on the other pages, this has to be read before StartState moves the panels, since the
    // slides and the settling aim at these points.
    scene1AnimationEndPos = scene1Rect ? scene1Rect->anchored_position() : Vec2{};
    scene2AnimationEndPos = scene2Rect ? scene2Rect->anchored_position() : Vec2{};
}

void Page5Animation::StartState() {
    PlaceOffScreen(scene1Rect, {-825, 15}, scene1AnimationEndPos);
    PlaceOffScreen(scene2Rect, {scene2AnimationEndPos.x, -950}, scene2AnimationEndPos);
    Scale(scene1Bubble1, 0);
    Scale(scene1Bubble2, 0);
}

eng::Routine Page5Animation::PlayStep(int step) {
    // This page has two steps, so LastStep() has to give 2 here; with the base's 3, a tap during
    // step 2 would run that step again instead of closing.
    return step == 1 ? PlayAnimation1() : PlayAnimation2();
}

eng::Routine Page5Animation::PlayAnimation1() {
    curAnimationNum = 1;
    const ObjRef b1 = scene1Bubble1, b2 = scene1Bubble2;
    MoveTo(scene1Rect, scene1AnimationEndPos, 1, Ease::OutBack).on_complete([b1, b2] {
        PopBubble(b1, -20, 1, 0, true);
        // Pops 2 s after the slide has ended, so its wobble is over at 1 + 2 + 1 = 4 s of the 5 s
        // step.
        PopBubble(b2, 20, 1, 2, true);
    });
    co_await eng::WaitSeconds{5};
    myAnimationRoutine = start_routine(PlayAnimation2());
}

eng::Routine Page5Animation::PlayAnimation2() {
    curAnimationNum = 2;
    // A tap can come before the panel has arrived or the second bubble has popped; both bubbles
    // are then shown at full size and upright.
    Settle(scene1Rect, scene1AnimationEndPos);
    SettleBubble(scene1Bubble1);
    SettleBubble(scene1Bubble2);
    // A slow 3 s slide, which leaves 2 s to look at the panel before Finish.
    MoveTo(scene2Rect, scene2AnimationEndPos, 3, Ease::Linear);
    co_await eng::WaitSeconds{5};
    Finish();
}

void Page5Animation::SettleLastStep() {
    if (scene2Rect) {
        // The slide has to be killed before the panel is put at its end, or it would pull it back
        // onto its way. The first panel and its bubbles were settled at the start of step 2.
        eng::kill_tweens(*scene2Rect);
        scene2Rect->set_anchored_position(scene2AnimationEndPos);
    }
}
