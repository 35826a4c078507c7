// One planet of the carousel: scaled and shadowed by its distance from the carousel's centre,
// and the object groups it shows for the chapter's completed pages.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"

class PlanetScaleSetting : public eng::Behaviour<PlanetScaleSetting> {
  public:
    struct PlanetObjectSet {
        std::vector<eng::Ref<eng::Object>> objectSet;
    };

    eng::Ref<eng::Object> coordRect;
    eng::Ref<eng::Image> myShadowImg;
    eng::Ref<eng::Object> myTransform;
    float objDistance = 0;
    float nextDistance = 0;
    std::vector<PlanetObjectSet> myPlanetObjectSet;

    void ObjectSetting(int Objnum);
    void newObjectGetStartSetting(int objNum);
    void NewObjectGetEvent(int objNum);
    void PlanetScaleSettingStart();
    // How many groups show now (for the driver).
    int ShownGroups() const;

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void start() override;
    void update() override;

  private:
    float Distance() const;
};
