// The cat of easy mode: it strikes the blocks easy mode places, with the landing effect.
#include "game/play/EasyModeCatAnimation.h"

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/SoundManager.h"
#include "game/play/BlockTray.h"

// Each activation is one strike. The cat starts at scale 0 with old tweens and any earlier routine
// stopped, so a strike that was cut short cannot disturb the new one.
void EasyModeCatAnimation::on_enable() {
    if (!myRect) {
        myRect = &object();
    }
    if (!myImg) {
        myImg = object().get_component<eng::Image>();
    }
    object().set_local_scale(0);
    eng::kill_tweens(object());
    stop_routine(myAnimationRoutine);
    myAnimationRoutine = start_routine(Strike());
}

// Pops the cat up, steps through the sprites at 0.1 s each, lands the blow on the last one, then
// shrinks it away. With no sprites it still pops up and hides, but no effect or sound is played.
eng::Routine EasyModeCatAnimation::Strike() {
    eng::Object& self = object();
    const auto show = [this](std::size_t i) {
        if (eng::Image* img = myImg.get(); img != nullptr && i < myAnimationSprSet.size()) {
            img->sprite = myAnimationSprSet[i];
        }
    };
    show(0);
    // Mirrored: the cat faces the tray.
    eng::tween_scale_x(self, -1, 0.3f).set_ease(eng::Ease::OutBack);
    eng::tween_scale_y(self, 1, 0.3f).set_ease(eng::Ease::OutBack);
    co_await eng::WaitSeconds{0.1f};
    for (std::size_t i = 0; i < myAnimationSprSet.size(); ++i) {
        show(i);
        if (i + 1 == myAnimationSprSet.size()) {
            BlockTray* tray = BlockTray::GetInstance();
            if (eng::Object* fx = tray != nullptr ? tray->setBlockEftObj.get() : nullptr) {
                // The effect may still be active from the last blow; switching it off and on again
                // restarts it, and it is moved while hidden.
                fx->set_active(false);
                if (eftPos) {
                    fx->set_world_position(eftPos->world_position());
                }
                fx->set_active(true);
            }
            if (SoundManager* sound = SoundManager::GetInstance()) {
                sound->playEFT(sound->game_CatPunch);
            }
        }
        co_await eng::WaitSeconds{0.1f};
    }
    co_await eng::WaitSeconds{0.2f};
    eng::Ref<eng::Object> me(&self);
    eng::tween_scale(self, 0.f, 0.3f).set_ease(eng::Ease::InBack).on_complete([me] {
        if (eng::Object* o = me.get()) {
            // Deactivating itself is what lets the next activation run on_enable and strike again.
            o->set_active(false);
        }
    });
}
