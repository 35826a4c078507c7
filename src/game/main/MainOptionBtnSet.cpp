/*
 * Plays the entrance of the option buttons. awake copies the database's return flag, and start,
 * unless that copy is set, puts each button at x 0 and slides it out to its laid-out place.
 */
#include "game/main/MainOptionBtnSet.h"

#include "engine/Tweens.h"
#include "game/common/DataBase.h"

void MainOptionBtnSet::remap_refs(const eng::CloneMap& map) {
    map.remap(replayBtn);
    map.remap(bgmSoundOnOffBtn);
    map.remap(eftSoundOnOffBtn);
    map.remap(achivementBtn);
}

void MainOptionBtnSet::awake() {
    const DataBase* db = DataBase::GetInstance();
    comingBackToList = db != nullptr && db->returnMain;
}

void MainOptionBtnSet::start() {
    if (comingBackToList) {
        return;
    }
    for (const auto& button : {replayBtn, bgmSoundOnOffBtn, eftSoundOnOffBtn, achivementBtn}) {
        eng::Object* b = button.get();
        if (b == nullptr) {
            continue;
        }
        // Read first: the zero-length tween below moves the button to 0, and this place would be
        // lost.
        const float target = b->anchored_position().x;
        eng::Image* img = b->get_component<eng::Image>();
        if (img != nullptr) {
            img->color = {1, 1, 1, 0};
            eng::kill_tweens(*img);
        }
        eng::kill_tweens(*b);
        const eng::Ref<eng::Object> ref(b);
        const eng::Ref<eng::Image> imgRef(img);
        eng::tween_anchor_pos_x(*b, 0, 0).on_complete([ref, imgRef, target] {
            if (ref) {
                eng::tween_anchor_pos_x(*ref, target, 2).set_ease(eng::Ease::OutQuad);
            }
            // The fade ends together with the slide: 0.7 of delay and 1.3 of fading make the
            // slide's 2.
            if (eng::Image* i = imgRef.get()) {
                eng::tween_fade(*i, 1, 1.3f).set_ease(eng::Ease::Linear).set_delay(0.7f);
            }
        });
    }
}
