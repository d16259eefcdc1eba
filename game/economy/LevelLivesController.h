#pragma once

#include "core/StateController.h"

#include <cstdint>
#include <functional>

namespace Core::Configs {
class LevelLivesConfig;
}

namespace Core::Game {

/// The player's lives during a level, and the stars they are worth.
class LevelLivesController final : public Core::State::StateController<LevelLivesController> {
public:
    void Init() override;
    /// What a change that leaves no lives runs, before the new lives are announced: the level's loss.
    void OnNoLivesLeft(std::function<void()> lose) { noLivesLeft = std::move(lose); }

    /// Refills the lives to the configured total at a level start.
    void SetHealth();
    void DecLives(int32_t value);
    bool HasLives() const { return CurrentLives() > 0; }
    /// The star index (0..2) of the lives left.
    int32_t GetStars() const;
    int32_t CurrentLives() const { return currentLives_; }

private:
    void SetLives(int32_t value);

    const Core::Configs::LevelLivesConfig* levelLivesConfig = nullptr;
    int32_t currentLives_ = 0;
    int32_t _maxLives = 0;
    std::function<void()> noLivesLeft;
};

} // namespace Core::Game
