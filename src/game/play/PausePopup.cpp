#include "game/play/PausePopup.h"

#include "engine/Tweens.h"
#include "game/common/DataBase.h"
#include "game/play/GameManager.h"

void PausePopup::on_enable() {
    eng::Object& body = popupObj ? *popupObj : object();
    eng::kill_tweens(body);
    body.set_local_scale(0);
    eng::tween_scale(body, 1.f, 0.3f).set_ease(eng::Ease::OutBack);
    if (DataBase* db = DataBase::GetInstance()) {
        db->pupUpDelegate = {};
        db->pupUpDelegate =
            popupOnDelegate::Of("PausePopup.ExitPopup", this, &PausePopup::ExitPopup);
    }
}

void PausePopup::ExitPopup() {
    if (DataBase* db = DataBase::GetInstance()) {
        db->pupUpDelegate = {};
        if (GameManager* gm = GameManager::GetInstance()) {
            db->pupUpDelegate =
                popupOnDelegate::Of("GameManager.ShowPausePopup", gm, &GameManager::ShowPausePopup);
        }
    }
    eng::Object& body = popupObj ? *popupObj : object();
    eng::kill_tweens(body);
    const eng::Ref<eng::Object> root(&object());
    eng::tween_scale(body, 0.f, 0.3f).set_ease(eng::Ease::InBack).on_complete([root] {
        if (root)
            root->set_active(false);
    });
}
