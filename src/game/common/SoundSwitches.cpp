/*
 * Carries the stored music and effect switches to the volume keys, the sound controller and the
 * button pictures. The mode key decides and the volume is rewritten from it at every call, so a
 * call without a change, as the buttons make at start, only brings the rest into line.
 */
#include "game/common/SoundSwitches.h"

#include "engine/World.h"
#include "game/common/SoundManager.h"
#include "game/common/StoredValue.h"
#include "logic/PrefKeys.h"

bool ApplySoundSwitch(eng::World& world, bool change, const char* modeKey, const char* volumeKey) {
    eng::Prefs& prefs = world.prefs();
    if (change) {
        // Mode 0 means on, so a missing key counts as on; flipping it stores 1 and the volume
        // becomes 0.
        prefs.set(modeKey, StoredValue(prefs, modeKey) == 0 ? 1 : 0);
    }
    const bool off = StoredValue(prefs, modeKey) != 0;
    prefs.set(volumeKey, off ? 0 : 1);
    return off;
}

bool ApplyMusicSwitch(eng::World& world, bool change) {
    const bool off = ApplySoundSwitch(world, change, PrefKey::BgmMode, PrefKey::BgmVolume);
    // With no live controller the stored change still counts: SoundManager reads the volume in its
    // awake.
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->bgmVolumeSetting();
    }
    return off;
}

bool ApplyEffectSwitch(eng::World& world, bool change) {
    const bool off = ApplySoundSwitch(world, change, PrefKey::SoundMode, PrefKey::EftVolume);
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->eftVolumeSetting();
    }
    return off;
}

void MusicOnOffBtn::BgmModeSetting(bool change) {
    const bool off = ApplyMusicSwitch(world(), change);
    if (eng::Image* img = myImg.get()) {
        img->sprite = off ? offSpr : onSpr;
    }
}

void SoundOnOffBtn::SoundModeSetting(bool change) {
    const bool off = ApplyEffectSwitch(world(), change);
    if (eng::Image* img = myImg.get()) {
        img->sprite = off ? offSpr : onSpr;
    }
}
