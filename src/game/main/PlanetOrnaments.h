// The looping ornaments of the chapter planets: chocolate men, a jelly, crystals, a traffic
// light, a gear, lights and a television. Each starts itself and stops with its object.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Texture.h"

// Pops its men in one after another, then makes them hop and twist in turn after random pauses of
// 2 to 5 s.
class Chapter1ChocoManAnimation : public eng::Behaviour<Chapter1ChocoManAnimation> {
  public:
    std::vector<eng::Ref<eng::Object>> chocoManSet;
    void remap_refs(const eng::CloneMap& map) override {
        for (auto& o : chocoManSet)
            map.remap(o);
    }

  protected:
    void start() override;

  private:
    eng::Routine Dance();
};

// Squashes and stretches its own object, so it needs no references.
class Chapter1JellyAnimation : public eng::Behaviour<Chapter1JellyAnimation> {
  protected:
    void start() override { Wobble(); }

  private:
    void Wobble();
};

// Pops an object up, holds it and shrinks it away, over and over. Without myRect it acts on its
// own object.
class Chapter2CrystalScaleAnimation : public eng::Behaviour<Chapter2CrystalScaleAnimation> {
  public:
    eng::Ref<eng::Object> myRect;
    float startDelayTime = 0;
    // Seconds the crystal stays at full size before it shrinks, read afresh for each pop.
    float animationEndTime = 5;
    void remap_refs(const eng::CloneMap& map) override { map.remap(myRect); }

  protected:
    void on_enable() override;

  private:
    eng::Routine Pop(float delay);
};

// Swaps between the first two sprites of its set. With fewer than two, the image is left as it is.
class Chapter2TrafficLightAnimation : public eng::Behaviour<Chapter2TrafficLightAnimation> {
  public:
    eng::Ref<eng::Image> myImg;
    std::vector<eng::SpritePtr> animationSprSet;
    float animationSpeed = 1;
    // Overwritten from animationSpeed in start(), and the value the loop really waits on, in
    // seconds: a larger animationSpeed blinks more slowly.
    float myWaitTime = 1;
    bool isRedImg = false;
    void remap_refs(const eng::CloneMap& map) override { map.remap(myImg); }

  protected:
    void start() override;

  private:
    eng::Routine Blink();
};

class Chapter3GearInOutAnimation : public eng::Behaviour<Chapter3GearInOutAnimation> {
  public:
    eng::Ref<eng::Object> myRect;
    // Flipped before each move, so a gear that begins with false first goes by (20, -5).
    bool isIn = false;
    void remap_refs(const eng::CloneMap& map) override { map.remap(myRect); }

  protected:
    void start() override { start_routine(Move()); }

  private:
    eng::Routine Move();
};

// Fades a light in and out in colours drawn from its set, while the icon or the planet image
// flashes beside it.
class Chapter5LightEffect : public eng::Behaviour<Chapter5LightEffect> {
  public:
    eng::Ref<eng::Image> myImg;
    std::vector<eng::Color> lightColorSet;
    eng::Ref<eng::Image> iconImg, planetImg;
    bool onPlanetImage = false;
    // True when the planet image had the latest turn, so the icon is next.
    bool showPlanetImage = false;
    void remap_refs(const eng::CloneMap& map) override {
        map.remap(myImg);
        map.remap(iconImg);
        map.remap(planetImg);
    }

  protected:
    void start() override { start_routine(Cycle()); }

  private:
    eng::Routine Cycle();
    void Refresh();
};

class Chapter5TelevisionEffect : public eng::Behaviour<Chapter5TelevisionEffect> {
  public:
    eng::Ref<eng::Object> myRect;
    eng::Ref<eng::Image> myImg;
    void remap_refs(const eng::CloneMap& map) override {
        map.remap(myRect);
        map.remap(myImg);
    }

  protected:
    void start() override;
};
