/*
 * Answers "dump main" by reading the live main screen into one JSON object. DumpMain takes its
 * fields from MainManager, DataBase and the planet carousel, adds DumpMainStory's result, and
 * passes the stage list panel to DumpList for the current chapter. The order inside it matters:
 * the reward, story and list parts are written first and then read back from the JSON to decide
 * whether the main buttons can be reached. Nothing is cached between dumps, so each one looks its
 * objects up afresh.
 */
#include "game/driver/MainDriver.h"

#include <stdexcept>

#include "engine/Driver.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/driver/StoryDriver.h"
#include "game/main/GetNewObjPanel.h"
#include "game/main/HorizontalScrollSnap.h"
#include "game/main/MainManager.h"
#include "game/main/PlanetScaleSetting.h"
#include "game/main/StageBtn.h"
#include "game/main/StageSelectManager.h"
#include "game/main/StageSelectScrollView.h"

namespace tessera {

namespace {

using Json = eng::Driver::Json;

// The same string serves as object name and as JSON key, so renaming an object in the scene means
// changing the name passed here too.
Json NamedButtons(const eng::Driver& driver, const eng::World& world,
                  std::initializer_list<const char*> names) {
    // Starts as an object so that an empty list of names gives {} and not null.
    Json out = Json::object();
    for (const char* n : names) {
        out[n] = driver.shown_rect(world.find_object(n));
    }
    return out;
}

// Fills the fields that don't depend on a chapter first, then adds the stage buttons of whichever
// of the chapter's two views is active. A view that is null or inactive leaves its array empty.
Json DumpList(const eng::Driver& driver, const eng::World& world, StageSelectManager& list,
              int chapter) {
    // "open" needs both halves: the list must say it is open and its object must be active along
    // with its parents.
    Json out{{"open", list.object().active_in_hierarchy() && list.IsOpen()},
             {"view", list.onBigMapStageView == 1 ? "bigMap" : "normal"},
             {"page", nullptr},
             {"pages", nullptr},
             {"stageButtons", Json::array()},
             {"bigMapButtons", Json::array()}};
    out["buttons"] =
        NamedButtons(driver, world, {"CloseListButton", "NormalModeButton", "BigMapModeButton"});
    // The new player's pointers at the big-map mode button and at the first big map.
    out["bigMapTutorialObj"] = driver.shown_rect(list.bigMapTutorialObj.get());
    out["bigMapStageTutorialObj"] = driver.shown_rect(list.bigMapStageTutorialObj.get());
    // The chapter is used as an index below, so with four views -1 and 4 both return here, with
    // page and pages null and both button arrays empty.
    if (chapter < 0 || chapter >= static_cast<int>(list.normalStageSelectView.size())) {
        return out;
    }
    if (eng::Object* view = list.normalStageSelectView[chapter].get();
        view != nullptr && view->active_in_hierarchy()) {
        // Page, pages and the two arrows are known to the scroll component alone; without it the
        // first two stay null and the arrows get no key.
        if (auto* port = view->find("Scroll")) {
            if (auto* snap = port->get_component<StageSelectScrollView>()) {
                out["page"] = snap->CurrentPage();
                out["pages"] = snap->_screens;
                out["buttons"]["PrevButton"] = driver.shown_rect(snap->PrevButton.get());
                out["buttons"]["NextButton"] = driver.shown_rect(snap->NextButton.get());
            }
        }
        std::vector<StageBtn*> buttons;
        view->get_components_in_children(buttons);
        for (StageBtn* b : buttons) {
            // A button can be inactive inside an active view; such buttons are left out, so the
            // array may be shorter than the chapter's stage count.
            if (!b->object().active_in_hierarchy()) {
                continue;
            }
            // "cleared" comes from the state the button was set up with, not from the saved
            // progress.
            out["stageButtons"].push_back(
                {{"key", b->stageNum},
                 {"cleared", b->stageSetting == StageBtn::STAGESETTING::Clear},
                 {"name", b->imageName ? b->imageName->text : ""},
                 {"rect", driver.shown_rect(&b->object())},
                 // Where the cleared picture and its name plate lie, null while not shown.
                 {"pictureRect", driver.shown_rect(b->clrImg ? &b->clrImg->object() : nullptr)},
                 {"namePlateRect", driver.shown_rect(b->nameBoard.get())}});
        }
    }
    if (eng::Object* view = list.bigMapStageSelectView[chapter].get();
        view != nullptr && view->active_in_hierarchy()) {
        if (eng::Object* grid = view->find("Buttons")) {
            for (const auto& child : grid->children()) {
                // The key is what follows the first underscore: "A_b_c" gives "b_c". Without an
                // underscore find returns npos, npos + 1 wraps to 0, and the whole name is kept.
                out["bigMapButtons"].push_back(
                    {{"key", child->name().substr(child->name().find('_') + 1)},
                     {"rect", driver.shown_rect(child.get())}});
            }
        }
    }
    return out;
}

Json DumpMain(const eng::Driver& driver, eng::World& world) {
    MainManager* m = world.find_first<MainManager>();
    const DataBase* db = DataBase::GetInstance();
    if (m == nullptr || db == nullptr) {
        throw std::runtime_error("the main screen is not loaded");
    }
    const int chapter = db->curChapter;
    Json planets = Json::array();
    for (const auto& p : m->planetObjSetting) {
        // A null planet still takes a place, so a position here equals the index in
        // planetObjSetting.
        planets.push_back(
            p ? Json{{"shownGroups", p->ShownGroups()}, {"scale", p->object().local_scale().x}}
              : Json(nullptr));
    }
    // The exit notice is judged by its height, not by its active flag: at y = -400 it counts as
    // hidden, at -399 as shown.
    Json out{
        {"curChapter", chapter},
        {"title", nullptr},
        {"normalClearNum", m->normalClearNumCheckText ? m->normalClearNumCheckText->text : ""},
        {"bigMapClearNum", m->bigMapClearNumCheckText ? m->bigMapClearNumCheckText->text : ""},
        {"planets", planets},
        {"exitReady", m->exitReady},
        {"exitNoticeShown", m->finishObj && m->finishObj->anchored_position().y > -400},
        {"rewardShown", m->getNewObjEventPanel && m->getNewObjEventPanel->active_in_hierarchy()},
        {"rewardStep", nullptr},
        {"pupUpDelegate", db->pupUpDelegate ? Json(db->pupUpDelegate.name) : Json(nullptr)},
        {"list", nullptr},
    };
    if (const HorizontalScrollSnap* carousel = world.find_first<HorizontalScrollSnap>()) {
        out["page"] = carousel->CurrentPage();
        if (carousel->planetNameImg)
            out["title"] = carousel->planetNameImg->text;
    }
    // The reward details are reported just while the panel is up; otherwise rewardStep stays null,
    // and rewardChapter and rewardGroup are absent.
    if (m->getNewObjPanel && out["rewardShown"].get<bool>()) {
        out["rewardStep"] = m->getNewObjPanel->step;
        out["rewardChapter"] = m->getNewObjPanel->curChapter;
        out["rewardGroup"] = m->getNewObjPanel->newObjNum;
    }
    Json buttons = NamedButtons(driver, world,
                                {"PlayButton", "IntroButton", "AchievementButton", "ShelfButton"});
    out["story"] = DumpMainStory(driver, world);
    // The reward, the story's last page and the rating prompt each lie over the whole screen.
    const Json& story = out["story"];
    // DumpMainStory leaves out a section whose component isn't found, so the key is tested first
    // and an absent section counts as not shown.
    const auto shownIn = [&story](const char* key) {
        return story.contains(key) && story[key].value("shown", false);
    };
    const bool covered =
        out["rewardShown"].get<bool>() || shownIn("introPanel") || shownIn("ratePopup");
    if (const HorizontalScrollSnap* carousel = world.find_first<HorizontalScrollSnap>()) {
        buttons["PrevButton"] = driver.shown_rect(carousel->PrevButton.get());
        buttons["NextButton"] = driver.shown_rect(carousel->NextButton.get());
        // The keys carry the carousel index: Planet0, Planet1 and so on. The rect is that of the
        // picture inside the page, not of the page itself.
        for (std::size_t c = 0; c < carousel->planetObjRect.size(); ++c) {
            const eng::Object* page = carousel->planetObjRect[c].get();
            buttons["Planet" + std::to_string(c)] =
                driver.shown_rect(page != nullptr ? page->find("Holder/PlanetImg") : nullptr);
        }
    }
    if (m->stageSelectPanel) {
        if (auto* list = m->stageSelectPanel->get_component<StageSelectManager>()) {
            out["list"] = DumpList(driver, world, *list, chapter);
        }
    }
    // So does the stage list while it is up: its backdrop takes every touch around it.
    const bool listUp = out.contains("list") && out["list"].value("open", false);
    // Covered buttons are dropped together, leaving {} under "buttons". The list's own buttons
    // remain under "list".
    if (covered || listUp) {
        buttons = Json::object();
    }
    out["buttons"] = buttons;
    return out;
}

}  // namespace

void InstallMainDriver(eng::Driver& driver, eng::World& world) {
    // Both references are kept by the topic, so driver and world must outlive its registration.
    // Arguments after the topic's name are ignored.
    driver.add_dump_topic("main", [&driver, &world](const std::vector<std::string>&) {
        return DumpMain(driver, world);
    });
}

}  // namespace tessera
