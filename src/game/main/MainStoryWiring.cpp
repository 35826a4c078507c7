/*
 * Connects the built story parts to the main screen's managers. The parts are made in order of
 * need: the tutorial comes before the stage list's callback and the intro panel, which both refer
 * to it. Callbacks look up their targets when they run, through references that may have become
 * empty. Places or panels the screen lacks are skipped or replaced by defaults.
 */
#include "game/main/MainStoryWiring.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/main/GetNewObjPanel.h"
#include "game/main/MainManager.h"
#include "game/main/MainStoryUi.h"
#include "game/main/Page6Animation.h"
#include "game/main/StageSelectManager.h"
#include "game/main/TutorialManager.h"

namespace tessera {

namespace {

// A stage button of the list is this large; the cut-out leaves a little room around it.
constexpr eng::Vec2 kStageButtonHole{316, 262};

}  // namespace

void WireMainStory(eng::World& world, eng::Object& canvas, MainManager& manager,
                   const MainStoryPlaces& places) {
    const DataBase* db = DataBase::GetInstance();
    // No database, or a chapter outside 0 to 3, counts as chapter 0, which keeps the table lookups
    // and art folder names of the builders in range.
    const int chapter =
        db != nullptr && db->curChapter >= 0 && db->curChapter < 4 ? db->curChapter : 0;
    const eng::Ref<MainManager> m(&manager);
    if (places.optionRow != nullptr) {
        BuildMainOptionRow(
            world, *places.optionRow, chapter,
            [m] {
                // The panel and its list are looked up at the click, so a panel assigned or
                // replaced after the wiring still works, and a missing one makes the button do
                // nothing.
                MainManager* mm = m.get();
                eng::Object* panel = mm != nullptr ? mm->stageSelectPanel.get() : nullptr;
                if (StageSelectManager* list =
                        panel != nullptr ? panel->get_component<StageSelectManager>() : nullptr) {
                    list->BtnClickSoundPlay();
                    list->ReplayPopupOnBtn();
                }
            },
            [m] {
                if (MainManager* mm = m.get())
                    mm->AchievementPanelOn();
            },
            places.achievementButton);
    }
    eng::Object& rate = BuildRatePopup(world, canvas, chapter, StorePageSetting(world));
    if (GetNewObjPanel* reward = manager.getNewObjPanel.get()) {
        reward->ratePopupObj = &rate;
    }
    // Without a way in, step 1 points at the middle of the canvas with a 400 by 200 area. The 40
    // added below leaves 20 free on each side, so that hole is 440 by 240.
    const eng::Vec2 wayIn = places.wayIn ? places.wayIn->anchored_position() : eng::Vec2{};
    const eng::Vec2 waySize = places.wayIn ? places.wayIn->size() : eng::Vec2{400, 200};
    TutorialManager& tutorial =
        BuildTutorial(world, canvas, wayIn, {waySize.x + 40, waySize.y + 40}, kStageButtonHole);
    manager.tutorialManagerObj = &tutorial.object();
    StageSelectManager* list = manager.stageSelectPanel
                                   ? manager.stageSelectPanel->get_component<StageSelectManager>()
                                   : nullptr;
    if (list != nullptr) {
        list->tutorialManager = &tutorial.object();
        const eng::Ref<TutorialManager> t(&tutorial);
        eng::World* w = &world;
        // Step 2 points at the first picture of the chapter in front.
        list->Tutorial2Start = [t, w] {
            // The database is read again here because the player may have changed chapter since
            // the wiring; the `chapter` above would then be stale.
            TutorialManager* tm = t.get();
            const DataBase* d = DataBase::GetInstance();
            if (tm == nullptr || d == nullptr) {
                return;
            }
            const auto& keys =
                d->mapKeySet[d->curChapter >= 0 && d->curChapter < 4 ? d->curChapter : 0]
                    .normalMapKeySet;
            // The first key names the button, so a key "x" looks for "StageBtn_x". A chapter
            // without normal stages keeps the earlier target.
            if (!keys.empty()) {
                tm->tutorial2StartPos = w->find_object("StageBtn_" + keys.front());
            }
            tm->Tutorial2Start();
        };
    }
    // Chapter 0 looks for "Planet0". If it or its picture is absent, null goes on and
    // BuildIntroPanel uses its own size and art.
    eng::Object* planet = canvas.find_descendant("Planet" + std::to_string(chapter));
    eng::Object* planetImg = planet != nullptr ? planet->find("Holder/PlanetImg") : nullptr;
    manager.introPanel = &BuildIntroPanel(world, canvas, planetImg, &tutorial, chapter).object();
}

}  // namespace tessera
