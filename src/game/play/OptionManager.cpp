// The game scene's options panel: its fan of switches, the easy-mode switch and introduction,
// and its hold on the back key while it is open.
#include "game/play/OptionManager.h"

#include <array>

#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"
#include "game/common/SoundSwitches.h"
#include "game/common/StoredValue.h"
#include "game/play/GamePopups.h"
#include "game/play/StageHelp.h"
#include "logic/PrefKeys.h"

namespace {

// Slide and fade share this length, so a button finishes both together.
constexpr float kFanTime = 0.3f;
// The name marks the back-key slot as this panel's own: TakeBackKey stores it and ReturnBackKey
// compares it before giving the key back.
constexpr const char* kBackKeySlot = "OptionManager.BackKeyClose";

// Without a StageHelp the answer is 0, which the callers below treat as no easy mode on offer.
int EasyModeOffer() {
    const StageHelp* help = StageHelp::GetInstance();
    return help != nullptr ? help->StartEasyModeTutorialFunc() : 0;
}

void SetSprite(const eng::Ref<eng::Image>& img, const eng::SpritePtr& sprite) {
    if (eng::Image* i = img.get()) {
        i->sprite = sprite;
    }
}

}  // namespace

// Lists each object and image reference the class holds; a new reference field needs its own line
// here.
void OptionManager::remap_refs(const eng::CloneMap& map) {
    map.remap(soundBtnRect);
    map.remap(bgmBtnRect);
    map.remap(easyModeBtnRect);
    map.remap(optionOnOffImage);
    map.remap(soundOptionImage);
    map.remap(bgmOptionImage);
    map.remap(easyModeOptionImage);
    map.remap(tipPanel);
    map.remap(EasyModeTutorialObj);
}

// The order matters: OptionStartSetting moves the buttons to {0, 0}, so their open positions have
// to be read first or the fan would open onto a single point.
void OptionManager::start() {
    OptionPositionSetting();
    OptionStartSetting();
}

void OptionManager::OptionPositionSetting() {
    if (soundBtnRect)
        soundBtnStartAnchoredPos = soundBtnRect->anchored_position();
    if (bgmBtnRect)
        bgmBtnStartAnchoredPos = bgmBtnRect->anchored_position();
    if (easyModeBtnRect)
        easyModeBtnStartAnchoredPos = easyModeBtnRect->anchored_position();
}

// Puts the panel straight into its closed state, without animation. Tweens are stopped first so
// that a fan still in motion cannot overwrite the positions and colours set here.
void OptionManager::OptionStartSetting() {
    isOptionOn = false;
    ReturnBackKey();
    for (const auto& [button, image] :
         {std::pair{soundBtnRect, soundOptionImage}, std::pair{bgmBtnRect, bgmOptionImage},
          std::pair{easyModeBtnRect, easyModeOptionImage}}) {
        if (eng::Object* b = button.get()) {
            eng::kill_tweens(*b);
            b->set_anchored_position({0, 0});
            b->set_active(false);
        }
        if (eng::Image* i = image.get()) {
            eng::kill_tweens(*i);
            i->color = fadeOutColor;
        }
    }
    // Passing false asks for the pictures to be brought up to date rather than for a switch to
    // flip. The easy-mode call may also start the introduction, which opens the panel again a
    // little later.
    BgmModeSetting(false);
    SoundModeSetting(false);
    EasyModeSetting(false);
}

void OptionManager::OptionOnOff() {
    if (isOptionOn) {
        isOptionOn = false;
        OptionOff();
    } else {
        isOptionOn = true;
        OptionOn();
    }
}

// Forces the flag to true so that OptionOnOff takes its closing branch whatever the state was. On
// a closed panel this just runs OptionOff once more.
void OptionManager::MenuOptionOff() {
    isOptionOn = true;
    OptionOnOff();
}

// Leaves isOptionOn alone; the caller sets it beforehand, as OptionOnOff and EasyModeIntroduction
// do.
void OptionManager::OptionOn() {
    if (eng::Image* toggle = optionOnOffImage.get()) {
        toggle->sprite = optionOnSprite;
        toggle->set_native_size();
    }
    const std::array<std::pair<eng::Ref<eng::Object>, eng::Vec2>, 3> buttons{
        {{soundBtnRect, soundBtnStartAnchoredPos},
         {bgmBtnRect, bgmBtnStartAnchoredPos},
         {easyModeBtnRect, easyModeBtnStartAnchoredPos}}};
    for (const auto& [button, open] : buttons) {
        eng::Object* b = button.get();
        if (b == nullptr) {
            continue;
        }
        // A closing slide ends by deactivating its button, so it is dropped here; otherwise
        // reopening within the 0.3 seconds could leave the button hidden.
        eng::kill_tweens(*b);
        if (auto* img = b->get_component<eng::Image>()) {
            eng::kill_tweens(*img);
        }
        b->set_active(true);
        eng::tween_anchor_pos(*b, open, kFanTime).set_ease(eng::Ease::OutSine);
        if (auto* img = b->get_component<eng::Image>()) {
            eng::tween_fade(*img, 1, kFanTime);
        }
    }
    // The offer and the stored value are read afresh at each opening. A stored value other than 0
    // shows easyModeOffSprite, and 0 shows easyModeOnSprite, the same pairing as in
    // EasyModeSetting.
    if (EasyModeOffer() == 0) {
        SetSprite(easyModeOptionImage, easyModeDisableSprite);
    } else {
        SetSprite(easyModeOptionImage, StoredValue(world().prefs(), PrefKey::EasyMode) != 0
                                           ? easyModeOffSprite
                                           : easyModeOnSprite);
    }
    TakeBackKey();
}

