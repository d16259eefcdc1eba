/*
 * Throws out particles from the object's position in random directions, moves them each update and
 * drops them at the end of their lifetime.
 */
#include "engine/ParticleBurst.h"

#include "EffectRandom.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <cmath>

namespace Engine {

void ParticleBurst::Start() {
    if (settings_.playOnStart) Play();
}

void ParticleBurst::Play() {
    Vector3 origin = GetTransform().GetPosition();
    for (int i = 0; i < settings_.count; ++i) {
        float angle = NextEffectRandom(seed_) * 2 * Mathf::Pi;
        // A draw of 0 gives half the set speed, 0.5 three quarters.
        float speed = settings_.speed * (0.5f + NextEffectRandom(seed_) * 0.5f);
        particles_.push_back({origin, Vector3{std::cos(angle), std::sin(angle)} * speed, 0});
    }
}

void ParticleBurst::Update() {
    float dt = Time::DeltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= settings_.lifetime; });
}

Color ParticleBurst::ColorOf(const Particle& particle) const {
    Color c = settings_.color;
    // Fades evenly with age: at a quarter of the lifetime, three quarters of the alpha remain. A
    // lifetime of zero avoids the division.
    c.a *= settings_.lifetime > 0 ? Mathf::Clamp01(1 - particle.age / settings_.lifetime) : 0;
    return c;
}

} // namespace Engine
