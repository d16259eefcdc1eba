#pragma once

#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Tinted.h"

#include <cstdint>
#include <string_view>

namespace Engine {

/// Draws a sprite in the world: `size` world units (times the object's scale), placed so that
/// `pivot` (0..1 across the sprite, origin bottom left) sits on the object's position.
class SpriteRenderer final : public Renderer, public Tinted {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite, Vector2 size = {1, 1}) : sprite_(std::move(sprite)), size_(size) {}

    const Sprite& GetSprite() const { return sprite_; }
    /// Shows `sprite`, reusing the storage of the name held (no allocation once it fits).
    void SetSprite(const Sprite& sprite) {
        sprite_ = sprite;
        art_ = {};
    }
    /// Shows the whole image at `path`, reusing the storage of the name held (no allocation once it fits).
    void SetSpritePath(std::string_view path) {
        sprite_.path.assign(path);
        sprite_.region = Rect{0, 0, 1, 1};
        art_ = {};
    }
    /// Size in world units before the object's scale.
    Vector2 GetSize() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    /// The point of the sprite on the object's position.
    Vector2 GetPivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    /// Mirrors the picture left to right.
    bool GetFlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }

    Color GetColor() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }
    /// Brightens the picture by drawing it again over itself, added at this strength (0 none, 1 double).
    float GetGlow() const { return glow_; }
    void SetGlow(float glow) { glow_ = glow; }

private:
    friend class FramePainter;

    Sprite sprite_;
    Detail::ArtNote art_; // the painter's note of the picture, once drawn
    float glow_ = 0;
    Vector2 size_{1, 1};
    Vector2 pivot_{0.5f, 0.5f};
    Color color_;
    bool flipX_ = false;
};

} // namespace Engine
