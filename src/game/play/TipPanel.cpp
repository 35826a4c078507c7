// The easy-mode tip: its demonstration loop, and its entrance and exit as a popup.
#include "game/play/TipPanel.h"

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/play/GamePopups.h"

// Showing the panel again restarts the demonstration from its first frame. The old routine is
// stopped first, or two loops would drive the same picture and block.
void TipPanel::on_enable() {
    stop_routine(myAnimationRoutine);
    myAnimationRoutine = start_routine(Demonstrate());
    eng::Object& panel = myPopupRect ? *myPopupRect : object();
    // A closing shrink may still be running; left alive it would pull the scale back to 0 against
    // the opening tween.
    eng::kill_tweens(panel);
    panel.set_local_scale(0);
    eng::tween_scale(panel, 1.f, 0.5f).set_ease(eng::Ease::OutBack);
    if (DataBase* db = DataBase::GetInstance(); db != nullptr && isPopup) {
        db->pupUpDelegate = popupOnDelegate::Of("TipPanel.ClosePanel", this, &TipPanel::ClosePanel);
    }
}

void TipPanel::ShowCatFrame(std::size_t i) {
    if (eng::Image* img = catAnimationImg.get(); img != nullptr && i < catAnimationSprSet.size()) {
        img->sprite = catAnimationSprSet[i];
    }
}

eng::Routine TipPanel::Demonstrate() {
    for (;;) {
        ShowCatFrame(0);
        // The refs are looked up anew after the waits, since the block or its markers may be gone
        // by then.
        eng::Object* block = animationBlockRect.get();
        if (block != nullptr && animationBlockStartRect) {
            eng::kill_tweens(*block);
            block->set_world_position(animationBlockStartRect->world_position());
        }
        co_await eng::WaitSeconds{0.5f};
        for (std::size_t i = 0; i < catAnimationSprSet.size(); ++i) {
            ShowCatFrame(i);
            co_await eng::WaitSeconds{0.1f};
        }
        if (animationBlockRect) {
            eng::shake_anchor_pos(*animationBlockRect, 1, {2, 2}, 20, 0, false)
                .set_ease(eng::Ease::Linear);
        }
        co_await eng::WaitSeconds{0.1f};
        ShowCatFrame(0);
        co_await eng::WaitSeconds{0.6f};
        if (animationBlockRect && animationBlockGoalRect) {
            eng::tween_move(*animationBlockRect, animationBlockGoalRect->world_position(), 0.5f);
        }
        // The flight takes 0.5 of these 3 seconds, so the block rests at its goal for about 2.5
        // before the loop puts it back.
        co_await eng::WaitSeconds{3};
    }
}

void TipPanel::ClosePanel() {
    eng::Object& panel = myPopupRect ? *myPopupRect : object();
    eng::kill_tweens(panel);
    // The shrink outlives this call by 0.3 seconds, so the callback holds a ref and does nothing
    // if the panel has gone meanwhile.
    eng::Ref<TipPanel> self(this);
    eng::tween_scale(panel, 0.f, 0.3f).set_ease(eng::Ease::InBack).on_complete([self] {
        TipPanel* tip = self.get();
        if (tip == nullptr) {
            return;
        }
        // The back key returns to the pause slot once the panel has shrunk, not when closing
        // begins.
        if (tip->isPopup) {
            DataBase* db = DataBase::GetInstance();
            GamePopups* popups = GamePopups::GetInstance();
            if (db != nullptr && popups != nullptr) {
                db->pupUpDelegate = popups->PauseSlot();
            }
        }
        tip->object().set_active(false);
    });
}
