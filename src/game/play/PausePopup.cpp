// The pause popup's entrance and exit; while it is up the back key closes it.
#include "game/play/PausePopup.h"

#include "engine/Tweens.h"
#include "game/common/DataBase.h"
#include "game/play/GamePopups.h"

// Each showing grows from nothing. Stopping the old tween matters when the popup is shown again
// while still shrinking, since that tween ends by deactivating it.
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

// The back key returns to the pause slot before the shrinking starts; without a GamePopups the
// slot stays empty.
void PausePopup::ExitPopup() {
    if (DataBase* db = DataBase::GetInstance()) {
        db->pupUpDelegate = {};
        if (GamePopups* popups = GamePopups::GetInstance()) {
            db->pupUpDelegate = popups->PauseSlot();
        }
    }
    eng::Object& body = popupObj ? *popupObj : object();
    eng::kill_tweens(body);
    // The component's own object is deactivated, not just the body, so that the next activation
    // runs on_enable again.
    const eng::Ref<eng::Object> root(&object());
    eng::tween_scale(body, 0.f, 0.3f).set_ease(eng::Ease::InBack).on_complete([root] {
        if (root)
            root->set_active(false);
    });
}
