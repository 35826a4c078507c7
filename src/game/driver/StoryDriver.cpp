// The headless driver's view of the story and the settings screens ("intro", "story" and the
// game dump's settings), each button with its screen rect; and "rate".
#include "game/driver/StoryDriver.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/World.h"
#include "game/intro/IntroManager.h"
#include "game/intro/IntroPage.h"
#include "game/main/MainOptionBtnSet.h"
#include "game/main/Page6Animation.h"
#include "game/main/RatePopUP.h"
#include "game/main/TutorialManager.h"
#include "game/play/GamePopups.h"
#include "game/play/NewPlayerHints.h"
#include "game/play/OptionManager.h"
#include "game/play/PausePopup.h"

namespace tessera {

namespace {

using Json = eng::Driver::Json;

// Null counts as not shown, so callers can pass a handle's pointer unchecked. An object under an
// inactive parent isn't shown either.
bool Shown(const eng::Object* o) {
    return o != nullptr && o->active_in_hierarchy();
}

// Names the look by comparing the image's current sprite with the option's sprites, which tells
// what the player sees rather than what the setting holds. The empty string means no image, no
// sprite, or a sprite that is none of these.
const char* Look(const eng::Image* img, const eng::SpritePtr& on, const eng::SpritePtr& off,
                 const eng::SpritePtr& disabled = nullptr) {
    if (img == nullptr || !img->sprite) {
        return "";
    }
    // The sprite is known to be set here, so the default null "disabled" can't match; music and
    // sound, which pass no third sprite, yield "on", "off" or "".
    return img->sprite == on         ? "on"
           : img->sprite == off      ? "off"
           : img->sprite == disabled ? "disabled"
                                     : "";
}

template <class T>
T* FindIn(eng::World& world) {
    return world.find_first<T>();
}

}  // namespace

// "options" is absent when there is no option manager, but "pause" and "newPlayerHint" are written
// in either case.
Json DumpGameSettings(const eng::Driver& driver, eng::World& world) {
    Json out;
    const GamePopups* popups = GamePopups::GetInstance();
    const OptionManager* o = popups != nullptr ? popups->optionManager.get() : nullptr;
    if (o != nullptr) {
        // Each button has its look beside its rect, so a script can press one and check the change
        // in the next dump. Easy mode is the one with a third look, "disabled".
        out["options"] = {
            {"isOptionOn", o->isOptionOn},
            {"toggle",
             driver.shown_and_rect(o->optionOnOffImage ? &o->optionOnOffImage->object() : nullptr)},
            {"music", driver.shown_and_rect(o->bgmBtnRect.get())},
            {"musicLook", Look(o->bgmOptionImage.get(), o->bgmOnSprite, o->bgmOffSprite)},
            {"sound", driver.shown_and_rect(o->soundBtnRect.get())},
            {"soundLook", Look(o->soundOptionImage.get(), o->soundOnSprite, o->soundOffSprite)},
            {"easyMode", driver.shown_and_rect(o->easyModeBtnRect.get())},
            {"easyModeLook", Look(o->easyModeOptionImage.get(), o->easyModeOnSprite,
                                  o->easyModeOffSprite, o->easyModeDisableSprite)},
            {"easyModePointer", Shown(o->EasyModeTutorialObj.get())},
            {"tipPanel", Shown(o->tipPanel.get())},
        };
    }
    const eng::Object* pause = popups != nullptr ? popups->pausePopupObj.get() : nullptr;
    Json buttons = Json::object();
    // Without a popup the buttons stay {}. With one, the three are searched for at any depth
    // beneath it, even while the popup is closed.
    if (pause != nullptr) {
        for (const char* name : {"PauseResumeButton", "PauseListButton", "PauseHomeButton"}) {
            buttons[name] = driver.shown_and_rect(pause->find_descendant(name));
        }
    }
    out["pause"] = {{"shown", Shown(pause)}, {"buttons", buttons}};
    const NewPlayerHints* hints = world.find_component<NewPlayerHints>("NewPlayerHints");
    out["newPlayerHint"] = hints != nullptr ? hints->Showing() : "";
    return out;
}

// Each section is added only if its component is found on the object of that name, and with none
// found the result is null. DumpMain reads "shown" from introPanel and ratePopup to decide whether
// the main buttons are covered, so those keys must stay in step with it.
Json DumpMainStory(const eng::Driver& driver, eng::World& world) {
    Json out;
    if (const Page6Animation* page = world.find_component<Page6Animation>("IntroPanel")) {
        out["introPanel"] = {{"shown", Shown(&page->object())}, {"step", page->curAnimationNum}};
    }
    if (const TutorialManager* t = world.find_component<TutorialManager>("TutorialManager")) {
        Json cutOuts = Json::array();
        // One entry for each step, in order, so the index is the same as in tutorialObjSet.
        for (const auto& step : t->tutorialObjSet) {
            cutOuts.push_back(driver.rect_or_null(step.get()));
        }
        out["tutorial"] = {
            {"active", Shown(&t->object())}, {"step", t->ShownStep()}, {"overlays", cutOuts}};
    }
    if (const MainOptionBtnSet* row = world.find_component<MainOptionBtnSet>("MainOptionBtnSet")) {
        out["optionButtons"] = {{"replay", driver.shown_and_rect(row->replayBtn.get())},
                                {"music", driver.shown_and_rect(row->bgmSoundOnOffBtn.get())},
                                {"effects", driver.shown_and_rect(row->eftSoundOnOffBtn.get())},
                                {"achievements", driver.shown_and_rect(row->achivementBtn.get())}};
    }
    if (const RatePopUP* rate = world.find_component<RatePopUP>("RatePopup")) {
        out["ratePopup"] = {{"shown", Shown(&rate->object())},
                            {"rate", driver.shown_and_rect(rate->rateBtn.get())},
                            {"nextTime", driver.shown_and_rect(rate->nextTimeBtn.get())}};
    }
    return out;
}

// Throws outside the intro scene, since there is no page to report there.
Json DumpIntro(eng::World& world) {
    const IntroManager* manager = FindIn<IntroManager>(world);
    if (manager == nullptr) {
        throw std::runtime_error("the intro scene is not loaded");
    }
    int step = 0;
    const int page = manager->curPage;
    // With six pages, curPage -1 or 6 fails this test, as does a null page; the step then stays 0
    // and no index is out of range.
    if (page >= 0 && page < static_cast<int>(manager->introPageObj.size()) &&
        manager->introPageObj[page]) {
        // The cast also accepts classes derived from IntroPage. The loop doesn't stop at a match,
        // so with two such components the later one gives the step.
        for (const auto& c : manager->introPageObj[page]->components()) {
            if (const auto* p = dynamic_cast<const IntroPage*>(c.get()))
                step = p->curAnimationNum;
        }
    }
    // The page is reported counting from 1: curPage 0 gives 1, and -1 gives 0. The step is passed
    // on as it is.
    return Json{{"page", page + 1}, {"step", step}, {"pages", manager->introPageObj.size()}};
}

// The topics and the command find their objects when they run, so they can be installed before the
// intro or the main screen is loaded. The world, and the driver for "story", must outlive them.
void InstallStoryDriver(eng::Driver& driver, eng::World& world) {
    driver.add_dump_topic("intro",
                          [&world](const std::vector<std::string>&) { return DumpIntro(world); });
    driver.add_dump_topic("story", [&driver, &world](const std::vector<std::string>&) {
        return DumpMainStory(driver, world);
    });
    driver.add_command("rate", [&world](const std::vector<std::string>& a, Json& out) {
        if (!a.empty())
            throw std::invalid_argument("usage: rate");
        RatePopUP* rate = world.find_component<RatePopUP>("RatePopup");
        if (rate == nullptr)
            throw std::runtime_error("the main screen is not loaded");
        // The reply is what ShowRatePopupOnce returns, not a fresh look at the popup; "dump story"
        // gives its actual state.
        out["shown"] = ShowRatePopupOnce(world, rate->object());
    });
}

}  // namespace tessera
