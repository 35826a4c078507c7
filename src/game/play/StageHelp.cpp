// Hints and easy mode: help drawn from the stage's solution.
#include "game/play/StageHelp.h"

#include <algorithm>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/StorePrefs.h"
#include "game/common/StoredValue.h"
#include "game/play/BlockTray.h"
#include "game/play/DestroyAll.h"
#include "game/play/GameManager.h"
#include "game/play/StageHistory.h"
#include "game/play/TileMove.h"
#include "logic/PrefKeys.h"
#include "logic/StageRules.h"

namespace {

// Zero for a missing stage as well as for one without a block set, so callers need only one test
// before they use the stage.
int BlockCount(const std::optional<StageData>& stage) {
    return stage && stage->BlockDataSet ? static_cast<int>(stage->BlockDataSet->size()) : 0;
}

void SetMaterial(eng::Object& block, eng::MaterialPtr material) {
    if (auto* img = block.get_component<eng::Image>()) {
        img->material = std::move(material);
    }
}

}  // namespace

// Each check that can refuse the hint comes before the coins are taken. The click sounds once the
// stage is known to have a solution, even if the hint is then refused for lack of coins or
// entries.
void StageHelp::LoadHint() {
    GameManager* gm = gameManager.get();
    if (gm == nullptr) {
        return;
    }
    const std::optional<StageData>& stageData = gm->stageData;
    if (!stageData || !stageData->hintDataSet || stageData->hintDataSet->empty()) {
        return;
    }
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
    eng::Prefs& prefs = world().prefs();
    const int coin = StoredValue(prefs, PrefKey::Coin);
    if (coin < DataBase::hintCoin) {
        return;
    }
    const auto& hints = *stageData->hintDataSet;
    const int count = static_cast<int>(hints.size());
    // The counter is also the index of the next entry: with five entries, 0 to 4 can be shown and
    // 5 means that none is left.
    if (curHintShowNum >= count) {
        return;
    }
    if (curHintShowNum == 0) {
        // The first hint of this board: hints start after the blocks easy mode places.
        DestroyAll(hintTileSet);
        // If easy mode places two of five blocks, the first hint shows entry 2 and the next one
        // entry 3. If it places all five, the counter stays at 5 and later presses stop at the
        // check above.
        curHintShowNum = EasyModeNumberSetting();
        if (curHintShowNum >= count) {
            return;
        }
    }
    const StageData::BlockData& e = hints[curHintShowNum];
    CreateHintTile(e.tileNum, e.colorNum, e.rotateNum, e.xPos, e.yPos);
    ++curHintShowNum;
    prefs.set(PrefKey::Coin, coin - DataBase::hintCoin);
    gm->ShowCoinBalance();
    // The player's blocks leave the board after each hint, and the move is recorded only once they
    // are back in the tray.
    HintBlockReset();
    if (BlockTray* tray = blockTray.get()) {
        tray->RecordMove();
    }
}

// Puts a faint, untouchable copy of a block at its solution place. It takes no board cells, so the
// real block can still land there.
void StageHelp::CreateHintTile(int tileNum, int colorNum, int spinNum, float xPos, float yPos) {
    GameManager* gm = gameManager.get();
    BlockTray* tray = blockTray.get();
    const std::optional<TileData> shape =
        gm != nullptr && tray != nullptr ? tray->CatalogShape(tileNum, colorNum) : std::nullopt;
    // A shape is found only when both the board and the tray exist, so this test also covers the
    // pointers used below.
    if (!shape || !tray->gameTileParentObj || !gm->shadowTileUIObj) {
        return;
    }
    // Made like every block: through the tray's record of the shape last made.
    TileData& tileData = tray->tileData;
    tileData = *shape;
    eng::Object& ghost = world().instantiate(*tray->gameTileParentObj, gm->shadowTileUIObj.get());
    if (TileMove* move = ghost.get_component<TileMove>()) {
        move->tileData = tileData;
        move->tileNum = static_cast<float>(tileNum);
    }
    // Listed so that ResetHints can destroy it when the board changes.
    hintTileSet.emplace_back(&ghost);
    ghost.set_local_scale(0);
    eng::tween_scale(ghost, 1.f, 0.5f).set_ease(eng::Ease::OutBack);
    tray->BuildBlockLook(ghost, tileData, false);
    if (auto* img = ghost.get_component<eng::Image>()) {
        img->color = {1, 1, 1, 0.4f};
    }
    ghost.set_anchored_position({xPos, yPos});
    ghost.set_local_rotation(static_cast<float>(spinNum));
    // Without this the ghost could catch the pointer meant for what lies beneath it.
    if (auto* group = ghost.get_component<eng::CanvasGroup>()) {
        group->blocks_raycasts = false;
    }
}

