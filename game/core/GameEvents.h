#pragma once

#include "configs/BoosterType.h"
#include "configs/PriceInfo.h"
#include "configs/SceneType.h"
#include "configs/TutorialStep.h"
#include "configs/WindowType.h"

#include "engine/Object.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace TD::Game {
class Tower;
class TowerPivot;
class LevelTowerBuildMenu;
} // namespace TD::Game

// The game's event records: each type is a channel of the bus, its fields the payload.
// `VisitFields` hands every field, private ones included, to the event trace.
namespace Core::Events {

/// Fired by BoostersController; heard by BoosterUI, BoostersController.
struct ApplyBooster final {
    static constexpr std::string_view Name = "ApplyBooster";
    Core::Configs::BoosterType BoosterType;
    explicit ApplyBooster(Core::Configs::BoosterType boosterType) : BoosterType(boosterType) {}
    template <class V> void VisitFields(V&& visit) const { visit("BoosterType", BoosterType); }
};

/// Fired by BalanceController; heard by CrystalsWidget.
struct BalanceChange final {
    static constexpr std::string_view Name = "BalanceChange";
    Core::Configs::PriceInfo PriceInfo; // the wallet after the change
    explicit BalanceChange(Core::Configs::PriceInfo priceInfo) : PriceInfo(priceInfo) {}
    template <class V> void VisitFields(V&& visit) const { visit("PriceInfo", PriceInfo); }
};

/// Fired by TowerController; heard by TutorialController.
struct BuildTower final {
    static constexpr std::string_view Name = "BuildTower";
    template <class V> void VisitFields(V&&) const {}
};

/// Fired by WindowsController; heard by GamePlayCanvas.
struct CloseWindow final {
    static constexpr std::string_view Name = "CloseWindow";
    Core::Configs::WindowType Type;
    explicit CloseWindow(Core::Configs::WindowType type) : Type(type) {}
    template <class V> void VisitFields(V&& visit) const { visit("Type", Type); }
};

/// Fired by TutorialController; heard by TutorialLaucher.
struct CompleteTutorial final {
    static constexpr std::string_view Name = "CompleteTutorial";
    Core::Configs::TutorialStep TutorialStep;
    explicit CompleteTutorial(Core::Configs::TutorialStep step) : TutorialStep(step) {}
    template <class V> void VisitFields(V&& visit) const { visit("TutorialStep", TutorialStep); }
};

/// Fired by LevelController; heard by PlayPauseButton.
struct CompleteWave final {
    static constexpr std::string_view Name = "CompleteWave";
    bool IsLast;
    explicit CompleteWave(bool isLast) : IsLast(isLast) {}
    template <class V> void VisitFields(V&& visit) const { visit("IsLast", IsLast); }
};

/// Fired by ClickFromCamera; heard by LevelTowerBuildMenu, TowerChoiceAim, TowerPivot.
struct EmptyClick final {
    static constexpr std::string_view Name = "EmptyClick";
    template <class V> void VisitFields(V&&) const {}
};

/// Fired by LevelController; heard by BoostersController, TimelapsController, EnemyHealthBar.
class FinishedLevel final {
public:
    static constexpr std::string_view Name = "FinishedLevel";
    explicit FinishedLevel(bool won) : winResult(won) {}
    template <class V> void VisitFields(V&& visit) const { visit("winResult", winResult); }
    /// Whether the level was won, for a player that watches the game.
    bool WinResult() const { return winResult; }

private:
    bool winResult;
};

/// Fired by LevelBalanceController; heard by CoinsWidget, TowerButton.
struct LevelBalanceChange final {
    static constexpr std::string_view Name = "LevelBalanceChange";
    int32_t Coins; // the level coins after the change
    explicit LevelBalanceChange(int32_t coins) : Coins(coins) {}
    template <class V> void VisitFields(V&& visit) const { visit("Coins", Coins); }
};

/// Fired by LevelController (a level loads); heard by TutorialController.
struct LevelClick final {
    static constexpr std::string_view Name = "LevelClick";
    template <class V> void VisitFields(V&&) const {}
};

/// Fired by LevelLivesController; heard by LivesWidget.
struct LevelLivesChange final {
    static constexpr std::string_view Name = "LevelLivesChange";
    int32_t Lives;
    int32_t Stars; // star index 0..2
    LevelLivesChange(int32_t lives, int32_t stars) : Lives(lives), Stars(stars) {}
    template <class V> void VisitFields(V&& visit) const {
        visit("Lives", Lives);
        visit("Stars", Stars);
    }
};

/// Fired by ScenesController; heard by MusicController.
struct SceneChanged final {
    static constexpr std::string_view Name = "SceneChanged";
    Core::Configs::SceneType SceneType;
    explicit SceneChanged(Core::Configs::SceneType sceneType) : SceneType(sceneType) {}
    template <class V> void VisitFields(V&& visit) const { visit("SceneType", SceneType); }
};

/// Fired by TowerController; heard by RangePreview, TowerPivot.
struct SellTower final {
    static constexpr std::string_view Name = "SellTower";
    Engine::Ref<TD::Game::Tower> Tower;
    explicit SellTower(Engine::Ref<TD::Game::Tower> tower) : Tower(tower) {}
    template <class V> void VisitFields(V&& visit) const { visit("Tower", Tower); }
};

/// Fired by TimelapsController; heard by the trace only.
struct SetPause final {
    static constexpr std::string_view Name = "SetPause";
    bool IsPause;
    explicit SetPause(bool isPause) : IsPause(isPause) {}
    template <class V> void VisitFields(V&& visit) const { visit("IsPause", IsPause); }
};

/// Fired by TutorialController; heard by TutorialLaucher.
struct ShowTutorial final {
    static constexpr std::string_view Name = "ShowTutorial";
    Core::Configs::TutorialStep TutorialStep;
    explicit ShowTutorial(Core::Configs::TutorialStep step) : TutorialStep(step) {}
    template <class V> void VisitFields(V&& visit) const { visit("TutorialStep", TutorialStep); }
};

/// Fired by WindowsController; heard by GamePlayCanvas.
struct ShowWindow final {
    static constexpr std::string_view Name = "ShowWindow";
    Core::Configs::WindowType Type;
    explicit ShowWindow(Core::Configs::WindowType type) : Type(type) {}
    template <class V> void VisitFields(V&& visit) const { visit("Type", Type); }
};

/// Fired by GameStarter (start-up done); heard by the app's session (developer controls).
struct StartGame final {
    static constexpr std::string_view Name = "StartGame";
    template <class V> void VisitFields(V&&) const {}
};

/// Fired by LevelStarter; heard by TimelapsController, TowerPlaceCursor, TutorialController.
struct StartLevel final {
    static constexpr std::string_view Name = "StartLevel";
    std::string LevelId;
    explicit StartLevel(std::string levelId) : LevelId(std::move(levelId)) {}
    template <class V> void VisitFields(V&& visit) const { visit("LevelId", LevelId); }
};

/// Fired by MapStarter; heard by LevelsHolder, MapCameraScroller, TimelapsController, TutorialController.
struct StartMap final {
    static constexpr std::string_view Name = "StartMap";
    template <class V> void VisitFields(V&&) const {}
};

/// Fired by LevelController; heard by EnemySpawnPoint, EnemySpawnPointView, TutorialController,
/// WavesDescription.
struct StartWave final {
    static constexpr std::string_view Name = "StartWave";
    template <class V> void VisitFields(V&&) const {}
};

/// Fired by TimeController; heard by the app's recorder (--record).
class TimeTickSec final {
public:
    static constexpr std::string_view Name = "TimeTickSec";
    explicit TimeTickSec(std::chrono::duration<double> measured) : diff(measured) {}
    template <class V> void VisitFields(V&& visit) const { visit("diff", diff); }
    /// The measured time, for a recording of the session.
    std::chrono::duration<double> Diff() const { return diff; }

private:
    std::chrono::duration<double> diff; // wall-clock time since the previous tick
};

/// Fired by TowerPivot; heard by LevelTowerBuildMenu, SelectTowerCursor, TowerChoiceAim, TowerPivot,
/// TutorialController.
struct TowerPivotClick final {
    static constexpr std::string_view Name = "TowerPivotClick";
    Engine::Ref<TD::Game::TowerPivot> TowerPivot;
    explicit TowerPivotClick(Engine::Ref<TD::Game::TowerPivot> pivot) : TowerPivot(pivot) {}
    template <class V> void VisitFields(V&& visit) const { visit("TowerPivot", TowerPivot); }
};

/// Fired by LevelTowerBuildMenu; heard by LevelTowerBuildMenu, TowerChoiceAim, TowerPivot.
struct UpgradePivotClick final {
    static constexpr std::string_view Name = "UpgradePivotClick";
    // Holds the build menu that was opened; the name is the one its listeners know.
    Engine::Ref<TD::Game::LevelTowerBuildMenu> TowerPivot;
    explicit UpgradePivotClick(Engine::Ref<TD::Game::LevelTowerBuildMenu> menu) : TowerPivot(menu) {}
    template <class V> void VisitFields(V&& visit) const { visit("TowerPivot", TowerPivot); }
};

} // namespace Core::Events
