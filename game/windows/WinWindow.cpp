/*
 * Presents the result of a won level and leads the player on from it. OnShow shrinks the stars to
 * nothing, starts the routine that grows them, wires the buttons, and fills in the reward and the
 * campaign message from the level that LevelController holds as current. Each click handler closes
 * this window first and then goes to the map, restarts, or offers the next level.
 */
#include "windows/WinWindow.h"

#include "audio/SoundController.h"
#include "configs/AudioClipType.h"
#include "configs/ConfigHolder.h"
#include "economy/LevelsProgressController.h"
#include "level/LevelController.h"
#include "ui/ScenesController.h"
#include "ui/WindowsController.h"
#include "windows/RestartLevel.h"

#include "engine/Random.h"
#include "engine/Tween.h"

#include <stdexcept>
#include <string>

namespace TD::Game::UI {
namespace {

using Core::Configs::AudioClipType;
using Core::Configs::WindowType;

AudioClipType GetRandomWinSoundClip() {
    switch (Engine::Random::Range(0, 3)) {
    case 0: return AudioClipType::WIN1;
    case 1: return AudioClipType::WIN2;
    default: return AudioClipType::WIN3;
    }
}

// Throws when no level is current, so callers can use the result without a check of their own.
const Core::Game::LevelController::LevelInfo& CurrentLevel() {
    const auto& current = Core::Game::LevelController::Instance->CurrentLevelInfo();
    if (!current) throw std::runtime_error("win window needs a current level");
    return *current;
}

} // namespace

void WinWindow::OnShow(const Core::Game::UI::WindowArguments& arguments) {
    const auto* won = std::get_if<Core::Game::UI::WinWindowArguments>(&arguments);
    if (!won) throw std::runtime_error("win window needs the star index");
    DisableStarts();
    ShowStars(won->starIndex);
    menuButton->AddListener([this] { OnMenuClick(); });
    restartButton->AddListener([this] { OnRestartClick(); });
    // With every level completed the button is hidden and gets no listener.
    if (Core::Game::LevelsProgressController::Instance->AllLevelsCompleted()) {
        nextLevelButton->GetGameObject().SetActive(false);
    } else {
        nextLevelButton->GetGameObject().SetActive(true);
        nextLevelButton->AddListener([this] { OnNextLevelClick(); });
    }
    crystalsCount->SetText(std::to_string(CurrentLevel().Reward().HardCurrency));
    if (campaignComplete) {
        const auto& ids = Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelsIds();
        // Winning an earlier level again after everything is done does not bring the message up:
        // the level just won must also be the last id in the config.
        campaignComplete->SetActive(Core::Game::LevelsProgressController::Instance->AllLevelsCompleted() &&
                                    !ids.empty() && CurrentLevel().Id() == ids.back());
    }
    Core::Game::SoundController::Instance->Play(GetRandomWinSoundClip(), 1.5f);
}

void WinWindow::DisableStarts() {
    for (auto& star : stars)
        if (star) star->GetTransform().SetLocalScale({0, 0, 0});
}

void WinWindow::ShowStars(int32_t starsCount) { StartRoutine(StarsRoutine(starsCount)); }

Engine::Routine WinWindow::StarsRoutine(int32_t starsCount) {
    co_await Engine::WaitForSeconds{0.5};
    for (size_t i = 0; i < stars.size(); ++i) {
        // Despite its name, starsCount is the index of the last star won: with 1, stars 0 and 1
        // grow, and star 2 is passed over without a wait.
        if (static_cast<int32_t>(i) > starsCount || !stars[i]) continue;
        Engine::Tween::Scale(stars[i]->GetTransform(), Engine::Vector3{1, 1, 1}, 0.15f);
        // Longer than the 0.15 seconds of the tween, so one star is at full size before the next
        // begins.
        co_await Engine::WaitForSeconds{0.25};
    }
}

void WinWindow::OnNextLevelClick() {
    Core::Game::UI::WindowsController::Instance->CloseWindow(WindowType::WIN_WINDOW);
    const std::string nextId =
        Core::Game::LevelsProgressController::Instance->GetNextLevelId(CurrentLevel().Id());
    const auto& next = Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById(nextId);
    Core::Game::LevelController::Instance->TryShowStartLevelWindow(next, false);
}

void WinWindow::OnMenuClick() {
    Core::Game::UI::WindowsController::Instance->CloseWindow(WindowType::WIN_WINDOW);
    Core::Game::ScenesController::Instance->LoadMap();
}

void WinWindow::OnRestartClick() {
    Core::Game::UI::WindowsController::Instance->CloseWindow(WindowType::WIN_WINDOW);
    RestartLevel();
}

} // namespace TD::Game::UI
