// The new player's hints: the first drag shown by a hand, and the one-time tips on turning and
// on empty cells, each when the first stage that has them is set up.
#include "game/play/NewPlayerHints.h"

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/Texts.h"
#include "game/play/BlockTray.h"
#include "game/play/GameManager.h"
#include "game/play/GamePopups.h"
#include "game/play/OptionManager.h"
#include "logic/StageRules.h"

// Points the references at their copies after a clone. A reference left out here would still lead
// to the original's object.
void NewPlayerHints::remap_refs(const eng::CloneMap& map) {
    map.remap(handObj);
    map.remap(goalMark);
    map.remap(tipObj);
    map.remap(tipCard);
    map.remap(tipTitle);
    map.remap(tipText);
    map.remap(tipPicture);
}

// The tip is told apart by its picture alone: anything but emptyPicture counts as "turn". An open
// tip is reported before the hand.
std::string NewPlayerHints::Showing() const {
    if (tipObj && tipObj->active_self()) {
        return tipPicture && tipPicture->sprite == emptyPicture ? "empty" : "turn";
    }
    return handObj && handObj->active_self() ? "hand" : "";
}

// Checks each frame whether a new stage is ready for its hints, then lets a press anywhere close
// the one showing.
void NewPlayerHints::update() {
    GameManager* gm = GameManager::GetInstance();
    const BlockTray* tray = BlockTray::GetInstance();
    if (gm == nullptr || tray == nullptr || !gm->stageData) {
        return;
    }
    const std::string stage = tessera::StageKey(gm->curMapCode, true, gm->bigMapZoneNum);
    // After the stage is set up, and not over the options panel or its easy-mode pointer.
    const GamePopups* popups = GamePopups::GetInstance();
    const OptionManager* options = popups != nullptr ? popups->optionManager.get() : nullptr;
    const bool busy = options != nullptr &&
                      (options->isOptionOn || (options->EasyModeTutorialObj &&
                                               options->EasyModeTutorialObj->active_self()));
    const bool ready = !(gm->noTouchPanelObj && gm->noTouchPanelObj->active_self()) &&
                       !tray->gameTileSet.empty() && !busy;
    // handledStage changes only in Begin, so a stage that is not ready yet is tried again on the
    // next frame.
    if (stage != handledStage && ready) {
        Begin(stage);
    }
    // A press in the same frame in which a hint appeared does not count, or that press would close
    // it at once.
    const bool tapped =
        world().events().primary_down_this_frame() && world().time().frame != shownFrame;
    if (!tapped) {
        return;
    }
    // One press closes one hint. CloseTip may bring up the hand straight away, and the else keeps
    // this press from hiding it too.
    if (tipObj && tipObj->active_self()) {
        CloseTip();
    } else if (handObj && handObj->active_self()) {
        HideHand();
    }
}

// Queues the tips this stage calls for that the prefs don't mark as shown, turning before empty
// cells, with the hand after both. It relies on update() having checked the manager and stageData.
void NewPlayerHints::Begin(const std::string& stage) {
    handledStage = stage;
    const GameManager* gm = GameManager::GetInstance();
    eng::Prefs& prefs = world().prefs();
    // Drops tips still queued from the stage before.
    due.clear();
    if (gm->stageData->useSpin && !prefs.has(turnTipKey)) {
        due.push_back(Tip::Turn);
    }
    if (gm->stageData->emptyDataSet && !gm->stageData->emptyDataSet->empty() &&
        !prefs.has(emptyTipKey)) {
        due.push_back(Tip::Empty);
    }
    // HandLoop takes the front of hintDataSet without a check, so the hand is due only when that
    // list has an entry.
    handDue = gm->curMapCode == "1001" && !prefs.has(firstDragKey) && gm->stageData->hintDataSet &&
              !gm->stageData->hintDataSet->empty();
    ShowNext();
}

// Shows one hint per call; CloseTip calls it again, and so the queue moves on until the hand's
// turn comes.
void NewPlayerHints::ShowNext() {
    if (!due.empty()) {
        const Tip tip = due.front();
        due.erase(due.begin());
        ShowTip(tip);
        return;
    }
    if (!handDue || !handObj) {
        return;
    }
    handDue = false;
    // Marked as shown when the hand appears, not when the player makes the drag.
    world().prefs().set(firstDragKey, 1);
    shownFrame = world().time().frame;
    handObj->set_active(true);
    // Ends an earlier loop first, so that two loops don't move the same hand.
    stop_routine(handRoutine);
    handRoutine = start_routine(HandLoop());
}

