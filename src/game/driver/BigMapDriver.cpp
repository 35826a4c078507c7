/*
 * Lets the headless driver work the big-map screens and read their state back as JSON. Both the
 * command and the dump topic find the screens afresh through Screens, so they fail with a clear
 * error until a scene holding them is loaded. The command shows the list, waits for it to settle
 * and only then looks for a button or opens the replay popup. The dump joins one section each for
 * the list, the board, the clear event and the replay popup, where a missing board, panel or popup
 * becomes null.
 */
#include "game/driver/BigMapDriver.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Driver.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/main/bigmap/BigMapClearEvent.h"
#include "game/main/bigmap/BigMapClearEventPanel.h"
#include "game/main/bigmap/BigMapStageBtn.h"
#include "game/main/bigmap/BigMapStageSetting.h"
#include "game/main/bigmap/BigMapUi.h"
#include "game/main/bigmap/ReplayBtn.h"
#include "game/main/bigmap/ReplayPopup.h"

namespace tessera {

namespace {

using Json = eng::Driver::Json;

// The whole text has to be the number: "2" gives 2, while "2x", an empty text and "4" all throw.
// Comparing the end pointer is what refuses trailing characters, which from_chars alone would
// accept.
int Chapter(const std::string& s) {
    int v = -1;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 0 || v > 3) {
        throw std::invalid_argument("chapter must be 0 to 3: " + s);
    }
    return v;
}

BigMapScreens& Screens(eng::World& world) {
    BigMapScreens* s = world.find_first<BigMapScreens>();
    if (s == nullptr) {
        throw std::runtime_error("no big-map screens: load Main first");
    }
    return *s;
}

bool Shown(const eng::Object* o) {
    return o != nullptr && o->active_in_hierarchy();
}

// The big-map buttons shown now, wherever they sit (the stage list or the chapter's panel).
std::vector<BigMapStageBtn*> ShownButtons(BigMapScreens& s) {
    std::vector<BigMapStageBtn*> all, shown;
    if (s.view) {
        s.view->get_components_in_children(all);
    }
    for (BigMapStageBtn* b : all) {
        // The check covers the parents too, so a button that is itself active under a hidden panel
        // is left out.
        if (b->object().active_in_hierarchy()) {
            shown.push_back(b);
        }
    }
    return shown;
}

Json DumpView(const eng::Driver& driver, BigMapScreens& s) {
    Json buttons = Json::array();
    for (const BigMapStageBtn* b : ShownButtons(s)) {
        buttons.push_back({{"key", b->mapKey},
                           {"text", b->imageName ? b->imageName->text : ""},
                           {"complete", b->object().world().prefs().has(b->mapKey)},
                           {"rect", driver.shown_rect(&b->object())}});
    }
    const DataBase* db = DataBase::GetInstance();
    // The view counts as shown when at least one of its buttons is, so an open but empty list
    // reads as not shown.
    return {{"shown", !buttons.empty()},
            {"chapter", db != nullptr ? db->curChapter : 0},
            {"buttons", buttons},
            {"replayButton", driver.shown_rect(s.viewReplayBtn.get())},
            {"closeButton", driver.shown_rect(s.viewCloseBtn.get())}};
}

Json DumpBoard(const eng::Driver& driver, BigMapScreens& s) {
    const BigMapStageSetting* board = s.board.get();
    if (board == nullptr) {
        return nullptr;
    }
    Json zones = Json::array();
    for (std::size_t b = 0; b < board->bigMapBtnSet.size(); ++b) {
        const eng::Object* o = board->bigMapBtnSet[b].get();
        if (!Shown(o)) {
            continue;
        }
        // Zones are reported from 1, one above what ZoneOfEntry gives, and completeDivision is
        // searched with that same number. "entry" stays the index into bigMapBtnSet, from 0.
        const int zone = BigMapStageSetting::ZoneOfEntry(static_cast<int>(b)) + 1;
        const auto* img = o->get_component<eng::Image>();
        const auto* button = o->get_component<eng::Button>();
        // The state is told from the sprite the button wears, by comparing it with the board's own
        // sprites. Any other sprite, or a button without an image, falls through to "cleared", so
        // a new button picture needs its own case here.
        const char* state = "cleared";
        if (img != nullptr && img->sprite == board->disableBtnImg) {
            state = "done";
        } else if (img != nullptr && (img->sprite == board->nonClearBtnImg ||
                                      img->sprite == board->nonClearBtnTouchImg)) {
            state = "play";
        }
        const auto& d = board->mapData.completeDivision;
        zones.push_back({{"zone", zone},
                         {"entry", b},
                         {"state", state},
                         {"preCompleted", d && std::find(d->begin(), d->end(), zone) != d->end()},
                         {"interactable", button != nullptr && button->interactable},
                         {"rect", driver.shown_rect(o)}});
    }
    // A board that is still growing is shown but not yet open: at scale 0.6 "shown" is true and
    // "open" false. The limit sits just under 1 so that float rounding at the end of the growth
    // does not matter.
    const bool open = Shown(&board->object()) && board->object().local_scale().x > 0.999f;
    return {{"shown", Shown(&board->object())},
            {"open", open},
            {"key", board->key},
            {"layout", Shown(board->Bigmap2x2Obj.get()) ? "2x2" : "5x5"},
            {"mapName", board->mapName ? board->mapName->text : ""},
            {"cleared", board->curStageClearNumText ? board->curStageClearNumText->text : ""},
            {"total", board->maxStageNumText ? board->maxStageNumText->text : ""},
            {"complete", Shown(board->completeImg.get())},
            {"tutorialClick", Shown(board->tutorialClickObj.get())},
            {"zones", zones},
            {"closeButton", driver.shown_rect(s.closeBtn.get())}};
}

Json DumpPanel(const BigMapClearEventPanel* panel) {
    if (panel == nullptr) {
        return nullptr;
    }
    const BigMapClearEvent* shown = nullptr;
    for (const auto& e : panel->bigMapClearEventSet) {
        // The loop does not stop at a match, so if several events are active and past "idle", the
        // last in the set is reported.
        if (e && e->object().active_in_hierarchy() && e->Phase() != "idle") {
            shown = e.get();
        }
    }
    // Stays null when no event is running or the running one has no animation material, so a
    // reader can tell "no glow" from a glow of 0.
    Json glow = nullptr;
    std::string story;
    if (shown != nullptr) {
        if (shown->bigMapAnimationMat) {
            glow = {{"_Intensity", shown->bigMapAnimationMat->get_float("_Intensity", 1)},
                    {"_EffectAmount", shown->bigMapAnimationMat->get_float("_EffectAmount")}};
        }
        if (shown->chapterDiscText) {
            story = shown->chapterDiscText->text;
        }
    }
    const bool full = panel->object().local_scale().x > 0.999f;
    return {{"shown", Shown(&panel->object())},
            {"form", full ? "full" : "small"},
            {"map", shown != nullptr ? Json(shown->mapKey) : Json(nullptr)},
            {"phase", shown != nullptr ? shown->Phase() : "idle"},
            {"clearEventEnd", panel->clearEventEnd},
            {"isReplayPanel", panel->isReplayPanel},
            {"notCompleted", Shown(panel->notCompletedObj.get())},
            {"glow", glow},
            {"story", story}};
}

Json DumpReplay(const eng::Driver& driver, BigMapScreens& s) {
    const ReplayPopup* popup = s.replay.get();
    if (popup == nullptr) {
        return nullptr;
    }
    Json buttons = Json::array();
    for (const auto& b : popup->replayBtnSet) {
        if (b) {
            buttons.push_back({{"number", b->btnNum},
                               {"key", b->curChapterMapKey},
                               {"complete", b->isMapClear},
                               {"rect", driver.shown_rect(&b->object())}});
        }
    }
    const eng::Object* replayBtn = popup->replayBtn ? &popup->replayBtn->object() : nullptr;
    return {
        {"shown", Shown(&popup->object())},
        {"selected", popup->curSelectedBtn + 1},
        {"curSelectedStage",
         popup->curSelectedStage ? Json(*popup->curSelectedStage) : Json(nullptr)},
        {"autoPlayOn", popup->autoPlayOn},
        {"numberText", popup->curSelectedNumText ? popup->curSelectedNumText->text : ""},
        {"storyLine", popup->ReplayDiscText ? popup->ReplayDiscText->text : ""},
        {"preview", driver.shown_rect(popup->touchArea.get())},
        {"replayButton",
         {{"rect", driver.shown_rect(replayBtn)},
          {"interactable", popup->replayBtn && popup->replayBtn->interactable}}},
        {"autoPlayButton", driver.shown_rect(s.autoPlayBtn.get())},
        {"closeButton", driver.shown_rect(s.replayCloseBtn.get())},
        {"stripX", popup->BtnSetScrollView ? popup->BtnSetScrollView->anchored_position().x : 0.f},
        {"buttons", buttons},
        {"panel", DumpPanel(popup->bigMapClearEventPanel.get())}};
}

}  // namespace

