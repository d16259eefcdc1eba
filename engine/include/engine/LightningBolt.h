#pragma once

#include "engine/Math.h"
#include "engine/Renderer.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// A jagged line between two world points that re-forms a few times a second, like a bolt.
class LightningBolt final : public Renderer {
public:
    /// Sets both ends in world units.
    void SetPoints(Vector3 from, Vector3 to);
    Vector3 GetFrom() const { return from_; }
    Vector3 GetTo() const { return to_; }
    /// Number of straight pieces (at least 1).
    void SetSegments(int segments);
    /// How far the joints stray sideways, in world units.
    void SetJaggedness(float units) { jaggedness_ = units; }
    /// Line width in world units.
    float GetWidth() const { return width_; }
    void SetWidth(float units) { width_ = units; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// The joints from one end to the other, in world units.
    const std::vector<Vector3>& Points() const { return points_; }

protected:
    void Update() override;

private:
    void Reshape();

    Vector3 from_, to_;
    int segments_ = 8;
    float jaggedness_ = 0.25f;
    float width_ = 0.08f;
    Color color_ = Color::FromHex(0xbfe6ff);
    float sinceReshape_ = 0;
    uint32_t seed_ = 0x2545f491u;
    std::vector<Vector3> points_;
};

} // namespace Engine
