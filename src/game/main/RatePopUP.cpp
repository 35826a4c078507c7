/*
 * Shows the rating prompt, handles its two answers and remembers that it was shown.
 * ShowRatePopupOnce() activates the prompt, on_enable() takes over the back key and grows the
 * body, and either button stores its answer and ends in Close(). Close() shrinks the body, then
 * returns the back key and hides the prompt.
 */
#include "game/main/RatePopUP.h"

#include "engine/Log.h"
#include "engine/Tweens.h"
#include "engine/Widgets.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "logic/PrefKeys.h"

bool IsStorePageAddress(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    return url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0;
}

void RatePopUP::remap_refs(const eng::CloneMap& map) {
    map.remap(rateObj);
    map.remap(myTransform);
    map.remap(rateBtn);
    map.remap(nextTimeBtn);
}

void RatePopUP::on_enable() {
    if (DataBase* db = DataBase::GetInstance()) {
        // While the prompt is open, the back key counts as choosing "next time".
        backKey.Take(db->pupUpDelegate,
                     popupOnDelegate::Of("RatePopUP.NextTimeBtn", this, &RatePopUP::NextTimeBtn));
    }
    // Listeners are added once: the prompt can be shown again by a test or a replay.
    if (!listening && rateBtn && nextTimeBtn) {
        // Set only when both buttons are there, so a prompt missing one tries again at its next
        // enable.
        listening = true;
        const eng::Ref<RatePopUP> self(this);
        if (auto* b = nextTimeBtn ? nextTimeBtn->get_component<eng::Button>() : nullptr) {
            b->on_click.push_back([self] {
                if (RatePopUP* p = self.get())
                    p->NextTimeBtn();
            });
        }
        if (auto* b = rateBtn ? rateBtn->get_component<eng::Button>() : nullptr) {
            b->on_click.push_back([self] {
                if (RatePopUP* p = self.get())
                    p->GoRateBtn();
            });
        }
    }
    eng::Object& body = myTransform ? *myTransform : object();
    // A closing shrink may still be running on the body, and it would work against the growth.
    eng::kill_tweens(body);
    body.set_local_scale(0);
    eng::tween_scale(body, 1.f, 0.5f).set_delay(0.5f).set_ease(eng::Ease::OutBack);
}

void RatePopUP::GoRateBtn() {
    world().prefs().set(PrefKey::RatePopupOn, 1);
    if (!IsStorePageAddress(storePageUrl)) {
        eng::log("rate: the store page \"" + storePageUrl + "\" is not an https address");
    } else if (std::string error; !eng::open_url(world().platform(), storePageUrl, &error)) {
        eng::log("rate: " + error);
    }
    // The prompt closes even when the address is refused or can't be opened; the reason goes to
    // the log only.
    Close();
}

void RatePopUP::NextTimeBtn() {
    world().prefs().set(PrefKey::RatePopupOn, 0);
    Close();
}

void RatePopUP::Close() {
    eng::Object& body = myTransform ? *myTransform : object();
    eng::kill_tweens(body);
    // The tween ends half a second later, so it carries references that can be tested then instead
    // of raw pointers.
    const eng::Ref<eng::Object> holder(rateObj ? rateObj.get() : &object());
    const eng::Ref<RatePopUP> self(this);
    eng::tween_scale(body, 0.f, 0.5f).set_ease(eng::Ease::InBack).on_complete([holder, self] {
        DataBase* db = DataBase::GetInstance();
        if (RatePopUP* p = self.get(); p != nullptr && db != nullptr) {
            p->backKey.GiveBack(db->pupUpDelegate, p->life_token());
        }
        if (holder)
            holder->set_active(false);
    });
}

bool ShowRatePopupOnce(eng::World& world, eng::Object& ratePopupObj) {
    // Only the key's presence matters: a stored 0 from "next time" stops the prompt just as a 1
    // does.
    if (world.prefs().has(PrefKey::RatePopupOn)) {
        return false;
    }
    // Stored before the prompt appears, so it counts as shown even before a button is pressed. The
    // button then overwrites the value.
    world.prefs().set(PrefKey::RatePopupOn, 1);
    ratePopupObj.set_active(true);
    return true;
}