void StageHelp::HintBlockReset() {
    if (BlockTray* tray = blockTray.get()) {
        // The argument is how many blocks from the front of the list stay in place. The lower
        // bound matters because a negative count cast to size_t would become a huge number.
        tray->ReturnBlocksToTray(static_cast<std::size_t>(std::max(EasyModeNumberSetting(), 0)));
    }
}

void StageHelp::ResetCurBlockInfo() {
    // The hint ghosts and their counter are left alone, so hints already paid for stay visible.
    HintBlockReset();
    // Empty cells dragged away (or deleted) come back too, or the stage may be unsolvable.
    if (BlockTray* tray = blockTray.get()) {
        tray->ResetEmptyCells();
        // The reset is a new start: nothing to undo.
        if (StageHistory* history = tray->history.get()) {
            history->Begin();
        }
    }
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
}

int StageHelp::EasyModeNumberSetting() const {
    const GameManager* gm = gameManager.get();
    const int n = gm != nullptr ? BlockCount(gm->stageData) : 0;
    StorePrefs prefs(world().prefs());
    // The count is zero when the board or stage is missing, so this test also guards the use of
    // stageData below.
    if (!tessera::EasyModeSwitchedOn(prefs) || n == 0) {
        return 0;
    }
    return tessera::EasyModeBlockCount(n, gm->stageData->useSpin);
}

int StageHelp::StartEasyModeTutorialFunc() const {
    const GameManager* gm = gameManager.get();
    const int n = gm != nullptr ? BlockCount(gm->stageData) : 0;
    return n == 0 ? 0 : tessera::EasyModeOffer(n, gm->stageData->useSpin);
}

void StageHelp::EasyModeSetting() {
    start_routine(EasyModeRoutine());
}

void StageHelp::ResetBlock() {
    if (BlockTray* tray = blockTray.get()) {
        tray->ReturnBlocksToTray(0);
    }
    start_routine(EasyModeRoutine());
}

void StageHelp::ResetHints() {
    // Zero also makes the next LoadHint work out again how many entries easy mode covers.
    curHintShowNum = 0;
    DestroyAll(hintTileSet);
}

