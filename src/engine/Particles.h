// Simple particle bursts: sprites flung out from the object's pivot, falling and fading.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace eng {

class ParticleBurst : public Behaviour<ParticleBurst> {
  public:
    struct Particle {
        Vec2 position;  // UI units in the object's space
        Vec2 velocity;
        float age = 0, life = 1, size = 20, spin = 0, rotation = 0;
        Color color;
    };

    SpritePtr sprite;
    int count = 24;
    float life_min = 0.5f, life_max = 1.0f;
    float speed_min = 200, speed_max = 600;  // UI units per second
    float size_min = 12, size_max = 28;
    float gravity = -900;        // UI units per second squared
    float spread_degrees = 360;  // cone around `direction`
    float direction = 90;
    Color start_color = Color::white();
    Color end_color = {1, 1, 1, 0};
    bool play_on_enable = false;
    std::uint32_t seed = 1;

    void emit(int n);
    void emit() { emit(count); }
    const std::vector<Particle>& particles() const { return particles_; }
    bool playing() const { return !particles_.empty(); }

  protected:
    void on_enable() override;
    void update() override;

  private:
    std::vector<Particle> particles_;
    std::mt19937 rng_{seed};
};

}  // namespace eng
