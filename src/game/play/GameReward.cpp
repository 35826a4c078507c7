// The game scene's side of the rewarded videos: when the offer shows, starting the video, and
// what a finished or cancelled video brings.
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/StoredValue.h"
#include "game/play/GameManager.h"
#include "game/play/RewardAdViewBtn.h"
#include "game/services/GPGSMng.h"
#include "logic/PrefKeys.h"

void GameManager::ShowRewardObj() {
    GPGSMng* gpgs = GPGSMng::GetInstance();
    const DataBase* db = DataBase::GetInstance();
    if (gpgs == nullptr || db == nullptr || !rewardBtnRect) {
        return;
    }
    if (!gpgs->GetRewardVideoReady()) {
        return;
    }
    if (StoredValue(world().prefs(), PrefKey::Coin) >= db->showAdViewObjMaxNum ||
        rewardBtnRect->active_self()) {
        return;
    }
    rewardBtnRect->set_active(true);
}

eng::Routine GameManager::ShowRewardAd() {
    GPGSMng* gpgs = GPGSMng::GetInstance();
    if (gpgs == nullptr) {
        co_return;
    }
    const eng::Ref<GameManager> self(this);
    gpgs->RewardFunc = [self] {
        if (GameManager* gm = self.get()) {
            gm->start_routine(gm->GetReward());
        }
    };
    gpgs->CancelFunc = [self] {
        if (GameManager* gm = self.get()) {
            gm->start_routine(gm->CancelReward());
        }
    };
    co_await eng::next_frame();
    gpgs->ShowRewardBasedVideo();
}

eng::Routine GameManager::GetReward() {
    co_await eng::next_frame();
    eng::Prefs& prefs = world().prefs();
    prefs.set(PrefKey::Coin,
              Clamped(PrefKey::Coin, StoredValue(prefs, PrefKey::Coin) + DataBase::adViewCoin));
    prefs.save();
    if (rewardBtnRect) {
        // The payout plays on the offer, even one whose walk ended as its video opened.
        rewardBtnRect->set_active(true);
        if (auto* offer = rewardBtnRect->get_component<RewardAdViewBtn>()) {
            offer->GetRewardEvent();
        }
    }
}

eng::Routine GameManager::CancelReward() {
    co_await eng::next_frame();
    if (rewardBtnRect) {
        rewardBtnRect->set_active(false);
    }
}
