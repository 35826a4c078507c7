// One button of the replay popup's strip: a big map of the current chapter, its clear picture
// once complete; a tap selects it for the preview.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Graphic.h"

class ReplayPopup;

class ReplayBtn : public eng::Behaviour<ReplayBtn> {
  public:
    std::string btnNum;  // "1" .. "12"
    std::string chapter1MapKey, chapter2MapKey, chapter3MapKey, chapter4MapKey;
    std::string curChapterMapKey;
    eng::Ref<eng::Image> myImg;
    eng::SpritePtr notCompleteImg;
    bool isMapClear = false;
    eng::Ref<ReplayPopup> replayPopup;

    void MapKeySetting();
    void OnClick();
    void BtnClickSoundOn();

    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void on_enable() override { MapKeySetting(); }
};
