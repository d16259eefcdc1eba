#pragma once

#include "configs/TutorialStep.h"
#include "core/Progress.h"
#include "core/StateController.h"
#include "core/Subscription.h"

#include <vector>

namespace Core::Events {
struct BuildTower;
struct LevelClick;
struct StartLevel;
struct StartMap;
struct StartWave;
struct TowerPivotClick;
} // namespace Core::Events

namespace Core::Game {

/// Decides when each first-play hint is due and records, once and for good, each step the player has done.
/// It announces every due hint, done or not: the hints themselves decide whether to show.
class TutorialController final : public Core::State::StateController<TutorialController> {
public:
    using TutorialStep = Core::Configs::TutorialStep;

    struct State final : Core::State::Progress<State> {
        static constexpr const char* Key = "TUTORIAL_STATE";
        /// In the order they were done, each at most once.
        std::vector<TutorialStep> CompletedSteps;
        void Write(nlohmann::ordered_json& json) const;
        /// Keeps only known steps, each once, so a hand-edited record cannot break the hints.
        void Read(Core::State::RecordReader& reader);
    };

    void Load() override;
    void Init() override;

    /// Records `step` as done, fires `CompleteTutorial` and saves; a step already done changes nothing.
    void CompleteTutorial(TutorialStep step);
    bool IsCompleted(TutorialStep step) const;
    const std::vector<TutorialStep>& CompletedSteps() const { return state.CompletedSteps; }

private:
    void OnStartMap(const Core::Events::StartMap&);
    void OnLevelClick(const Core::Events::LevelClick&);
    void OnStartLevel(const Core::Events::StartLevel&);
    void OnTowerPivotClick(const Core::Events::TowerPivotClick&);
    void OnBuildTower(const Core::Events::BuildTower&);
    void OnStartWave(const Core::Events::StartWave&);

    State state;
    std::vector<Core::Events::Subscription> subscriptions;
};

} // namespace Core::Game
