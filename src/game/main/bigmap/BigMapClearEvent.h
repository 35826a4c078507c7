// The story event of one big map: its pieces fly in from the screen edges and glow, the
// finished picture pops in with a burst, and the story text is typed in. Also a quieter preview.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Material.h"

class BigMapClearEvent : public eng::Behaviour<BigMapClearEvent> {
  public:
    enum class ANIMATIONSTARTPOS { Left = 0, Right = 1, Up = 2, Down = 3 };

    struct BigMapImageInfo {
        eng::Ref<eng::Object> imgRect;
        eng::Ref<eng::Image> img;
        eng::Vec2 originalPos;
        ANIMATIONSTARTPOS animationStartPos = ANIMATIONSTARTPOS::Left;
    };

    // How far a piece starts off its place: the full event and the preview.
    static constexpr float kEventOffset = 1200;
    static constexpr float kPreviewOffset = 600;

    std::string mapKey;
    std::vector<BigMapImageInfo> myImgSet;
    eng::Ref<eng::Image> myClearImg;
    eng::Ref<eng::Object> myClearImgObj;
    eng::Ref<eng::CanvasGroup> chapterDiscGroup;
    eng::Ref<eng::Text> chapterDiscText;
    eng::Ref<eng::CanvasGroup> myCanvasGroup;
    std::string chapterDisc_Kr, chapterDisc_En, chapterDisc_Ja, chapterDisc_De, chapterDisc_Fr,
        chapterDisc_Ru, chapterDisc_Es;
    eng::Ref<eng::Object> getNewItemParticleObj;
    std::string myDiscStr;
    eng::RoutineHandle myAnimationRoutine;
    // The glow shared by every piece (the sprite registry's big-map animation material).
    eng::MaterialPtr bigMapAnimationMat;

    void ImagePosSet();
    void ChaterDiscTextSet();
    void ImageAnimationStart();
    void ShowReplayClearImg();
    void HideReplayClearImg();

    // Where the event is now, for scripts: "flying", "glowing", "picture", "story" or "idle".
    std::string Phase() const;

    void remap_refs(const eng::CloneMap& map) override;

  private:
    eng::Routine GlowRoutine();
    eng::Vec2 Offset(ANIMATIONSTARTPOS side, float distance) const;
    void DefaultMaterial();
    std::string phase = "idle";
};
