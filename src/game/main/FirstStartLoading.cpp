/*
 * Runs the first start as a chain of routines: the start check, then polling for the cloud copy,
 * then the intro. The paths without a cloud load grant the coins and go straight to IntroStart;
 * the cloud path grants them and leaves the rest to the dataLoadFunc callback. The DataBase flag
 * firstStartPanelDue and the stored FirstStart value tell these steps what an earlier, directly
 * opened stage has already done. The last part builds the hidden panel with its loading letters.
 */
#include "game/main/FirstStartLoading.h"

#include <string>

#include "art/ServicesArt.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/Ui.h"
#include "game/services/GPGSMng.h"
#include "game/services/ServicesUi.h"
#include "logic/PrefKeys.h"

void FirstStartLoading::GrantStartCoins() {
    // Granted already with a stage opened directly: what was spent or earned since stays.
    if (const DataBase* db = DataBase::GetInstance(); db != nullptr && db->firstStartPanelDue) {
        return;
    }
    // Sets the amount instead of adding to it and doesn't save; introStartRoutine saves the
    // preferences later on every path.
    world().prefs().set(PrefKey::Coin, DataBase::startCoin);
}

eng::Routine FirstStartLoading::FirstStartCheck() {
    const eng::Platform& platform = world().platform();
    // Without a network there is nothing to poll for, so the loading screen and its waits are
    // skipped.
    if (platform.in_editor || !platform.network_reachable) {
        GrantStartCoins();
        IntroStart();
        co_return;
    }
    if (loadingImgSet) {
        loadingImgSet->set_active(true);
    }
    start_routine(FirstGameDataLoad());
}

eng::Routine FirstStartLoading::FirstGameDataLoad() {
    GPGSMng* gpgs = GPGSMng::GetInstance();
    if (gpgs != nullptr && gpgs->LoadFromCloud()) {
        GrantStartCoins();
        const eng::Ref<FirstStartLoading> self(this);
        // The result can come later, so the callback holds a Ref and tests it before the call
        // instead of keeping a bare pointer.
        gpgs->dataLoadFunc = [self](bool success) {
            if (FirstStartLoading* f = self.get()) {
                f->GameDataLoadEnd(success);
            }
        };
        co_return;
    }
    co_await eng::WaitSeconds{pollSeconds};
    delayTime += pollSeconds;
    // A whisker of slack: fifty steps of 0.1 add up to a little more than 5.
    constexpr float slack = 1e-4f;
    const bool signedIn = gpgs != nullptr && gpgs->CheckLogin();
    // Polling goes on by starting this routine afresh, with delayTime carrying the total. Without
    // a sign-in the check at about 5 s still polls again and the one at 5.1 s gives up; signed in,
    // it goes on to about 30 s. A lost network ends it at the next check.
    if (delayTime < totalLimit - slack && world().platform().network_reachable &&
        (delayTime <= signInLimit + slack || signedIn)) {
        start_routine(FirstGameDataLoad());
    } else {
        GrantStartCoins();
        IntroStart();
    }
}

void FirstStartLoading::GameDataLoadEnd(bool) {
    IntroStart();
}

void FirstStartLoading::IntroStart() {
    // The handle keeps a second call from starting the intro twice.
    if (!introRoutine) {
        introRoutine = start_routine(introStartRoutine());
    }
}

eng::Routine FirstStartLoading::introStartRoutine() {
    eng::Prefs& prefs = world().prefs();
    // A value that is already there is kept, so progress past the first start isn't set back to 1.
    if (!prefs.has(PrefKey::FirstStart)) {
        prefs.set(PrefKey::FirstStart, 1);
    }
    prefs.save();
    if (loadingObj) {
        loadingObj->CloseLoadingImg();
    }
    co_await eng::WaitSeconds{0.5f};
    if (DataBase* db = DataBase::GetInstance()) {
        // Cleared only now because GrantStartCoins reads it earlier in the sequence to leave the
        // coins alone.
        db->firstStartPanelDue = false;
    }
    world().scenes().load("Intro");
}

namespace tessera {

bool GrantFirstStartValues(eng::Prefs& prefs) {
    if (prefs.has(PrefKey::FirstStart)) {
        return false;
    }
    prefs.set(PrefKey::Coin, DataBase::startCoin);
    prefs.set(PrefKey::FirstStart, 1);
    prefs.save();
    return true;
}

}  // namespace tessera

namespace tessera {

FirstStartLoading& BuildFirstStartPanel(eng::World& world, eng::Object& canvas) {
    eng::Object& panel = canvas.add_child("FirstStartPanel");
    panel.stretch();
    // A new player's first sight: the panel hides the main screen from its first frame until
    // the story comes, the letters showing only when the wait is long. It holds touches back.
    const eng::Color backdrop = eng::Color::rgb8(0x2a, 0x22, 0x3d);
    auto& cover = panel.add_component<eng::Image>();
    cover.color = backdrop;
    cover.fills_screen = true;
    auto& first = panel.add_component<FirstStartLoading>();

    eng::Object& screen = ui::Panel(panel, "LoadingScreen", {0, 0}, {1080, 1920}, backdrop);
    screen.stretch(-400, -400, -400, -400);
    auto& loading = screen.add_component<LoadingObj>();
    // The order must follow the letters of the word below, as both are walked with the same index.
    eng::Ref<eng::Object>* slots[] = {&loading.img_L, &loading.img_O, &loading.img_A,
                                      &loading.img_D, &loading.img_I, &loading.img_N,
                                      &loading.img_G};
    const std::string word = "LOADING";
    constexpr float pitch = 118;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        // Subtracting 3 centres the seven letters: their x runs from -354 through 0 to 354.
        eng::Object& letter = SpriteObj(
            screen, std::string("img_") + c, {(static_cast<float>(i) - 3) * pitch, 0}, {130, 130},
            ServicesSprite(world, std::string("services/letter") + c, 160, 160,
                           [c] { return art::DrawLoadingLetter(c, 160); }));
        *slots[i] = &letter;
    }
    screen.set_active(false);
    first.loadingImgSet = &screen;
    first.loadingObj = &loading;
    panel.set_active(false);  // the main screen shows it on a fresh install
    return first;
}

}  // namespace tessera
