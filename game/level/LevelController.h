#pragma once

#include "configs/LevelsConfig.h"
#include "core/StateController.h"
#include "level/AttackTypeVariants.h"

#include "engine/GameObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace TD::Game {
class Road;
}

namespace Core::Game {

/// The flow of one level: loading it, its road, starting waves on request, counting completed waves,
/// and declaring the level won or lost.
class LevelController final : public Core::State::StateController<LevelController> {
public:
    using LevelInfo = Core::Configs::LevelsConfig::LevelInfo;
    using WaveEnemys = Core::Configs::LevelsConfig::WaveEnemys;

    /// Loses the level when its lives run out.
    void Init() override;

    /// Opens the start-level window, or loads the level at once while the player is before the level
    /// from which that window is offered.
    void TryShowStartLevelWindow(const LevelInfo& levelInfo, bool activeCloseButton);
    /// Resets the per-level state, loads the level scene and starts the level's lives and coins.
    void LoadLevel(const LevelInfo& levelInfo);
    void ReloadLevel();
    /// Clones the level's road under `parent` and previews the first wave on it.
    TD::Game::Road* SpawnRoad(Engine::Transform* parent);
    /// Releases the next wave; ignored while a wave is being released or after the last one.
    void StartWave();
    /// "Wave 1 / 3" for the wave being played or coming next.
    std::string GetWavesDescription() const;
    /// Called by the wave routine once a wave has released all its enemies.
    void CompleteWave();
    /// Wins the level when every wave has completed and no enemy is left.
    void TryWinLevel(bool hasEnemys);
    void LoseLevel();
    /// Reports the level as left unfinished, unless this play of it was won.
    void OnLevelFail();
    bool IsLastWave() const;

    /// The level being played; empty until the first level is loaded.
    const std::optional<LevelInfo>& CurrentLevelInfo() const { return currentLevelInfo; }
    float LevelCoefficient() const { return levelCoefficient; }
    /// Waves completed so far, which is the index of the next wave.
    int32_t CurWaveIndex() const { return curWaveIndex; }
    bool IsWaveStarted() const { return startedWave; }

    /// Per attack type (BOMB, FROST, NATURE, PHYSICAL first), how many enemies of the entries are immune to
    /// it.
    static TD::Game::AttackTypeVariants
    GetAttackTypeVariantsByWave(const std::vector<const WaveEnemys*>& enemysWaves);

private:
    void StartAnimateEnemyPath();
    void ResetLevel();
    int32_t WaveCount() const;

    std::optional<LevelInfo> currentLevelInfo;
    Engine::Ref<TD::Game::Road> currentRoad;
    int32_t curWaveIndex = 0;
    bool startedWave = false;
    bool won = false; // this play has fired FinishedLevel(true)
    float levelCoefficient = 0;
};

} // namespace Core::Game
