/*
 * Connects the chapter stage list with the big-map board and the replay popup. The list receives
 * both screens, and both receive one callback that closes the stage menu. Then the stage cards are
 * bound to the board, the replay button is built into the menu, and screens gets the handles and
 * functions to show or hide the list from outside.
 */
#include "game/main/BigMapStageList.h"

#include <string>

#include "engine/Graphic.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/main/StageSelectManager.h"
#include "game/main/bigmap/BigMapStageBtn.h"
#include "game/main/bigmap/BigMapStageSetting.h"
#include "game/main/bigmap/BigMapUi.h"
#include "game/main/bigmap/ReplayPopup.h"
#include "logic/PrefKeys.h"

namespace tessera {

void ConnectBigMapScreens(eng::World& world, BigMapScreens& screens, StageSelectManager& list) {
    BigMapStageSetting* board = screens.board.get();
    ReplayPopup* replay = screens.replay.get();
    // Both screens are needed; without either one the list is left untouched.
    if (board == nullptr || replay == nullptr) {
        return;
    }
    list.BigMapPanel = screens.boardPanel;
    list.replayPopupObj = &replay->object();
    // Holds the address of the list, so the list has to outlive the screens that call it.
    const popupOnDelegate menuOff = popupOnDelegate::Of("StageSelectManager.StageMenuOff", &list,
                                                        &StageSelectManager::StageMenuOff);
    board->stageMenuOff = menuOff;
    replay->stageMenuOff = menuOff;
    board->bigMapStageTutorialObj = list.bigMapStageTutorialObj;

    for (const auto& view : list.bigMapStageSelectView) {
        eng::Object* buttons = view ? view->find("Buttons") : nullptr;
        if (buttons == nullptr) {
            continue;
        }
        for (const auto& card : buttons->children()) {
            const std::string& name = card->name();
            const std::string prefix = "BigMapBtn_";
            // True only when the name starts with the prefix: "BigMapBtn_7" passes "7" on, and
            // other children are skipped.
            if (name.rfind(prefix, 0) == 0) {
                AttachBigMapStageBtn(world, *card, name.substr(prefix.size()), *board);
            }
        }
    }
    // The lambdas below outlive this call, so they copy this pointer.
    StageSelectManager* l = &list;
    if (eng::Object* menu = list.stageMenuRect.get()) {
        eng::Object& button = BuildReplayPopupOnBtn(*menu, {-300, 578}, [l] {
            l->BtnClickSoundPlay();
            l->ReplayPopupOnBtn();
        });
        button.set_active(false);
        list.replayBtnObj = &button;
        screens.viewReplayBtn = &button;
        screens.viewCloseBtn = menu->find("CloseListButton");
    }
    // The driver's "bigmap view" opens the list in its big-map view.
    screens.view = &list.object();
    eng::World* w = &world;
    screens.showList = [w, l](int chapter) {
        // Stored before the list is opened, so that an opening list can already find the big-map
        // view chosen. An open list is switched directly instead.
        w->prefs().set(PrefKey::BigMapView(chapter), 1);
        if (l->IsOpen()) {
            l->ChangeStageModeBtn(1);
        } else if (l->object().active_self()) {
            l->StageMenuOn();
        } else {
            l->object().set_active(true);
        }
    };
    screens.hideList = [l] { l->StageMenuOff(); };
}

}  // namespace tessera
