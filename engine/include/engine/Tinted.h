#pragma once

#include "engine/Math.h"

namespace Engine {

/// Something drawn with a colour (sprites, images, texts): what colour and fade tweens animate.
class Tinted {
public:
    virtual ~Tinted() = default;
    /// The current colour, alpha included.
    virtual Color GetColor() const = 0;
    /// Replaces the colour, alpha included.
    virtual void SetColor(Color color) = 0;
};

} // namespace Engine
