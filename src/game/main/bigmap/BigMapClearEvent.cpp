/*
 * Plays the picture story of one big map in two ways. ImageAnimationStart resets what an earlier
 * run left, sends the pieces flying in one after another and starts GlowRoutine, which waits for
 * the landing, runs the glow, pops the finished picture and brings in the text. ShowReplayClearImg
 * is the quiet form: a shorter flight, then the picture, with no glow, sound or text, timed by
 * tween delays alone. Both return the pieces to the places ImagePosSet recorded, and both stop the
 * running routine and tweens, so either can interrupt the other.
 */
#include "game/main/bigmap/BigMapClearEvent.h"

#include "engine/Particles.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/common/DataBase.h"
#include "game/common/SoundManager.h"

namespace {

// Takes a pointer to member so that the clip is read after the SoundManager is known to exist;
// without one the effect is silent.
void PlayEffect(eng::ClipPtr SoundManager::*clip) {
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->playEFT(sound->*clip);
    }
}

}  // namespace

// Records where the pieces rest, so it must run before the first one is moved. myClearImgObj
// doubles as the done mark: once it is set, later calls leave the recorded places alone, even with
// pieces in mid-flight. That relies on myClearImg being assigned.
void BigMapClearEvent::ImagePosSet() {
    if (myClearImgObj) {
        return;
    }
    if (myClearImg) {
        myClearImgObj = &myClearImg->object();
    }
    for (auto& piece : myImgSet) {
        if (piece.imgRect) {
            piece.originalPos = piece.imgRect->anchored_position();
        }
    }
}

void BigMapClearEvent::ChaterDiscTextSet() {
    const DataBase* db = DataBase::GetInstance();
    // Without a database, or for a language not listed, the English text is used.
    switch (db != nullptr ? db->Language() : SystemLanguage::English) {
        case SystemLanguage::French:
            myDiscStr = chapterDisc_Fr;
            break;
        case SystemLanguage::Spanish:
            myDiscStr = chapterDisc_Es;
            break;
        case SystemLanguage::German:
            myDiscStr = chapterDisc_De;
            break;
        case SystemLanguage::Russian:
            myDiscStr = chapterDisc_Ru;
            break;
        case SystemLanguage::Japanese:
            myDiscStr = chapterDisc_Ja;
            break;
        case SystemLanguage::Korean:
            myDiscStr = chapterDisc_Kr;
            break;
        default:
            myDiscStr = chapterDisc_En;
            break;
    }
}

// The vector from a piece's resting place to its start, with y growing upwards: Left at 1200 gives
// (-1200, 0), Up gives (0, 1200).
eng::Vec2 BigMapClearEvent::Offset(ANIMATIONSTARTPOS side, float distance) const {
    switch (side) {
        case ANIMATIONSTARTPOS::Left:
            return {-distance, 0};
        case ANIMATIONSTARTPOS::Right:
            return {distance, 0};
        case ANIMATIONSTARTPOS::Up:
            return {0, distance};
        case ANIMATIONSTARTPOS::Down:
            return {0, -distance};
    }
    return {0, 0};
}

// Takes the glow material off the pieces, which would otherwise go on following its shared values.
void BigMapClearEvent::DefaultMaterial() {
    for (auto& piece : myImgSet) {
        if (piece.img) {
            piece.img->material = nullptr;
        }
    }
}

void BigMapClearEvent::ImageAnimationStart() {
    ChaterDiscTextSet();
    if (myCanvasGroup) {
        eng::kill_tweens(*myCanvasGroup);
        myCanvasGroup->alpha = 1;
    }
    if (chapterDiscGroup) {
        eng::kill_tweens(*chapterDiscGroup);
        chapterDiscGroup->alpha = 0;
    }
    if (chapterDiscText) {
        eng::kill_tweens(*chapterDiscText);
        chapterDiscText->text.clear();
    }
    // Must come before the pieces are placed, since the offsets below are added to the recorded
    // places.
    ImagePosSet();
    if (myClearImgObj) {
        eng::kill_tweens(*myClearImgObj);
        myClearImgObj->set_local_scale(0);
    }
    // A leftover flight would keep writing positions over the new start.
    for (auto& piece : myImgSet) {
        if (piece.imgRect) {
            eng::kill_tweens(*piece.imgRect);
        }
    }
    DefaultMaterial();
    for (std::size_t i = 0; i < myImgSet.size(); ++i) {
        auto& piece = myImgSet[i];
        if (!piece.imgRect) {
            continue;
        }
        piece.imgRect->set_anchored_position(piece.originalPos +
                                             Offset(piece.animationStartPos, kEventOffset));
        // The pieces share one material, so these values, and those GlowRoutine sets later, change
        // them together.
        if (piece.img && bigMapAnimationMat) {
            piece.img->material = bigMapAnimationMat;
            bigMapAnimationMat->set_float("_EffectAmount", 1);
            bigMapAnimationMat->set_float("_Intensity", 1);
        }
        // A flight lasts 1 s and the starts are 0.2 s apart: three pieces start at 0, 0.2 and 0.4
        // s, and the last lands at 1.4 s.
        eng::tween_anchor_pos(*piece.imgRect, piece.originalPos, 1)
            .set_ease(eng::Ease::OutCubic)
            .set_delay(0.2f * static_cast<float>(i));
    }
    // Two glow routines at once would fight over the shared material and the phase.
    if (myAnimationRoutine) {
        stop_routine(myAnimationRoutine);
    }
    phase = "flying";
    myAnimationRoutine = start_routine(GlowRoutine());
}

