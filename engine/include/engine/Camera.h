#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

/// An orthographic camera looking down the z axis from its object's position. Screen points are
/// pixels with the origin at the bottom left; viewport points run 0..1 across the screen.
class Camera final : public Component {
public:
    /// Half the height of the view in world units at the reference aspect.
    float GetOrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    /// The aspect (width / height) the view is authored for; a narrower screen shows more height,
    /// so the authored width always stays in view.
    float GetReferenceAspect() const { return referenceAspect_; }
    void SetReferenceAspect(float aspect) { referenceAspect_ = aspect; }

    /// Half the visible height and width in world units on the current screen.
    float HalfHeight() const;
    float HalfWidth() const;

    Vector2 ScreenToViewportPoint(Vector2 screen) const;
    Vector2 ViewportToScreenPoint(Vector2 viewport) const;
    Vector3 ViewportToWorldPoint(Vector2 viewport) const;
    Vector2 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;

    /// The first active camera tagged "MainCamera", or nullptr. Asked for every point a world canvas
    /// draws, so it looks at the enabled cameras, not the scenes, unless several could answer.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5.4f;
    float referenceAspect_ = 16.0f / 9.0f;
};

} // namespace Engine