// Runs in three stages: pick the blocks and their places, shake and grey them, then send them off
// one after another to land when their tweens end. Objects can die during each wait, so handles
// are tested again before use.
eng::Routine StageHelp::EasyModeRoutine() {
    // The board's controller and the tray share this object, so they normally outlive this
    // routine.
    const eng::Ref<GameManager> board = gameManager;
    const eng::Ref<BlockTray> trayRef = blockTray;
    // Called on each way out, so the touch panel and the cat never stay on, and the position is
    // recorded even when no block was placed.
    const auto finish = [this, board, trayRef] {
        if (GameManager* gm = board.get(); gm != nullptr && gm->noTouchPanelObj) {
            gm->noTouchPanelObj->set_active(false);
        }
        if (easyModeCatAnimation) {
            easyModeCatAnimation->set_active(false);
        }
        if (BlockTray* tray = trayRef.get()) {
            tray->RecordMove();
        }
    };
    if (!board || !trayRef) {
        finish();
        co_return;
    }
    const std::optional<StageData>& stageData = board->stageData;
    const std::vector<ObjRef>& gameTileSet = trayRef->gameTileSet;
    // Only blocks that exist and have a solution entry can be placed.
    const std::size_t solutions =
        stageData && stageData->hintDataSet ? stageData->hintDataSet->size() : 0;
    // The smallest of the three limits, which keeps both copies below in range: three blocks
    // wanted, eight in the tray and two solution entries give two.
    const std::size_t m = std::min(
        {static_cast<std::size_t>(EasyModeNumberSetting()), gameTileSet.size(), solutions});
    if (m == 0) {
        finish();
        co_return;
    }
    // Kept apart from the board, which may be rebuilt while this runs (its handles then die).
    const std::vector<ObjRef> chosen(gameTileSet.begin(), gameTileSet.begin() + m);
    const std::vector<StageData::BlockData> places(stageData->hintDataSet->begin(),
                                                   stageData->hintDataSet->begin() + m);
    // Copied before the first wait, like the places: stageData refers into the board and must not
    // be read once the board may have changed.
    const bool turns = stageData->useSpin;
    // Off for a frame and then on again, so that the cat is freshly activated even if it was
    // already showing.
    if (easyModeCatAnimation) {
        easyModeCatAnimation->set_active(false);
    }
    co_await eng::next_frame();
    if (easyModeCatAnimation) {
        easyModeCatAnimation->set_active(true);
    }
    if (board && board->noTouchPanelObj) {
        board->noTouchPanelObj->set_active(true);
    }
    co_await eng::WaitSeconds{0.5f};

    for (const ObjRef& block : chosen) {
        if (!block) {
            continue;
        }
        eng::kill_tweens(*block);
        eng::shake_anchor_pos(*block, 1, {3, 3}, 20, 0, false).set_ease(eng::Ease::Linear);
        if (auto* group = block->get_component<eng::CanvasGroup>()) {
            // From here on the player can't pick the block up.
            group->blocks_raycasts = false;
        }
        if (grayMat) {
            grayMat->set_float("_EffectAmount", 1);
        }
        SetMaterial(*block, grayMat);
    }
    // Shorter than the one-second shake; the kill_tweens below cuts off what is left before the
    // block sets out.
    co_await eng::WaitSeconds{0.7f};

    for (std::size_t i = 0; i < chosen.size(); ++i) {
        eng::Object* block = chosen[i].get();
        TileMove* move = block != nullptr ? block->get_component<TileMove>() : nullptr;
        BlockTray* tray = trayRef.get();
        if (move == nullptr || tray == nullptr || !tray->gameTileUIObj) {
            continue;
        }
        const StageData::BlockData& e = places[i];
        block->set_parent(tray->gameTileUIObj.get(), true);
        // Releases any cells the block still holds, so that they are not counted twice when it
        // lands.
        tray->StartTileMoveFunc(move->curTilePosSet);
        eng::kill_tweens(*block);
        eng::tween_scale(*block, 1.f, 0.5f);
        const eng::Ref<eng::Object> blockRef(block);
        const eng::Ref<TileMove> moveRef(move);
        eng::tween_anchor_pos(*block, {e.xPos, e.yPos}, 0.5f)
            .on_complete([trayRef, blockRef, moveRef] {
                // The tween ends half a second later, when the tray or block may be gone; the
                // captured handles show that, where plain pointers would not.
                BlockTray* t = trayRef.get();
                TileMove* m = moveRef.get();
                if (t == nullptr || m == nullptr || !blockRef) {
                    return;
                }
                // The first call sets tileNextPos and the second lands there. Several blocks are
                // in flight at once and share that field, so the two calls must stay together.
                t->MoveTileFunc(m->tileData, blockRef->anchored_position(), m);
                t->TileMoveEnd(m->tileData, *m);
                // Beneath the player's blocks.
                blockRef->set_as_first_sibling();
            });
        if (turns) {
            eng::tween_rotate(*block, static_cast<float>(e.rotateNum), 0.5f);
            // Measured before TakeAngle, which replaces the angle that RotateNum reports. The
            // shape data turns at once while the picture is still turning, so the landing test
            // already sees the final shape.
            const int steps = tessera::StepsBetween(move->RotateNum(), e.rotateNum);
            if (steps != 0) {
                tray->TileDataReset(move->tileData, steps, *block, *move);
            }
            move->TakeAngle(static_cast<float>(e.rotateNum));
        }
        co_await eng::WaitSeconds{0.1f};
    }
    // The last block set out 0.1 seconds before this wait and needs 0.5 to arrive, so it has
    // landed before finish records the position and lets the player touch the board.
    co_await eng::WaitSeconds{0.5f};
    finish();
}
