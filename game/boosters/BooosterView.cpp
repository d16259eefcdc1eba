/*
 * Carries one booster from drag to drop. Init copies the settings into the view, then each Update
 * moves it under the pointer until the button is no longer held, and hands the drop to
 * BoostersController once. Update does nothing before Init has run, because _boosterInfo is still
 * empty.
 */
#include "boosters/BooosterView.h"

#include "audio/SoundController.h"
#include "boosters/BoostersController.h"
#include "touch/MainSceneCamera.h"

#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace TD::Game {

void BooosterView::Init(const BoostersInfo& info, Core::Configs::BoosterType boosterType) {
    _boosterInfo = info;
    _boosterType = boosterType;
    applyArea->SetActive(true);
    // The marker shows the strike's reach.
    const float across = 2 * info.Radius();
    // The size is a diameter: a radius of 1.5 gives a marker 3 wide and 3 high.
    if (auto* area = applyArea->GetComponent<Engine::SpriteRenderer>()) area->SetSize({across, across});
    Engine::Tween::LocalRotate(applyArea->GetTransform(), 360, 15).SetLoops(-1, Engine::LoopType::Restart);
}

void BooosterView::Update() {
    if (isApplyed || !_boosterInfo) return;
    Engine::Camera* camera = (MainSceneCamera::Instance ? MainSceneCamera::Instance->MainCamera() : nullptr);
    if (!camera) return;
    Engine::Vector3 at = camera->ScreenToWorldPoint(Engine::Input::MousePosition());
    // Drops the depth that came from the camera, so view and strike lie on the z = 0 plane.
    at.z = 0;
    GetTransform().SetPosition(at);
    // A release on the tick the view was cloned reaches it only as a pointer no longer held.
    if (!Engine::Input::GetMouseButtonUp(0) && Engine::Input::GetMouseButton(0)) return;
    applyArea->SetActive(false);
    viewGo->SetActive(true);
    // Makes later Updates return at once, so the booster is applied a single time while the view
    // lives on.
    isApplyed = true;
    PlayStartSound();
    Core::Game::BoostersController::Instance->ApplyBooster(_boosterType, at, *_boosterInfo, mainEffectClip);
    Engine::Destroy(&GetGameObject(), destroyTime);
}

void BooosterView::PlayStartSound() { Core::Game::SoundController::Instance->Play(startClip, 1.0f); }

} // namespace TD::Game
