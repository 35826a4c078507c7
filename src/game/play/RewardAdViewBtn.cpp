/*
 * Runs one appearance of the walking offer, from activation until it hides itself. on_enable
 * undoes what an earlier run left behind and starts the walk to the right; the end of that walk
 * calls ReturnLeg, which walks back and deactivates the object. GetRewardEvent cuts the walk
 * short, plays the burst and the flying coins, and then deactivates the object itself. isLeft
 * carries the walking direction over to that payout. No coins are added here: the counter is only
 * told to show the stored amount.
 */
#include "game/play/RewardAdViewBtn.h"

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/StoredValue.h"
#include "game/play/GameManager.h"
#include "game/services/CoinViewObj.h"
#include "logic/PrefKeys.h"

void RewardAdViewBtn::remap_refs(const eng::CloneMap& map) {
    map.remap(btnRect);
    map.remap(adObjRect);
    map.remap(catObjRect);
    map.remap(catsArmRect);
    map.remap(presentObjRect);
    map.remap(presentBoomObj);
    map.remap(presentBoomImg);
    for (auto& c : coinEventObjSet) {
        map.remap(c);
    }
    map.remap(myBtn);
}

// The swing repeats without end, so the previous one is stopped and the angle zeroed before a new
// one starts. The sign of degrees follows the walking direction.
void RewardAdViewBtn::WaveArm(float degrees) {
    if (eng::Object* arm = catsArmRect.get()) {
        eng::kill_tweens(*arm);
        arm->set_local_rotation(0);
        eng::tween_rotate(*arm, degrees, 0.1f).set_loops(-1, eng::LoopType::Yoyo);
    }
}

void RewardAdViewBtn::on_enable() {
    eng::Object* group = btnRect.get();
    if (group == nullptr) {
        return;
    }
    // A payout leaves the button disabled, the present hidden and the figure slid away and turned,
    // so all of that is restored before the walk begins.
    paying = false;
    for (auto& c : coinEventObjSet) {
        if (c) {
            c->set_active(false);
        }
    }
    isLeft = false;
    if (myBtn) {
        myBtn->interactable = true;
    }
    group->set_anchored_position({-450, -65});
    eng::kill_tweens(*group);
    for (eng::Object* o : {catObjRect.get(), presentObjRect.get()}) {
        if (o != nullptr) {
            o->set_active(true);
            eng::kill_tweens(*o);
            o->set_anchored_position({0, 0});
        }
    }
    if (presentBoomObj) {
        presentBoomObj->set_active(false);
    }
    if (catObjRect) {
        catObjRect->set_local_rotation(0);
    }
    WaveArm(20);
    // The walker is mirrored on the way out. The badge is its child and is mirrored too, so the
    // two flips cancel and its picture reads the right way round.
    group->set_local_scale(eng::Vec3{-1, 1, 1});
    if (adObjRect) {
        adObjRect->set_local_scale(eng::Vec3{-1, 1, 1});
    }
    // The bob runs on y alone, 15 units up and back from -65, while the walk below covers x from
    // -450 to 450 in 15 seconds, or 60 units a second.
    eng::tween_anchor_pos_y(*group, 15, 0.8f)
        .set_relative()
        .set_ease(eng::Ease::InOutQuad)
        .set_loops(-1, eng::LoopType::Yoyo);
    const eng::Ref<RewardAdViewBtn> self(this);
    eng::tween_anchor_pos_x(*group, 450, walkSeconds)
        .set_ease(eng::Ease::Linear)
        .on_complete([self] {
            if (RewardAdViewBtn* s = self.get()) {
                s->ReturnLeg();
            }
        });
}

void RewardAdViewBtn::ReturnLeg() {
    eng::Object* group = btnRect.get();
    if (group == nullptr) {
        return;
    }
    isLeft = true;
    WaveArm(-20);
    group->set_local_scale(eng::Vec3{1, 1, 1});
    if (adObjRect) {
        adObjRect->set_local_scale(eng::Vec3{1, 1, 1});
    }
    group->set_anchored_position({450, -75});
    const eng::Ref<RewardAdViewBtn> self(this);
    eng::tween_anchor_pos_x(*group, -450, walkSeconds)
        .set_ease(eng::Ease::Linear)
        .on_complete([self] {
            RewardAdViewBtn* s = self.get();
            if (s == nullptr) {
                return;
            }
            // The arm's swing has no end of its own and has to be stopped here.
            if (s->catsArmRect) {
                eng::kill_tweens(*s->catsArmRect);
            }
            s->object().set_active(false);
        });
}

void RewardAdViewBtn::GetRewardEvent() {
    start_routine(RewardEventRoutine());
}

eng::Routine RewardAdViewBtn::RewardEventRoutine() {
    paying = true;
    if (btnRect) {
        // Stops the walk where it is, and with it the completion that would start the return leg
        // or hide the object in the middle of the payout.
        eng::kill_tweens(*btnRect);
    }
    if (myBtn) {
        myBtn->interactable = false;
    }
    if (presentObjRect) {
        presentObjRect->set_active(false);
    }
    if (presentBoomObj) {
        presentBoomObj->set_active(true);
        // The burst sits under the walker, so it takes the same sign as the walker's scale to
        // cancel the mirroring.
        presentBoomObj->set_local_scale(isLeft ? eng::Vec3{1, 1, 1} : eng::Vec3{-1, 1, 1});
    }
    if (catsArmRect) {
        eng::kill_tweens(*catsArmRect);
    }
    for (const eng::SpritePtr& frame : boomSprSet) {
        if (eng::Image* img = presentBoomImg.get()) {
            img->sprite = frame;
        }
        co_await eng::WaitSeconds{0.08f};
    }
    if (eng::Object* cat = catObjRect.get()) {
        eng::kill_tweens(*cat);
        // The slide is in the walker's mirrored space, so -900 carries the figure onward in its
        // walking direction on both legs. Three turns of 0.3 seconds take 0.9, just inside the
        // one-second slide.
        eng::tween_anchor_pos_x(*cat, -900, 1).set_relative();
        eng::tween_rotate(*cat, isLeft ? 360.f : -360.f, 0.3f, eng::RotateMode::Full)
            .set_relative()
            .set_ease(eng::Ease::Linear)
            .set_loops(3, eng::LoopType::Incremental);
    }
    co_await eng::WaitSeconds{0.08f};
    // Puts the first frame back for the next run.
    if (eng::Image* img = presentBoomImg.get(); img != nullptr && !boomSprSet.empty()) {
        img->sprite = boomSprSet.front();
    }
    if (presentBoomObj) {
        presentBoomObj->set_active(false);
    }
    for (auto& c : coinEventObjSet) {
        if (c) {
            c->set_active(true);
        }
    }
    co_await eng::WaitSeconds{1};
    // The counter changes one second after the coins set off, not when the burst starts.
    if (GameManager* gm = GameManager::GetInstance()) {
        if (CoinViewObj* coins = gm->coinViewObj.get()) {
            coins->SettingCoinNum(StoredValue(world().prefs(), PrefKey::Coin));
        }
    }
    // The coins sit under this object, so hiding it sooner would cut off their flight.
    co_await eng::WaitSeconds{1.5f};
    paying = false;
    object().set_active(false);
}
