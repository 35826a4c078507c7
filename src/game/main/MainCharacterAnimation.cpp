/*
 * Drives the walk with one endless routine that starts on enable. Position tweens run beside a
 * frame loop, and the two stay together only through shared timing: animationTime sets the length
 * of a walk, and the time per frame is derived from it. A plain character gets one tween per walk,
 * a gear character a new relative step for each pass through the frames.
 */
#include "game/main/MainCharacterAnimation.h"

#include <algorithm>

#include "engine/Tweens.h"

void MainCharacterAnimation::GearStep(float dx, float dy) {
    if (!isGearCharacter || !myRect) {
        return;
    }
    eng::kill_tweens(*myRect);
    eng::tween_anchor_pos_x(*myRect, dx, animationTime)
        .set_relative()
        .set_ease(eng::Ease::InOutCubic);
    eng::tween_anchor_pos_y(*myRect, dy, animationTime).set_relative().set_ease(eng::Ease::Linear);
}

eng::Routine MainCharacterAnimation::Run() {
    // At least 1, so an empty set can't cause a division by zero. With 1 s, 8 frames and 2 passes,
    // each frame lasts 0.0625 s.
    const float frames = static_cast<float>(std::max<std::size_t>(animationSet.size(), 1));
    animationWaitTime =
        animationTime / frames / static_cast<float>(std::max(jumpAnimationPlayNum, 1));
    nextAnimationWaitTime = waitTime;
    animationTime += 0.1f;
    co_await eng::WaitSeconds{2};
    if (!myRect) {
        co_return;
    }
    // The first walk goes to the left; then right and left by turns, mirrored going right.
    myRect->set_local_scale(eng::Vec3{1, 1, 1});
    if (isGearCharacter) {
        GearStep(-moveLength, -5);
    } else {
        eng::tween_anchor_pos_x(*myRect, -moveLength, animationTime).set_ease(eng::Ease::Linear);
    }
    for (int pass = 0; pass < jumpAnimationPlayNum; ++pass) {
        for (std::size_t f = 0; f < animationSet.size(); ++f) {
            if (myImg)
                myImg->sprite = animationSet[f];
            co_await eng::WaitSeconds{animationWaitTime};
        }
    }
    co_await eng::WaitSeconds{nextAnimationWaitTime};
    for (bool right = true;; right = !right) {
        const float dir = right ? 1.f : -1.f;
        myRect->set_local_scale(eng::Vec3{-dir, 1, 1});
        if (!isGearCharacter) {
            eng::tween_anchor_pos_x(*myRect, dir * 2 * moveLength, 2 * animationTime)
                .set_ease(eng::Ease::Linear);
        }
        // Twice the passes of the first walk, since this one takes twice the time. GearStep
        // returns at once for a plain character, whose single tween was started above.
        for (int pass = 0; pass < 2 * jumpAnimationPlayNum; ++pass) {
            GearStep(dir * moveLength, dir * 5);
            for (std::size_t f = 0; f < animationSet.size(); ++f) {
                if (myImg)
                    myImg->sprite = animationSet[f];
                co_await eng::WaitSeconds{animationWaitTime};
            }
        }
        // With an empty animationSet this wait is the only one in the loop, so it must stay for
        // the routine to give way to the rest of the game.
        co_await eng::WaitSeconds{nextAnimationWaitTime};
    }
}
