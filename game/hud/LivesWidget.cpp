/*
 * Feeds the base widget with the number of lives, read once at the start and then taken from the
 * change event, which also sets the stars.
 */
#include "hud/LivesWidget.h"

#include "core/EventManager.h"
#include "economy/LevelLivesController.h"

namespace TD::Game::UI {

using Core::Events::EventManager;
using Core::Events::LevelLivesChange;

Core::Events::Subscription LivesWidget::Subscribe() {
    return EventManager::Subscribe(this, &LivesWidget::OnLevelLivesChange);
}

int32_t LivesWidget::CurValue() const { return Core::Game::LevelLivesController::Instance->CurrentLives(); }

void LivesWidget::OnLevelLivesChange(const LevelLivesChange& event) {
    OnValueChange(event.Lives);
    // With Stars at 1, stars 0 and 1 show and star 2 hides; at -1 none shows.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<int32_t>(i) <= event.Stars);
}

} // namespace TD::Game::UI
