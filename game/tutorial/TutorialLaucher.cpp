#include "tutorial/TutorialLaucher.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "tutorial/TutorialController.h"

namespace TD::Game::Tutorial {

using Core::Events::Action;
using Core::Events::EventManager;

void TutorialLaucher::Awake() {
    EventManager::Subscribe(
        this, Action<Core::Events::CompleteTutorial>(&TutorialLaucher::OnCompleteTutorial, this));
    EventManager::Subscribe(this, Action<Core::Events::ShowTutorial>(&TutorialLaucher::OnShowTutorial, this));
}

void TutorialLaucher::Start() { HideArrow(); }

void TutorialLaucher::OnDestroy() {
    EventManager::Unsubscribe(
        Action<Core::Events::CompleteTutorial>(&TutorialLaucher::OnCompleteTutorial, this));
    EventManager::Unsubscribe(Action<Core::Events::ShowTutorial>(&TutorialLaucher::OnShowTutorial, this));
}

// Every announced hint makes every launcher check itself; the announced step is not looked at.
void TutorialLaucher::OnShowTutorial(const Core::Events::ShowTutorial&) {
    const auto& tutorial = *Core::Game::TutorialController::Instance;
    if (tutorial.IsCompleted(stepName)) return;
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