void InstallBigMapDriver(eng::Driver& driver, eng::World& world) {
    // The command and the topic below keep references to the world and the driver, so both must
    // outlive the registration.
    driver.add_command("bigmap", [&world, &driver](const std::vector<std::string>& a, Json&) {
        const std::string usage = "usage: bigmap view CHAPTER | open KEY | replay [CHAPTER]";
        if (a.empty()) {
            throw std::invalid_argument(usage);
        }
        BigMapScreens& s = Screens(world);
        DataBase* db = DataBase::GetInstance();
        // The list slides in over 0.3 s: its buttons are where a finger finds them after.
        const float slideIn = 0.5f;
        if (a[0] == "view" && a.size() == 2) {
            s.ShowView(Chapter(a[1]));
            driver.wait(slideIn);
        } else if (a[0] == "open" && a.size() == 2) {
            // The key is checked against the map table before any screen changes, so an unknown
            // key or an ordinary map leaves the view as it was.
            const MapData* map = db != nullptr ? db->mapData.find(a[1]) : nullptr;
            if (map == nullptr || !map->bigMap) {
                throw std::invalid_argument("not a big map: " + a[1]);
            }
            // The chapter is the hundreds digit above 10000: key 10203 gives 203 / 100 = 2, the
            // rest being cut off by the integer division.
            s.ShowView((std::atoi(a[1].c_str()) - 10000) / 100);
            driver.wait(slideIn);
            BigMapStageBtn* button = nullptr;
            // The search has to follow ShowView and the wait, because ShownButtons returns active
            // buttons only and the key's button belongs to the chapter just shown.
            for (BigMapStageBtn* b : ShownButtons(s)) {
                if (b->mapKey == a[1]) {
                    button = b;
                }
            }
            if (button == nullptr) {
                throw std::runtime_error("no button for " + a[1]);
            }
            // Calls the button's own handler directly; no touch is sent to its place on the
            // screen.
            button->OnClick();
        } else if (a[0] == "replay" && a.size() <= 2) {
            // Without a chapter the data controller's current one is used, or 0 when there is no
            // data controller.
            s.ShowView(a.size() == 2 ? Chapter(a[1]) : (db != nullptr ? db->curChapter : 0));
            driver.wait(slideIn);
            s.ShowReplay();
        } else {
            throw std::invalid_argument(usage);
        }
        // One more frame runs after every accepted form, so that a dump asked for next sees the
        // screens after an update.
        driver.frames(1);
    });
    driver.add_dump_topic("bigmap", [&world, &driver](const std::vector<std::string>&) {
        BigMapScreens& s = Screens(world);
        const DataBase* db = DataBase::GetInstance();
        return Json{{"view", DumpView(driver, s)},
                    {"board", DumpBoard(driver, s)},
                    {"event", DumpPanel(s.eventPanel.get())},
                    {"replay", DumpReplay(driver, s)},
                    {"backKey", db != nullptr ? db->pupUpDelegate.name : ""}};
    });
}

}  // namespace tessera