eng::Routine BigMapClearEvent::GlowRoutine() {
    // Waits out the staggered flight with 0.2 s to spare: three pieces give 1.6 s against a last
    // landing at 1.4 s.
    co_await eng::WaitSeconds{0.2f * static_cast<float>(myImgSet.size()) + 1};
    phase = "glowing";
    float t = 1;
    PlayEffect(&SoundManager::main_GetNewStoryBgSound);
    // t climbs from 1 to 3 at 5 per second, about 0.4 s, while _EffectAmount falls from 2 towards
    // 0.
    while (t < 3) {
        if (bigMapAnimationMat) {
            bigMapAnimationMat->set_float("_Intensity", t);
            bigMapAnimationMat->set_float("_EffectAmount", 3 - t);
        }
        t += 5 * world().time().delta;
        co_await eng::next_frame();
    }
    // The last value set in the loop is still above 0, because t was below 3 there; this sets the
    // exact end.
    if (bigMapAnimationMat) {
        bigMapAnimationMat->set_float("_EffectAmount", 0);
    }
    // The way back runs at 1 per second, so _Intensity takes about 2 s to return to 1.
    while (t > 1) {
        if (bigMapAnimationMat) {
            bigMapAnimationMat->set_float("_Intensity", t);
        }
        t -= world().time().delta;
        co_await eng::next_frame();
    }
    DefaultMaterial();
    phase = "picture";
    if (myClearImgObj) {
        eng::tween_scale(*myClearImgObj, 1, 0.5f).set_ease(eng::Ease::OutBack);
    }
    PlayEffect(&SoundManager::main_GetNewStoryImg);
    if (getNewItemParticleObj && myClearImgObj) {
        getNewItemParticleObj->set_world_position(myClearImgObj->world_position());
        if (auto* burst = getNewItemParticleObj->get_component<eng::ParticleBurst>()) {
            burst->emit();
        }
    }
    // Kept at zero size through the 1 s pause, then restored together with the fade.
    if (chapterDiscGroup) {
        chapterDiscGroup->object().set_local_scale(0);
    }
    co_await eng::WaitSeconds{1};
    phase = "story";
    if (chapterDiscGroup) {
        chapterDiscGroup->object().set_local_scale(1);
        eng::tween_fade(*chapterDiscGroup, 1, 1);
    }
    if (chapterDiscText) {
        // The delay matches the group's 1 s fade, so the typing begins once the text box is fully
        // visible.
        eng::tween_text(*chapterDiscText, myDiscStr, 1).set_delay(1).set_ease(eng::Ease::Linear);
    }
}

void BigMapClearEvent::ShowReplayClearImg() {
    // A glow routine still running would bring the glow and the story text into the middle of the
    // preview.
    if (myAnimationRoutine) {
        stop_routine(myAnimationRoutine);
        myAnimationRoutine = {};
    }
    ChaterDiscTextSet();
    if (chapterDiscGroup) {
        chapterDiscGroup->alpha = 0;
    }
    if (myCanvasGroup) {
        eng::kill_tweens(*myCanvasGroup);
        myCanvasGroup->alpha = 0;
        eng::tween_fade(*myCanvasGroup, 1, 1.5f).set_ease(eng::Ease::InCubic);
    }
    ImagePosSet();
    if (myClearImgObj) {
        eng::kill_tweens(*myClearImgObj);
        myClearImgObj->set_local_scale(0);
    }
    DefaultMaterial();
    for (std::size_t i = 0; i < myImgSet.size(); ++i) {
        auto& piece = myImgSet[i];
        if (!piece.imgRect) {
            continue;
        }
        eng::kill_tweens(*piece.imgRect);
        piece.imgRect->set_anchored_position(piece.originalPos +
                                             Offset(piece.animationStartPos, kPreviewOffset));
        eng::tween_anchor_pos(*piece.imgRect, piece.originalPos, 1)
            .set_ease(eng::Ease::OutCubic)
            .set_delay(0.2f * static_cast<float>(i));
    }
    if (myClearImgObj) {
        // There is no routine here: the delay alone places the pop after the flight, 1.6 s in with
        // three pieces.
        eng::tween_scale(*myClearImgObj, 1, 0.3f)
            .set_ease(eng::Ease::OutBack)
            .set_delay(0.2f * static_cast<float>(myImgSet.size()) + 1);
    }
    if (chapterDiscGroup) {
        chapterDiscGroup->object().set_local_scale(0);
        eng::kill_tweens(*chapterDiscGroup);
        chapterDiscGroup->alpha = 0;
    }
    if (chapterDiscText) {
        eng::kill_tweens(*chapterDiscText);
    }
    phase = "preview";
}

void BigMapClearEvent::HideReplayClearImg() {
    phase = "idle";
    if (!myCanvasGroup) {
        object().set_active(false);
        return;
    }
    eng::kill_tweens(*myCanvasGroup);
    eng::Ref<eng::Object> self(&object());
    // The object has to stay active until the fade ends; the Ref covers an event destroyed before
    // then.
    eng::tween_fade(*myCanvasGroup, 0, 1).on_complete([self] {
        if (self) {
            self->set_active(false);
        }
    });
}

std::string BigMapClearEvent::Phase() const {
    // The stored phase keeps its last value after a run, so an inactive event has to be reported
    // as idle here.
    return object().active_in_hierarchy() ? phase : "idle";
}

void BigMapClearEvent::remap_refs(const eng::CloneMap& map) {
    for (auto& p : myImgSet) {
        map.remap(p.imgRect);
        map.remap(p.img);
    }
    map.remap(myClearImg);
    map.remap(myClearImgObj);
    map.remap(chapterDiscGroup);
    map.remap(chapterDiscText);
    map.remap(myCanvasGroup);
    map.remap(getNewItemParticleObj);
}
