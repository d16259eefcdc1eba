/*
 * Turns a press that leaves the button into a dragged booster view. OnPointerDown records the
 * pressed button in the shared selectedBooster, OnPointerExit clones the view only for that
 * button, and OnPointerUp clears the record, so a plain tap clones nothing. Init has to run first,
 * as it supplies the settings and the subscription.
 */
#include "boosters/BoosterUI.h"

#include "boosters/BooosterView.h"
#include "boosters/BoostersController.h"
#include "core/EventManager.h"
#include "ui/TextAnimation.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"

#include <stdexcept>

namespace TD::Game::UI {

void BoosterUI::Init(const BoostersInfo& info, Core::Configs::BoosterType key) {
    _info = info;
    _boosterType = key;
    attackTypeIcon->SetSprite(Engine::Sprite(info.AttackTypeSprite() + ".svg"));
    GetGameObject().SetActive(Core::Game::BoostersController::Instance->HasActiveBooster(key));
    // A repeated Init keeps the existing subscription, so one use is not handled twice.
    if (!subscription) subscription = Core::Events::EventManager::Subscribe(this, &BoosterUI::OnApplyBooster);
}

void BoosterUI::OnDestroy() {
    // Clears the shared record only when it names this button, leaving another button's press
    // intact.
    if (selectedBooster.Get() == this) selectedBooster = nullptr;
}

void BoosterUI::OnPointerDown() {
    if (fingerAnimator && fingerAnimator->CurrentStateName() != TUTORIAL_STATE) {
        fingerAnimator->GetTransform().SetPosition(GetTransform().GetPosition());
        fingerAnimator->SetTrigger(FINGER_SHOW_TRIGGER);
    }
    if (warningMessage) warningMessage->Show(DRAG_HINT);
    selectedBooster = this;
}

void BoosterUI::OnPointerExit() {
    if (selectedBooster.Get() != this || !_info) return;
    // Cleared before cloning, so leaving again during the same press makes no second view.
    selectedBooster = nullptr;
    Engine::GameObject* view = Engine::Instantiate(_info->BooosterViewOrigin());
    auto* booster = view->GetComponent<BooosterView>();
    if (!booster)
        throw std::runtime_error("booster view template " + _info->BooosterViewOrigin() +
                                 " has no BooosterView");
    booster->Init(*_info, _boosterType);
}

void BoosterUI::OnPointerUp() { selectedBooster = nullptr; }

void BoosterUI::OnApplyBooster(const Core::Events::ApplyBooster& event) {
    // Other boosters' events arrive here too.
    if (event.BoosterType != _boosterType) return;
    if (!Core::Game::BoostersController::Instance->HasActiveBooster(_boosterType))
        GetGameObject().SetActive(false);
    if (fillImage) fillImage->GetGameObject().SetActive(true);
}

} // namespace TD::Game::UI
