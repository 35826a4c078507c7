/*
 * Both switch buttons go through ModeSetting, which works on a pair of stored keys, a mode and the
 * volume derived from it. The volume is written before the SoundManager, if there is one, is told
 * to apply its setting.
 */
#include "settings/SoundSwitches.h"

#include "engine/World.h"
#include "settings/SoundManager.h"

namespace {

// Flips the stored mode when asked, shows it, and derives the volume key from it.
void ModeSetting(eng::World& world, bool change, const char* modeKey, const char* volumeKey,
                 eng::Image* img, const eng::SpritePtr& onSpr, const eng::SpritePtr& offSpr) {
    eng::Prefs& prefs = world.prefs();
    if (change) {
        prefs.set(modeKey, prefs.get(modeKey) == 0 ? 1 : 0);
    }
    // Mode 0 means on, so mode 1 gives the off sprite and volume 0.
    const bool off = prefs.get(modeKey) != 0;
    if (img != nullptr) {
        img->sprite = off ? offSpr : onSpr;
    }
    prefs.set(volumeKey, off ? 0 : 1);
}

}  // namespace

void MusicOnOffBtn::BgmModeSetting(bool change) {
    ModeSetting(world(), change, "BgmMode", "BgmVolume", myImg.get(), onSpr, offSpr);
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->bgmVolumeSetting();
    }
}

void SoundOnOffBtn::SoundModeSetting(bool change) {
    ModeSetting(world(), change, "SoundMode", "EftVolume", myImg.get(), onSpr, offSpr);
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->eftVolumeSetting();
    }
}
