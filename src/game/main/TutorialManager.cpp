/*
 * Shows one step of the first-start guidance at a time. Tutorial1Start and Tutorial2Start go
 * through ShowStep, which swaps the step objects and fades in the dimming; the second step is then
 * moved onto its target. ShownStep works out the step from which object is active, so no separate
 * number is kept.
 */
#include "game/main/TutorialManager.h"

#include "engine/Tweens.h"

void TutorialManager::remap_refs(const eng::CloneMap& map) {
    for (auto& img : tutorialBgImgSet)
        map.remap(img);
    for (auto& o : tutorialObjSet)
        map.remap(o);
    map.remap(tutorial2StartPos);
    for (auto& o : captionSet)
        map.remap(o);
}

void TutorialManager::start() {
    for (const auto& img : tutorialBgImgSet) {
        // Parts of the image fainter than 0.1 alpha do not catch a touch, which is what opens the
        // cut-out.
        if (img)
            img->alpha_hit_threshold = 0.1f;
    }
}

void TutorialManager::ShowStep(std::size_t index) {
    for (const auto& o : tutorialObjSet) {
        if (o)
            o->set_active(false);
    }
    if (index < tutorialObjSet.size() && tutorialObjSet[index]) {
        tutorialObjSet[index]->set_active(true);
    }
    if (index >= tutorialBgImgSet.size() || !tutorialBgImgSet[index]) {
        return;
    }
    eng::Image& bg = *tutorialBgImgSet[index];
    eng::kill_tweens(bg);
    const eng::Ref<eng::Image> ref(&bg);
    // A zero-length fade clears the dimming, then its completion fades it up to 0.7. The callback
    // holds a Ref because the image may be gone by then.
    eng::tween_fade(bg, 0, 0).on_complete([ref] {
        if (ref)
            eng::tween_fade(*ref, 0.7f, 0.4f);
    });
}

void TutorialManager::Tutorial1Start() {
    ShowStep(0);
}

void TutorialManager::Tutorial2Start() {
    ShowStep(1);
    if (tutorialObjSet.size() > 1 && tutorialObjSet[1] && tutorial2StartPos) {
        tutorialObjSet[1]->set_world_position(tutorial2StartPos->world_position());
    }
    if (captionSet.size() > 1 && captionSet[1]) {
        eng::Object& words = *captionSet[1];
        // Done after the move above, which can carry the words along: x returns to this object's
        // own.
        words.set_world_position({object().world_position().x, words.world_position().y});
    }
}

int TutorialManager::ShownStep() const {
    if (!object().active_in_hierarchy()) {
        return 0;
    }
    for (std::size_t i = 0; i < tutorialObjSet.size(); ++i) {
        if (tutorialObjSet[i] && tutorialObjSet[i]->active_in_hierarchy()) {
            // Steps count from 1, so index 1 reports 2 and 0 stays free for none.
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}
