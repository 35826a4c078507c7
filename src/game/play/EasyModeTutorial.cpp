/*
 * Moves the pointer onto its target and fades it in to 0.7 opacity each time it is enabled, and
 * runs the optionManager callback, if one is set, when it is disabled.
 */
#include "game/play/EasyModeTutorial.h"

#include "engine/Tweens.h"
#include "engine/World.h"

void EasyModeTutorial::on_enable() {
    if (!myRect) {
        myRect = &object();
    }
    if (!myImg) {
        myImg = object().get_component<eng::Image>();
    }
    if (targetRect) {
        myRect->set_world_position(targetRect->world_position());
    }
    if (eng::Image* img = myImg.get()) {
        img->alpha_hit_threshold = 0.1f;
        // A fade left from an earlier showing is killed before the alpha is set to 0, so that it
        // cannot overwrite it.
        eng::kill_tweens(*img);
        img->color.a = 0;
        eng::tween_fade(*img, 0.7f, 0.3f);
    }
}

void EasyModeTutorial::on_disable() {
    if (optionManager) {
        optionManager();
    }
}
