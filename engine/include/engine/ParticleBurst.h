#pragma once

#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// A burst of sprites flying out from the object's position, each fading out over its lifetime.
/// Its own random sequence keeps the game's random numbers untouched by effects.
class ParticleBurst final : public Renderer {
public:
    struct Settings {
        Sprite sprite;
        int count = 12;
        float lifetime = 0.6f; // seconds
        float speed = 3.0f;    // world units per second
        float size = 0.3f;     // world units
        Color color;
        bool playOnStart = true;
    };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
    };

    ParticleBurst() = default;
    explicit ParticleBurst(Settings settings) : settings_(std::move(settings)) {}

    const Settings& GetSettings() const { return settings_; }
    /// Emits a new burst (particles of an earlier one keep flying).
    void Play();
    /// The living particles.
    const std::vector<Particle>& Particles() const { return particles_; }
    /// The colour of a particle, faded by its age.
    Color ColorOf(const Particle& particle) const;

protected:
    void Start() override;
    void Update() override;

private:
    friend class FramePainter;

    Settings settings_;
    Detail::ArtNote art_; // the painter's note of the picture, once drawn
    std::vector<Particle> particles_;
    uint32_t seed_ = 0x9e3779b9u;
};

} // namespace Engine
