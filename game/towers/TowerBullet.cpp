/*
 * Moves tower shots with routines: `StartFly` reads the target's position and starts the class's
 * own routine, which waits for `CurvedFlight`, plays its ending and releases the object.
 * `Lighting` makes no flight and reads its target anew at each step. `FlyingBolt` is no
 * `TowerBullet`: it sets off in `Start` and is destroyed, not released.
 */
#include "towers/TowerBullet.h"

#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace TD::Game {

void TowerBullet::StartFly(Engine::GameObject&) {}

// At time scale 1 a rate of 5 takes about 0.2 seconds; at scale 2 progress grows four times as
// fast in real time, so about 0.05. At scale 0 the body hangs where it is.
Engine::Routine CurvedFlight(Engine::Transform& body, Engine::Vector3 end,
                             const Engine::AnimationCurve& curve, float rate, bool local) {
    float t = 0;
    const Engine::Vector3 start = local ? body.GetLocalPosition() : body.GetPosition();
    // The test comes after the move, so the last pass has t at 1 or more and puts the body on
    // `end` plus the curve's value.
    do {
        // The time scale counts twice: once in the scaled frame time and once as a factor.
        t += rate * Engine::Time::DeltaTime() * Engine::Time::GetTimeScale();
        // Only the straight part is clamped: at t = 1.05 it stays at `end`, while the curve is
        // still read at 1.05.
        const Engine::Vector3 p =
            start + (end - start) * Engine::Mathf::Clamp01(t) + Engine::Vector3(0, 1, 0) * curve.Evaluate(t);
        if (local)
            body.SetLocalPosition(p);
        else
            body.SetPosition(p);
        co_await Engine::EndOfFrame{};
    } while (t < 1);
}

void Arrow::StartFly(Engine::GameObject& target) {
    TowerBullet::StartFly(target);
    StartRoutine(Fly(target.GetTransform().GetPosition()));
}

Engine::Routine Arrow::Fly(Engine::Vector3 end) {
    co_await StartRoutine(CurvedFlight(GetTransform(), end, flyingCurve, 5, false));
    Engine::Release(GetGameObject());
}

void Bomb::StartFly(Engine::GameObject& target) {
    TowerBullet::StartFly(target);
    StartRoutine(Fly(target.GetTransform().GetPosition()));
}

Engine::Routine Bomb::Fly(Engine::Vector3 end) {
    co_await StartRoutine(CurvedFlight(GetTransform(), end, flyingCurve, 5, false));
    if (explosionFx) explosionFx->SetActive(true);
    if (bombSpreRenderer) bombSpreRenderer->SetEnabled(false);
    co_await Engine::WaitForSeconds{0.45};
    Engine::Release(GetGameObject());
}

void Knight::StartFly(Engine::GameObject& target) {
    TowerBullet::StartFly(target);
    StartRoutine(Fly(target.GetTransform().GetPosition()));
    Engine::Tween::Rotate(GetTransform(), 180, 0.1f).SetLoops(-1, Engine::LoopType::Restart);
}

Engine::Routine Knight::Fly(Engine::Vector3 end) {
    co_await StartRoutine(CurvedFlight(GetTransform(), end, flyingCurve, 2, false));
    // The release waits for the shrinking to finish, and the reference is tested because the
    // object may be gone by then.
    Engine::Tween::Scale(GetTransform(), 0.0f, 0.1f)
        .OnComplete([self = Engine::Ref<Engine::GameObject>(&GetGameObject())] {
            if (self) Engine::Release(*self);
        });
}

void Lighting::StartFly(Engine::GameObject& target) {
    TowerBullet::StartFly(target);
    StartRoutine(Strike(&target));
}

Engine::Routine Lighting::Strike(Engine::Ref<Engine::GameObject> target) {
    Engine::Vector3 lastTargetPosition;
    for (float iterations = 3; iterations > 0;) {
        // When the target is gone, the bolt's end stays at the last position read.
        if (target) lastTargetPosition = target->GetTransform().GetPosition();
        if (lightingEndTransform) lightingEndTransform->GetTransform().SetPosition(lastTargetPosition);
        iterations -= 1;
        co_await Engine::WaitForSeconds{0.05};
    }
    Engine::Release(GetGameObject());
}

void FlyingBolt::Start() { StartRoutine(Fly()); }

Engine::Routine FlyingBolt::Fly() {
    co_await StartRoutine(CurvedFlight(GetTransform(), Engine::Vector3(), flyingCurve, 2, true));
    if (FXArea) FXArea->SetActive(true);
    Engine::Destroy(&GetGameObject());
}

} // namespace TD::Game
