#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"

namespace TD::Game {

/// A shot of a tower: pure show, the hit has been applied already. Flies by itself, then goes back to the
/// pool it was taken from (towers take their shots with `InstantiatePooled`), so every flight starts anew.
class TowerBullet : public Engine::Component {
public:
    /// Sets off towards where `target` stands now.
    virtual void StartFly(Engine::GameObject& target);
};

/// Straight from the start to `end` with the curve's value added as height; progress grows by `rate`
/// per scaled second times the time scale. With `local` it works relative to the parent.
Engine::Routine CurvedFlight(Engine::Transform& body, Engine::Vector3 end,
                             const Engine::AnimationCurve& curve, float rate, bool local);

class Arrow final : public TowerBullet {
public:
    void StartFly(Engine::GameObject& target) override;
    Engine::AnimationCurve flyingCurve;

private:
    Engine::Routine Fly(Engine::Vector3 end);
};

class Bomb final : public TowerBullet {
public:
    void StartFly(Engine::GameObject& target) override;
    Engine::AnimationCurve flyingCurve;
    Engine::Ref<Engine::GameObject> explosionFx;
    Engine::Ref<Engine::SpriteRenderer> bombSpreRenderer;

private:
    Engine::Routine Fly(Engine::Vector3 end);
};

/// A thrown knight, spinning as it flies and shrinking away where it lands.
class Knight final : public TowerBullet {
public:
    void StartFly(Engine::GameObject& target) override;
    Engine::AnimationCurve flyingCurve;

private:
    Engine::Routine Fly(Engine::Vector3 end);
};

/// A bolt from the shoot point whose far end follows the target for three short steps.
class Lighting final : public TowerBullet {
public:
    void StartFly(Engine::GameObject& target) override;
    Engine::Ref<Engine::GameObject> lightingEndTransform;

private:
    Engine::Routine Strike(Engine::Ref<Engine::GameObject> target);
};

/// A flying effect that lands on its parent's origin on its own first frame.
class FlyingBolt final : public Engine::Component {
public:
    Engine::AnimationCurve flyingCurve;
    Engine::Ref<Engine::GameObject> FXArea;

protected:
    void Start() override;

private:
    Engine::Routine Fly();
};

} // namespace TD::Game
