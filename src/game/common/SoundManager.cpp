/*
 * Plays music on a looping source and effects on a second one, each at a volume read from the
 * preferences. awake makes both sources before reading the volumes, so the stored values reach
 * them at once. After a stored volume changes, the matching setting method must be called, or the
 * cached value stays in use.
 */
#include "game/common/SoundManager.h"

#include "engine/Prefs.h"
#include "engine/World.h"
#include "game/common/StoredValue.h"
#include "logic/PrefKeys.h"

void SoundManager::awake() {
    bgmOutput = &object().add_component<eng::AudioSource>();
    bgmOutput->loop = true;
    eftOutput = &object().add_component<eng::AudioSource>();
    eftOutput->loop = false;
    bgmVolumeSetting();
    eftVolumeSetting();
}

void SoundManager::playBGM(const eng::ClipPtr& source) {
    if (!bgmOutput || bgmOutput->clip == source) {
        return;  // the same track keeps playing without restarting
    }
    bgmOutput->set_volume(bgmVolume);
    bgmOutput->clip = source;
    bgmOutput->play();
}

void SoundManager::playEFT(const eng::ClipPtr& source) {
    if (!eftOutput) {
        return;
    }
    eftOutput->set_volume(eftVolume);
    eftOutput->play_one_shot(source);
}

void SoundManager::btnClick() {
    playEFT(eft_Btn_Click);
}

void SoundManager::bgmVolumeSetting() {
    eng::Prefs& prefs = world().prefs();
    // A missing key is stored as 1 first, since StoredValue would read it as 0 and the music would
    // start silent.
    if (!prefs.has(PrefKey::BgmVolume)) {
        prefs.set(PrefKey::BgmVolume, 1);
    }
    bgmVolume = static_cast<float>(StoredValue(prefs, PrefKey::BgmVolume));
    if (bgmOutput) {
        bgmOutput->set_volume(bgmVolume);
    }
}

void SoundManager::eftVolumeSetting() {
    eng::Prefs& prefs = world().prefs();
    if (!prefs.has(PrefKey::EftVolume)) {
        prefs.set(PrefKey::EftVolume, 1);
    }
    eftVolume = static_cast<float>(StoredValue(prefs, PrefKey::EftVolume));
    if (eftOutput) {
        eftOutput->set_volume(eftVolume);
    }
}
