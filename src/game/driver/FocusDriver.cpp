/*
 * Reports the keys' focus, the keys' drag and the undo history as JSON for the driver's dumps.
 * DumpStageKeys nests the result of DumpFocus under "focus" and adds its own fields beside it. The
 * state comes from single instances that may not exist in the current scene: without them the
 * focus is null and the stage fields are left out.
 */
#include "game/driver/FocusDriver.h"

#include <nlohmann/json.hpp>

#include "engine/Widgets.h"
#include "game/common/FocusNav.h"
#include "game/play/EmptyTileMove.h"
#include "game/play/StageHistory.h"
#include "game/play/StageKeys.h"
#include "game/play/TileMove.h"

namespace tessera {

using Json = eng::Driver::Json;

namespace {

Json Reachable(const eng::Driver& driver, const FocusNav* nav) {
    Json list = Json::array();
    if (nav != nullptr) {
        for (const eng::Object* o : nav->Reachable()) {
            list.push_back({{"name", o->name()}, {"rect", driver.screen_rect(*o)}});
        }
    }
    return list;
}

}  // namespace

Json DumpFocus(const eng::Driver& driver) {
    const FocusNav* nav = FocusNav::GetInstance();
    const eng::Object* o = nav != nullptr ? nav->focused.get() : nullptr;
    // No FocusNav and nothing focused give the same nulls, but with a FocusNav the reachable list
    // is still filled, so it shows where the keys could go.
    if (o == nullptr) {
        return {{"name", nullptr},
                {"kind", nullptr},
                {"rect", nullptr},
                {"ringShown", false},
                {"reachable", Reachable(driver, nav)}};
    }
    // The first match wins, so an object with both a Button and a TileMove reads as "button".
    const char* kind = o->get_component<eng::Button>() != nullptr     ? "button"
                       : o->get_component<TileMove>() != nullptr      ? "block"
                       : o->get_component<EmptyTileMove>() != nullptr ? "empty"
                                                                      : "other";
    Json focus = {{"name", o->name()},
                  {"kind", kind},
                  {"rect", driver.screen_rect(*o)},
                  {"ringShown", nav->RingShown()}};
    if (const auto* move = o->get_component<TileMove>()) {
        focus["blockNum"] = move->blockNum;
    }
    focus["reachable"] = Reachable(driver, nav);
    // The ring is dereferenced only while RingShown holds, so "ringRect" is absent at other times.
    if (nav->RingShown()) {
        focus["ringRect"] = driver.screen_rect(*nav->ring);
    }
    return focus;
}

Json DumpStageKeys(const eng::Driver& driver) {
    const StageKeys* keys = StageKeys::GetInstance();
    const StageHistory* history = StageHistory::GetInstance();
    Json out = {{"focus", DumpFocus(driver)}};
    if (keys != nullptr) {
        out["carrying"] = keys->carrying;
        out["cursor"] = {keys->cursor.col, keys->cursor.row};
        out["playable"] = keys->Playable();
    }
    if (history != nullptr) {
        const auto& moves = history->Moves();
        out["undo"] = {{"steps", moves.Steps()},
                       {"position", moves.Position()},
                       {"canUndo", moves.CanUndo()},
                       {"canRedo", moves.CanRedo()},
                       {"button", driver.shown_rect(history->undoButton.get())}};
    }
    return out;
}

}  // namespace tessera
