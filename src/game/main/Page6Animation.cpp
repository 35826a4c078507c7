/*
 * Plays the story's last page: two ships blink in turn, a third flies in, the page fades and the
 * main screen takes over. The steps form a chain in which each starts the next, and any step can
 * also be entered directly through PlayStep. The normal end and the early ones meet in ExitIntro,
 * whose `exited` flag lets the handover happen once per showing. StartState clears that flag and
 * must run before the page is shown again.
 */
#include "game/main/Page6Animation.h"

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/SoundManager.h"
#include "game/common/StoredValue.h"
#include "game/main/TutorialManager.h"
#include "logic/PrefKeys.h"

// Taller screens keep the full size: 1920 by 1080 is 1.78 and gives 1, 16:10 is 1.6 and gives
// 0.95, 4:3 is 1.33 and gives 0.9.
float Page6PlanetScale(float ratio) {
    return ratio > 1.61f ? 1.f : ratio > 1.51f ? 0.95f : 0.9f;
}

// Points a cloned page at its own copies of the objects. A new reference field needs a line here
// too.
void Page6Animation::remap_refs(const eng::CloneMap& map) {
    IntroPage::remap_refs(map);
    map.remap(myGroup);
    map.remap(planetRect);
    map.remap(planetPosRect);
    map.remap(firstSpaceShipImg);
    map.remap(secondSpaceShipImg);
    map.remap(thirdSpaceShipImg);
    map.remap(thirdSpaceShipRect);
    map.remap(tutorialManager);
}

void Page6Animation::start() {
    const eng::View& view = world().view();
    // The cast comes before the division, as whole numbers would turn 1.78 into 1.
    const float ratio = static_cast<float>(view.screen_height) / view.screen_width;
    if (planetRect) {
        planetRect->set_local_scale(Page6PlanetScale(ratio));
        if (planetPosRect)
            planetRect->set_world_position(planetPosRect->world_position());
    }
}

void Page6Animation::StartState() {
    exited = false;
    if (eng::CanvasGroup* g = myGroup.get()) {
        // Running tweens are stopped before the values are set, or they would go on to overwrite
        // them.
        eng::kill_tweens(*g);
        g->alpha = 1;
    }
    for (const auto& img : {firstSpaceShipImg, secondSpaceShipImg, thirdSpaceShipImg}) {
        if (eng::Image* i = img.get()) {
            eng::kill_tweens(*i);
            i->color = {1, 1, 1, 0};
        }
    }
}

eng::Routine Page6Animation::PlayStep(int step) {
    return step == 1 ? PlayAnimation1() : step == 2 ? PlayAnimation2() : PlayAnimation3();
}

// Half a second in, half a second held, half a second out. The extra 0.01 lets the last fade
// finish before the caller moves on.
eng::Routine Page6Animation::Blink(const eng::Ref<eng::Image>& ship) {
    if (ship)
        eng::tween_fade(*ship, 1, 0.5f);
    co_await eng::WaitSeconds{1};
    if (ship)
        eng::tween_fade(*ship, 0, 0.5f);
    co_await eng::WaitSeconds{0.51f};
}

namespace {

// Hides a ship whose blink may have been cut short by a jump to a later step.
void SettleShip(const eng::Ref<eng::Image>& ship) {
    if (eng::Image* i = ship.get()) {
        eng::kill_tweens(*i);
        i->color = {1, 1, 1, 0};
    }
}

}  // namespace

eng::Routine Page6Animation::PlayAnimation1() {
    curAnimationNum = 1;
    co_await eng::WaitRoutine{start_routine(Blink(firstSpaceShipImg))};
    // The next step is started and not awaited, and myAnimationRoutine then refers to the step
    // that is running.
    myAnimationRoutine = start_routine(PlayAnimation2());
}

eng::Routine Page6Animation::PlayAnimation2() {
    curAnimationNum = 2;
    SettleShip(firstSpaceShipImg);
    co_await eng::WaitRoutine{start_routine(Blink(secondSpaceShipImg))};
    myAnimationRoutine = start_routine(PlayAnimation3());
}

eng::Routine Page6Animation::PlayAnimation3() {
    curAnimationNum = 3;
    SettleShip(secondSpaceShipImg);
    if (thirdSpaceShipImg)
        eng::tween_fade(*thirdSpaceShipImg, 1, 0.2f);
    // The flight takes one second and the wait below two, so the ship rests for a second before
    // the page fades.
    if (thirdSpaceShipRect)
        eng::tween_anchor_pos(*thirdSpaceShipRect, {80, 200}, 1).set_ease(eng::Ease::Linear);
    co_await eng::WaitSeconds{2};
    FadeOut();
}

// Without a group there is nothing to fade, so the page exits at once. Otherwise the exit waits
// for the two-second fade to complete.
void Page6Animation::FadeOut() {
    eng::CanvasGroup* g = myGroup.get();
    if (g == nullptr) {
        ExitIntro();
        return;
    }
    eng::kill_tweens(*g);
    const eng::Ref<Page6Animation> self(this);
    eng::tween_fade(*g, 0, 2).on_complete([self] {
        if (Page6Animation* p = self.get())
            p->ExitIntro();
    });
}

eng::Routine Page6Animation::Closing() {
    curAnimationNum = ClosingStep();
    co_await eng::next_frame();
    FadeOut();
}

void Page6Animation::Finish() {
    FadeOut();
}

// Drops a fade in progress and leaves without waiting for it.
void Page6Animation::FinishNow() {
    if (eng::CanvasGroup* g = myGroup.get()) {
        eng::kill_tweens(*g);
    }
    ExitIntro();
}

// Both a completed fade and FinishNow lead here, so a second call returns before it can restart
// the music or the tutorial.
void Page6Animation::ExitIntro() {
    if (exited) {
        return;
    }
    exited = true;
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->playBGM(sound->bgm_Main);
    }
    // The tutorial object is built inactive, so it is switched on before its first step starts.
    if (StoredValue(world().prefs(), PrefKey::FirstStart) == 1) {
        if (TutorialManager* tutorial = tutorialManager.get()) {
            tutorial->object().set_active(true);
            tutorial->Tutorial1Start();
        }
    }
    object().set_active(false);
}
