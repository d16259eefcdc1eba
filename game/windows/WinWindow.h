#pragma once

#include "ui/UIButton.h"
#include "ui/Window.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Text.h"

#include <cstdint>
#include <vector>

namespace TD::Game::UI {

/// Shown after a won level: the stars grow one by one, the crystal reward is shown, and the player goes to
/// the map, plays again or goes on to the next level. Takes the star index (0 to 2) as `obj`.
class WinWindow final : public Core::Game::UI::Window {
public:
    Engine::Ref<Core::Game::UI::UIButton> menuButton;
    Engine::Ref<Core::Game::UI::UIButton> restartButton;
    Engine::Ref<Core::Game::UI::UIButton> nextLevelButton;
    /// First to last.
    std::vector<Engine::Ref<Engine::GameObject>> stars;
    Engine::Ref<Engine::Text> crystalsCount;
    /// "Campaign complete!": shown when the last level of the campaign is won with every level done.
    Engine::Ref<Engine::GameObject> campaignComplete;

protected:
    void OnShow(const Core::Game::UI::WindowArguments& arguments) override;
    void OnClose() override {}

private:
    void DisableStarts();
    void ShowStars(int32_t starsCount);
    Engine::Routine StarsRoutine(int32_t starsCount);
    void OnNextLevelClick();
    void OnMenuClick();
    void OnRestartClick();
};

} // namespace TD::Game::UI
