// The five pages of the "Intro" scene, each a short animated comic page; their elements and end
// positions come from the scene layout (StoreEndPositions reads them once it is laid out).
#pragma once

#include "engine/Graphic.h"
#include "game/intro/IntroPage.h"

// BuildPage1 assigns the four references from outside, which is why they are public, and then
// calls StoreEndPositions.
class Page1Animation : public eng::Behaviour<Page1Animation, IntroPage> {
  public:
    // wakeUpBubbleRect hangs from the page itself, not from a panel, so moving scene2Rect does not
    // carry it along.
    ObjRef scene1Rect, scene2Rect, scene3Rect, wakeUpBubbleRect;
    eng::Vec2 scene1AnimationEndPos, scene2AnimationEndPos, scene3AnimationEndPos;

    // Call it once the references are set and while the panels still stand where the layout put
    // them; after an animation has moved them it would record the wrong places.
    void StoreEndPositions();
    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void StartState() override;
    eng::Routine PlayStep(int step) override;
    void SettleLastStep() override;

  private:
    eng::Routine PlayAnimation1();
    eng::Routine PlayAnimation2();
    eng::Routine PlayAnimation3();
};

class Page2Animation : public eng::Behaviour<Page2Animation, IntroPage> {
  public:
    // The bubbles are children of their panels and travel with them. scene3SpaceShip is a plain
    // holder without an image of its own; moving it moves both the ship and its glow.
    ObjRef scene1Rect, scene2Rect, scene3Rect, scene1Bubble1, scene1Bubble2, scene2Bubble1,
        scene3Bubble1, scene3SpaceShip;
    // The image of the glow, not of the ship, so a change to its colour leaves the ship picture
    // alone.
    eng::Ref<eng::Image> scene3SpaceShipImg;
    eng::Vec2 scene1AnimationEndPos, scene2AnimationEndPos, scene3AnimationEndPos;

    void StoreEndPositions();
    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void StartState() override;
    eng::Routine PlayStep(int step) override;
    void SettleLastStep() override;

  private:
    eng::Routine PlayAnimation1();
    eng::Routine PlayAnimation2();
    eng::Routine PlayAnimation3();
};

class Page3Animation : public eng::Behaviour<Page3Animation, IntroPage> {
  public:
    ObjRef scene1Rect, scene2Rect, scene3Rect;
    eng::Vec2 scene1AnimationEndPos, scene2AnimationEndPos, scene3AnimationEndPos;

    void StoreEndPositions();
    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void StartState() override;
    eng::Routine PlayStep(int step) override;
    void SettleLastStep() override;

  private:
    eng::Routine PlayAnimation1();
    eng::Routine PlayAnimation2();
    eng::Routine PlayAnimation3();
};

class Page4Animation : public eng::Behaviour<Page4Animation, IntroPage> {
  public:
    // This page has no stacked panels: the three objects lie over one full-page picture, and only
    // the ship has a stored end position.
    ObjRef meteoSetRect, spaceShipRect, chairRect;
    // Sits on the page object, so it acts on the whole page, backdrop included.
    eng::Ref<eng::CanvasGroup> myCanvas;
    eng::Vec2 spaceShipEndPos;

    void StoreEndPositions();
    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void StartState() override;
    eng::Routine PlayStep(int step) override;
    void SettleLastStep() override;

  private:
    eng::Routine PlayAnimation1();
    eng::Routine PlayAnimation2();
    eng::Routine PlayAnimation3();
};

// Two animated steps; the closing step is number 3.
class Page5Animation : public eng::Behaviour<Page5Animation, IntroPage> {
  public:
    // Both bubbles belong to the first panel; the second has none.
    ObjRef scene1Rect, scene2Rect, scene1Bubble1, scene1Bubble2;
    eng::Vec2 scene1AnimationEndPos, scene2AnimationEndPos;

    // Matches the two PlayAnimation routines below; the other pages declare three and keep the
    // inherited value.
    int LastStep() const override { return 2; }
    void StoreEndPositions();
    void remap_refs(const eng::CloneMap& map) override;

  protected:
    void StartState() override;
    eng::Routine PlayStep(int step) override;
    void SettleLastStep() override;

  private:
    eng::Routine PlayAnimation1();
    eng::Routine PlayAnimation2();
};