// The back key is given back at once, not when the slide ends, so a press during the closing
// animation already goes to the pause slot.
void OptionManager::OptionOff() {
    ReturnBackKey();
    if (eng::Image* toggle = optionOnOffImage.get()) {
        toggle->sprite = optionOffSprite;
        toggle->set_native_size();
    }
    for (const auto& button : {soundBtnRect, bgmBtnRect, easyModeBtnRect}) {
        eng::Object* b = button.get();
        if (b == nullptr) {
            continue;
        }
        eng::kill_tweens(*b);
        if (auto* img = b->get_component<eng::Image>()) {
            eng::kill_tweens(*img);
            eng::tween_fade(*img, 0, kFanTime);
        }
        // The callback runs later, so it keeps a reference it can test instead of the raw pointer,
        // in case the button is gone by then.
        const eng::Ref<eng::Object> ref(b);
        eng::tween_anchor_pos(*b, {0, 0}, kFanTime).set_ease(eng::Ease::InSine).on_complete([ref] {
            if (ref)
                ref->set_active(false);
        });
    }
}

void OptionManager::BgmModeSetting(bool change) {
    const bool off = ApplyMusicSwitch(world(), change);
    SetSprite(bgmOptionImage, off ? bgmOffSprite : bgmOnSprite);
}

void OptionManager::SoundModeSetting(bool change) {
    const bool off = ApplyEffectSwitch(world(), change);
    SetSprite(soundOptionImage, off ? soundOffSprite : soundOnSprite);
}

// With change false this only refreshes the picture or starts the introduction; with true it acts
// as a tap. A tap at stored 0 writes 1 and leaves the panel open. A tap at stored 1 writes 0,
// resets the block through StageHelp, closes the panel and hides the pointer.
void OptionManager::EasyModeSetting(bool change) {
    eng::Prefs& prefs = world().prefs();
    // The introduction sets its key itself, so until it has got that far each refresh starts it
    // again. A tap skips this branch and is handled normally.
    if (!prefs.has(PrefKey::EasyModeTuto) && !change) {
        start_routine(EasyModeIntroduction());
        return;
    }
    if (EasyModeOffer() == 0) {
        SetSprite(easyModeOptionImage, easyModeDisableSprite);
        // A tap with nothing on offer explains itself through the tip panel. OptionOnOff toggles,
        // so it closes the panel only because the switch is tapped while the panel is open.
        if (change) {
            if (tipPanel)
                tipPanel->set_active(true);
            OptionOnOff();
        }
        return;
    }
    if (change) {
        prefs.set(PrefKey::EasyMode, StoredValue(prefs, PrefKey::EasyMode) == 0 ? 1 : 0);
    }
    if (StoredValue(prefs, PrefKey::EasyMode) != 0) {
        SetSprite(easyModeOptionImage, easyModeOffSprite);
        return;
    }
    if (change) {
        if (StageHelp* help = StageHelp::GetInstance()) {
            help->ResetBlock();
        }
        OptionOnOff();
    }
    SetSprite(easyModeOptionImage, easyModeOnSprite);
    // The introduction leaves the stored value at 1, so the first tap on the switch turns it to 0
    // and arrives here, which takes the pointer away.
    if (EasyModeTutorialObj && EasyModeTutorialObj->active_self()) {
        EasyModeTutorialObj->set_active(false);
    }
}

void OptionManager::BackKeyClose() {
    // The pointer closes the panel as it hides.
    if (EasyModeTutorialObj && EasyModeTutorialObj->active_self()) {
        EasyModeTutorialObj->set_active(false);
    } else {
        MenuOptionOff();
    }
}

// There is no RewardPopup: nothing says what would open it or what it would show, and its
// close would hand the back key to OptionOnOff, toggling this panel at every press for the
// rest of the stage.
void OptionManager::TakeBackKey() {
    if (DataBase* db = DataBase::GetInstance()) {
        db->pupUpDelegate = popupOnDelegate::Of(kBackKeySlot, this, &OptionManager::BackKeyClose);
    }
}

void OptionManager::ReturnBackKey() {
    DataBase* db = DataBase::GetInstance();
    GamePopups* popups = GamePopups::GetInstance();
    // The name check makes this a no-op when the slot belongs to someone else, so it can be called
    // on a panel that never took the key, as OptionStartSetting does.
    if (db != nullptr && popups != nullptr && db->pupUpDelegate.name == kBackKeySlot) {
        db->pupUpDelegate = popups->PauseSlot();
    }
}

void OptionManager::BtnClickSoundPlay() {
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->btnClick();
    }
}

eng::Routine OptionManager::EasyModeIntroduction() {
    co_await eng::WaitFrames{2};
    // Leaving before the key is written means a stage without an offer does not use up the
    // introduction; a later refresh tries again.
    if (EasyModeOffer() == 0) {
        SetSprite(easyModeOptionImage, easyModeDisableSprite);
        co_return;
    }
    eng::Prefs& prefs = world().prefs();
    // Both values are stored before OptionOn, which reads EasyMode to choose the switch's picture.
    prefs.set(PrefKey::EasyModeTuto, 1);
    prefs.set(PrefKey::EasyMode, 1);
    SetSprite(easyModeOptionImage, easyModeOffSprite);
    isOptionOn = true;
    OptionOn();
    // Longer than the 0.3 second fan, so the pointer appears once the buttons have come to rest.
    co_await eng::WaitSeconds{0.5f};
    if (EasyModeTutorialObj) {
        EasyModeTutorialObj->set_active(true);
    }
}