void NewPlayerHints::ShowTip(Tip tip) {
    if (!tipObj) {
        return;
    }
    const bool turn = tip == Tip::Turn;
    // Written on opening, so a tip counts as seen even if the game is left before it is closed.
    world().prefs().set(turn ? turnTipKey : emptyTipKey, 1);
    if (tipTitle)
        tipTitle->text = Tr(turn ? "tips.turn.title" : "tips.empty.title");
    if (tipText)
        tipText->text = Tr(turn ? "tips.turn.text" : "tips.empty.text");
    if (tipPicture)
        tipPicture->sprite = turn ? turnPicture : emptyPicture;
    shownFrame = world().time().frame;
    tipObj->set_active(true);
    // Without a separate card the whole tip object is scaled. It grows from 0, and OutBack carries
    // it a little past 1 before it settles.
    eng::Object& card = tipCard ? *tipCard : *tipObj;
    eng::kill_tweens(card);
    card.set_local_scale(0);
    eng::tween_scale(card, 1.f, 0.5f).set_ease(eng::Ease::OutBack);
    if (DataBase* db = DataBase::GetInstance()) {
        // The tip takes this slot while it is open, and CloseTip gives it back to PauseSlot().
        db->pupUpDelegate =
            popupOnDelegate::Of("NewPlayerHints.CloseTip", this, &NewPlayerHints::CloseTip);
    }
}

// A second call does nothing, so it can't skip a queued tip. The slot is given back before
// ShowNext, because the next tip may take it again.
void NewPlayerHints::CloseTip() {
    if (!tipObj || !tipObj->active_self()) {
        return;
    }
    if (DataBase* db = DataBase::GetInstance()) {
        if (GamePopups* popups = GamePopups::GetInstance()) {
            db->pupUpDelegate = popups->PauseSlot();
        }
    }
    tipObj->set_active(false);
    ShowNext();
}

void NewPlayerHints::HideHand() {
    // The loop stops before the tweens are killed, otherwise it could start new ones on the hidden
    // hand.
    stop_routine(handRoutine);
    if (handObj) {
        eng::kill_tweens(*handObj);
        handObj->set_active(false);
    }
}

// Repeats until stopped or until the objects it needs are gone, which it looks up afresh each
// round. A round lasts 0.5 + 0.2 + 1.3 + 0.9 = 2.9 seconds, and each wait outlasts the tweens
// started before it: the last fade ends at 0.2 + 0.4 = 0.6 of its 0.9 seconds.
eng::Routine NewPlayerHints::HandLoop() {
    for (;;) {
        GameManager* gm = GameManager::GetInstance();
        const BlockTray* tray = BlockTray::GetInstance();
        eng::Object* hand = handObj.get();
        if (gm == nullptr || tray == nullptr || hand == nullptr || tray->gameTileSet.empty() ||
            !tray->gameTileSet[0]) {
            co_return;
        }
        // The first hint entry is paired with the first block in gameTileSet: the hand goes from
        // that block to this position.
        const StageData::BlockData& first = gm->stageData->hintDataSet->front();
        if (goalMark)
            goalMark->set_anchored_position({first.xPos, first.yPos});
        auto* img = hand->get_component<eng::Image>();
        hand->set_world_position(tray->gameTileSet[0]->world_position());
        hand->set_local_scale(1);
        if (img != nullptr) {
            img->color.a = 0;
            eng::tween_fade(*img, 1, 0.3f);
        }
        co_await eng::WaitSeconds{0.5f};
        eng::tween_scale(*hand, 0.9f, 0.15f);
        co_await eng::WaitSeconds{0.2f};
        // The mark is placed by anchored position but followed by world position, the same space
        // in which the hand was put on the block.
        if (goalMark)
            eng::tween_move(*hand, goalMark->world_position(), 1.2f).set_ease(eng::Ease::InOutSine);
        co_await eng::WaitSeconds{1.3f};
        eng::tween_scale(*hand, 1.f, 0.15f);
        if (img != nullptr)
            eng::tween_fade(*img, 0, 0.4f).set_delay(0.2f);
        co_await eng::WaitSeconds{0.9f};
    }
}
