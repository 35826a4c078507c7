/*
 * Sizes a planet by how far it lies from a reference object, and shows or reveals the groups of
 * objects on it. update() measures the distance every frame but restyles the planet only after a
 * noticeable change, through the same method that start() uses for the first look. The group
 * methods are independent of this and work on indexes into myPlanetObjectSet.
 */
#include "game/main/PlanetScaleSetting.h"

#include <cmath>

#include "engine/Tweens.h"
#include "game/common/SoundManager.h"
#include "logic/MainRules.h"

void PlanetScaleSetting::remap_refs(const eng::CloneMap& map) {
    map.remap(coordRect);
    map.remap(myShadowImg);
    map.remap(myTransform);
    for (auto& set : myPlanetObjectSet) {
        for (auto& o : set.objectSet)
            map.remap(o);
    }
}

float PlanetScaleSetting::Distance() const {
    if (!coordRect) {
        // Without a reference object the planet is treated as lying exactly at the centre.
        return 0;
    }
    return eng::Vec2::distance(coordRect->world_position(), object().world_position());
}

void PlanetScaleSetting::start() {
    myTransform = &object();
    objDistance = nextDistance = Distance();
    PlanetScaleSettingStart();
}

void PlanetScaleSetting::update() {
    nextDistance = Distance();
    // Compared with the distance last applied, not last frame's, so slow drift adds up: two steps
    // of 0.015 make 0.03 and trigger a restyle.
    if (std::fabs(objDistance - nextDistance) > 0.02f) {
        objDistance = nextDistance;
        PlanetScaleSettingStart();
    }
}

void PlanetScaleSetting::PlanetScaleSettingStart() {
    const float s = world::PlanetScaleAt(nextDistance);
    object().set_local_scale(eng::Vec3{s, s, 1});
    if (myShadowImg) {
        // The shadow fades with the scale: at scale 1 its alpha is 0.7.
        myShadowImg->color = eng::Color{1, 1, 1, s - 0.3f};
    }
}

void PlanetScaleSetting::ObjectSetting(int n) {
    // Shows groups 0 to n - 1 and hides the rest, so zero or a negative n hides them all.
    for (std::size_t i = 0; i < myPlanetObjectSet.size(); ++i) {
        for (auto& o : myPlanetObjectSet[i].objectSet) {
            if (o)
                o->set_active(static_cast<int>(i) < n);
        }
    }
}

void PlanetScaleSetting::newObjectGetStartSetting(int n) {
    // Holds back the newest group: for n = 3, groups 0 and 1 show and group 2 stays hidden, ready
    // for NewObjectGetEvent(2) to reveal.
    ObjectSetting(n - 1);
}

void PlanetScaleSetting::NewObjectGetEvent(int g) {
    if (g < 0 || g >= static_cast<int>(myPlanetObjectSet.size())) {
        return;
    }
    int j = 0;
    for (auto& ref : myPlanetObjectSet[static_cast<std::size_t>(g)].objectSet) {
        eng::Object* o = ref.get();
        if (o == nullptr) {
            continue;
        }
        o->set_active(true);
        o->set_local_scale(0.f);
        // j counts only the objects that exist, so empty slots leave no gap in the 0.2 s stagger.
        // The sound plays as each object's own tween starts.
        eng::tween_scale(*o, 1, 0.3f)
            .set_ease(eng::Ease::OutBack)
            .set_delay(0.2f * static_cast<float>(j++))
            .on_start([] {
                if (SoundManager* s = SoundManager::GetInstance()) {
                    s->playEFT(s->main_GetNewObj);
                }
            });
    }
}

int PlanetScaleSetting::ShownGroups() const {
    int n = 0;
    for (const auto& set : myPlanetObjectSet) {
        // A group counts only if it has objects and every one is switched on itself, whatever its
        // parents' state.
        bool shown = !set.objectSet.empty();
        for (const auto& o : set.objectSet) {
            shown = shown && o && o->active_self();
        }
        n += shown ? 1 : 0;
    }
    return n;
}
