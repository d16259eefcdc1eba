#pragma once

#include "configs/ConfigHolder.h"

namespace TD::Game {

/// Builds once, at start-up, every road and enemy template the configuration names, so a broken one
/// stops the game from starting instead of leaving an empty level behind when its level loads.
class TemplateCheck final {
public:
    TemplateCheck() = delete;

    /// Builds the road of every level and the template of every enemy kind, and checks every wave
    /// group's enemy kind and spawn point against them. Throws std::runtime_error naming the config file
    /// and the field ("config Configs/LevelsConfig, field levelsList[1].wavesInfo[0].wavesInfo[2]
    /// .roadIndex: road Roads/VAR2 has 2 spawn points, no 5").
    static void Run(const Core::Configs::ConfigHolder& config);
};

} // namespace TD::Game
