/*
 * Keeps a four-digit counter in step with the coin balance and floats the signed change beside it.
 * Init and later updates both go through SettingCoinNum, which rolls the positions whose digit
 * differs from numSet and then hands the change to GetCoinAnimationPlay. curCoinNum holds the real
 * balance, numSet the digits shown or being rolled to.
 */
#include "game/services/CoinViewObj.h"

#include <algorithm>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/StoredValue.h"
#include "logic/PrefKeys.h"

void CoinViewObj::Init() {
    SettingCoinNum(StoredValue(world().prefs(), PrefKey::Coin));
    // A nonzero stored balance has just started the label, so it is hidden again here.
    if (coinAnimationObj) {
        coinAnimationObj->set_active(false);
    }
}

void CoinViewObj::SettingCoinNum(int nextCoinNum) {
    if (nextCoinNum == curCoinNum) {
        return;
    }
    // Four positions: larger balances show as 9999, below 0 as 0.
    const int shown = std::clamp(nextCoinNum, 0, 9999);
    // Units come first, matching numRectSet: 1234 gives {4, 3, 2, 1}.
    const std::array<int, 4> digits = {shown % 10, (shown % 100) / 10, (shown % 1000) / 100,
                                       shown / 1000};
    const bool gain = curCoinNum < nextCoinNum;
    // The change uses the unclamped balances: going from 9990 to 10050 shows +60 while the digits
    // read 9999.
    const std::string label = gain ? "+" + std::to_string(nextCoinNum - curCoinNum)
                                   : "-" + std::to_string(curCoinNum - nextCoinNum);
    // On a gain the old digit leaves toward -27 and the new one enters from +27; a loss reverses
    // both.
    const float exitY = gain ? -rollDistance : rollDistance;
    const float entryY = -exitY;
    for (std::size_t i = 0; i < 4; ++i) {
        if (digits[i] == numSet[i] || !numRectSet[i]) {
            continue;
        }
        eng::Object& digit = *numRectSet[i];
        eng::kill_tweens(digit);
        const eng::Ref<eng::Object> d(&digit);
        const eng::Ref<eng::Image> img = numImgSet[i];
        const eng::SpritePtr sprite = numSprSet[static_cast<std::size_t>(digits[i])];
        // Each position starts 0.05 s after the one before it, so the thousands wait 0.15 s. The
        // sprite is swapped at the far end, between the two halves of the roll.
        eng::tween_anchor_pos_y(digit, exitY, 0.1f)
            .set_delay(static_cast<float>(i) * 0.05f)
            .on_complete([d, img, sprite, entryY] {
                eng::Object* o = d.get();
                if (o == nullptr) {
                    return;
                }
                o->set_anchored_position({o->anchored_position().x, entryY});
                if (eng::Image* image = img.get()) {
                    image->sprite = sprite;
                }
                eng::tween_anchor_pos_y(*o, 0, 0.1f);
            });
        // Stored at once rather than when the roll ends, so a call made meanwhile compares with
        // the digit being rolled to.
        numSet[i] = digits[i];
    }
    curCoinNum = nextCoinNum;
    if (coinAnimationObj) {
        GetCoinAnimationPlay(label);
    }
}

void CoinViewObj::GetCoinAnimationPlay(const std::string& getCoinNum) {
    eng::Object* label = coinAnimationObj.get();
    if (label == nullptr) {
        return;
    }
    if (!label->active_self()) {
        label->set_active(true);
    }
    eng::kill_tweens(*label);
    // The previous run may have faded the group to 0 or still be fading it.
    if (eng::CanvasGroup* group = coinAnimationCanvasGroup.get()) {
        eng::kill_tweens(*group);
        group->alpha = 1;
    }
    label->set_anchored_position({-1, -30});
    label->set_local_scale(0);
    if (eng::Text* t = coinAnimationText.get()) {
        t->text = getCoinNum;
    }
    const eng::Ref<eng::Object> ref(label);
    eng::tween_anchor_pos_y(*label, -45, 1).set_ease(eng::Ease::Linear).on_complete([ref] {
        if (eng::Object* o = ref.get()) {
            o->set_active(false);
        }
    });
    eng::tween_scale(*label, 1.f, 0.3f).set_ease(eng::Ease::OutBack);
    // The fade runs from 0.6 s to 0.9 s, so the label is invisible before the one-second move
    // deactivates it.
    if (eng::CanvasGroup* group = coinAnimationCanvasGroup.get()) {
        eng::tween_fade(*group, 0, 0.3f).set_delay(0.6f);
    }
}
