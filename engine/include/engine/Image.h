#pragma once

#include "engine/Filled.h"
#include "engine/Graphic.h"
#include "engine/Sprite.h"

#include <cstdint>

namespace Engine {

/// A UI picture filling its rectangle: a sprite, or a plain colour when it has none. A fill amount
/// below 1 shows part of it: from the left (horizontal) or clockwise from the top (radial).
class Image final : public Graphic, public Filled {
public:
    enum class FillMethod { None, Horizontal, Radial360 };

    Image() : Graphic(Color::White(), true) {}
    explicit Image(Sprite sprite, Color color = Color::White())
        : Graphic(color, true), sprite_(std::move(sprite)) {}
    explicit Image(Color color) : Graphic(color, true) {}

    const Sprite& GetSprite() const { return sprite_; }
    /// Shows `sprite`, reusing the storage of the name held (no allocation once it fits).
    void SetSprite(const Sprite& sprite) {
        sprite_ = sprite;
        art_ = {};
    }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }

    /// Brightens the picture by drawing it again over itself, added at this strength (0 none, 1 double).
    float GetGlow() const { return glow_; }
    void SetGlow(float glow) { glow_ = glow; }

    float GetFillAmount() const override { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount) override { fillAmount_ = Mathf::Clamp01(amount); }

private:
    friend class FramePainter;

    Sprite sprite_;
    Detail::ArtNote art_; // the painter's note of the picture, once drawn
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
    float glow_ = 0;
};

} // namespace Engine
