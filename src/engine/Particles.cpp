/*
 * Emits particles with random direction, speed, life, size and spin, then moves, fades and drops
 * them on each update. Enabling reseeds the generator, so the same settings repeat the same burst.
 */
#include "engine/Particles.h"

#include <cmath>
#include <numbers>

#include "engine/World.h"

namespace eng {

namespace {
float uniform(std::mt19937& rng, float a, float b) {
    // Draws in steps of a millionth of the range: a remainder of 500000 between 0.5 and 1 gives
    // 0.75.
    return a + (b - a) * static_cast<float>(rng() % 1000000u) / 1000000.f;
}
}  // namespace

void ParticleBurst::on_enable() {
    rng_.seed(seed);
    if (play_on_enable) {
        emit();
    }
}

void ParticleBurst::emit(int n) {
    for (int i = 0; i < n; ++i) {
        Particle p;
        // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to
        // 120 degrees.
        const float angle = (direction + uniform(rng_, -0.5f, 0.5f) * spread_degrees) *
                            std::numbers::pi_v<float> / 180;
        const float speed = uniform(rng_, speed_min, speed_max);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.life = uniform(rng_, life_min, life_max);
        p.size = uniform(rng_, size_min, size_max);
        p.spin = uniform(rng_, -360, 360);
        p.color = start_color;
        particles_.push_back(p);
    }
}

void ParticleBurst::update() {
    const float dt = world().time().delta;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        p.color = lerp(start_color, end_color, std::min(1.f, p.age / p.life));
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace eng
