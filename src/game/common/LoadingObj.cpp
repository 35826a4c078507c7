/*
 * Shows the loading letters on enabling and keeps them jumping until the object is switched off.
 * The end of one wave's last jump starts the next wave, and closing shrinks the object before
 * deactivating it.
 */
#include "game/common/LoadingObj.h"

#include "engine/Tweens.h"

void LoadingObj::on_enable() {
    eng::Object& self = object();
    eng::kill_tweens(self);
    self.set_local_scale(0);
    // A fetch that ends within the delay shows none of the letters.
    eng::tween_scale(self, 1.f, 0.5f).set_ease(eng::Ease::OutBack).set_delay(1.5f);
    LoadingAniStart();
}

void LoadingObj::LoadingAniStart() {
    const eng::Ref<eng::Object> letters[] = {img_L, img_O, img_A, img_D, img_I, img_N, img_G};
    const eng::Ref<LoadingObj> self(this);
    for (int i = 0; i < 7; ++i) {
        eng::Object* letter = letters[i].get();
        if (letter == nullptr) {
            continue;
        }
        auto jump = eng::jump_anchor_pos(*letter, letter->anchored_position(), 20, 1, 0.5f)
                        .set_delay(static_cast<float>(i) * 0.2f);
        // Only the last letter restarts the wave: its jump starts after 6 * 0.2 = 1.2 seconds and
        // takes 0.5, so a round lasts 1.7 seconds. Without that letter the wave runs once.
        if (i == 6) {
            jump.on_complete([self] {
                if (LoadingObj* l = self.get(); l != nullptr && l->object().active_in_hierarchy()) {
                    l->LoadingAniStart();
                }
            });
        }
    }
}

void LoadingObj::CloseLoadingImg() {
    eng::Object& self = object();
    const eng::Ref<eng::Object> ref(&self);
    eng::tween_scale(self, 0.f, 0.5f).set_ease(eng::Ease::InBack).on_complete([ref] {
        if (eng::Object* o = ref.get()) {
            o->set_active(false);
        }
    });
}
