#pragma once

namespace Engine {

/// Something drawn partly filled (gauges, cooldown images): what fill tweens animate.
class Filled {
public:
    virtual ~Filled() = default;
    /// The filled fraction, 0..1.
    virtual float GetFillAmount() const = 0;
    /// Sets the filled fraction, 0..1.
    virtual void SetFillAmount(float amount) = 0;
};

} // namespace Engine
