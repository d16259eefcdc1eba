/*
 * Shows or hides one hint's arrow in answer to the controller's two events, reading progress from
 * `TutorialController::Instance`, which must exist before the first hint is announced.
 */
#include "tutorial/TutorialLaucher.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "tutorial/TutorialController.h"

namespace TD::Game::Tutorial {

using Core::Events::EventManager;

void TutorialLaucher::Awake() {
    subscriptions.push_back(EventManager::Subscribe(this, &TutorialLaucher::OnCompleteTutorial));
    subscriptions.push_back(EventManager::Subscribe(this, &TutorialLaucher::OnShowTutorial));
}

void TutorialLaucher::Start() { HideArrow(); }

// Every announced hint makes every launcher check itself; the announced step is not looked at.
void TutorialLaucher::OnShowTutorial(const Core::Events::ShowTutorial&) {
    const auto& tutorial = *Core::Game::TutorialController::Instance;
    if (tutorial.IsCompleted(stepName)) return;
    // The condition is read live: a hint waiting on `LEVEL_SELECT_TOWER_PLACE` plays on the
    // announcement a place click makes, as that step was recorded just before.
    if (conditionName == TutorialStep::NONE || tutorial.IsCompleted(conditionName))
        if (arrow) arrow->Play();
}

void TutorialLaucher::OnCompleteTutorial(const Core::Events::CompleteTutorial& event) {
    if (event.TutorialStep == stepName) HideArrow();
}

void TutorialLaucher::HideArrow() {
    if (arrow) arrow->Disable();
}

} // namespace TD::Game::Tutorial
