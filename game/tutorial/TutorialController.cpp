/*
 * Drives the first-play hints from game events: a handler records the step its event proves done,
 * announces the next one, or does both. `Load` restores the done steps and `Init` subscribes the
 * handlers. The list of done steps is the shared state: `CompleteTutorial` adds to it during play,
 * and the launchers read it through `IsCompleted` when `ShowTutorial` fires. Handlers that do both
 * must therefore record first, or a hint waiting on the step just done would stay hidden.
 */
#include "tutorial/TutorialController.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"

#include <algorithm>

namespace Core::Game {

using Core::Events::EventManager;
using Core::Events::ShowTutorial;

void TutorialController::State::Write(nlohmann::ordered_json& json) const {
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    for (TutorialStep step : CompletedSteps)
        steps.push_back(static_cast<int>(step));
    json["CompletedSteps"] = std::move(steps);
}

// Appends to the list as it stands; a record without the array leaves it unchanged, and a bad
// entry is reported and skipped while the rest are still read.
void TutorialController::State::Read(Core::State::RecordReader& reader) {
    const nlohmann::ordered_json* steps = reader.Find("CompletedSteps", nlohmann::json::value_t::array);
    if (!steps) return;
    const auto& members = Core::Configs::EnumMembers<TutorialStep>::members;
    for (const auto& value : *steps) {
        int number = 0;
        bool clamped = false;
        // A number past int's range would wrap onto a real step.
        if (!Core::State::StoredNumber(value, number, clamped) || clamped || !value.is_number_integer())
            number = 0;
        const auto step = static_cast<TutorialStep>(number);
        const bool known = step != TutorialStep::NONE &&
                           std::any_of(std::begin(members), std::end(members),
                                       [&](const auto& member) { return member.value == step; });
        // With the same known step stored twice, the first is kept and the second reported.
        if (!known || std::find(CompletedSteps.begin(), CompletedSteps.end(), step) != CompletedSteps.end()) {
            reader.Problem("unknown or repeated step " + value.dump() + " in CompletedSteps");
            continue;
        }
        CompletedSteps.push_back(step);
    }
}

void TutorialController::Load() { state.TryLoad(state); }

void TutorialController::Init() {
    subscriptions.push_back(EventManager::Subscribe(this, &TutorialController::OnStartMap));
    subscriptions.push_back(EventManager::Subscribe(this, &TutorialController::OnLevelClick));
    subscriptions.push_back(EventManager::Subscribe(this, &TutorialController::OnStartLevel));
    subscriptions.push_back(EventManager::Subscribe(this, &TutorialController::OnTowerPivotClick));
    subscriptions.push_back(EventManager::Subscribe(this, &TutorialController::OnBuildTower));
    subscriptions.push_back(EventManager::Subscribe(this, &TutorialController::OnStartWave));
}

void TutorialController::CompleteTutorial(TutorialStep step) {
    if (IsCompleted(step)) return;
    // Recorded before the event fires, so a listener that asks `IsCompleted` already gets true,
    // and one that completes the same step again returns at once.
    state.CompletedSteps.push_back(step);
    EventManager::Fire(Core::Events::CompleteTutorial(step));
    state.Save(state);
}

bool TutorialController::IsCompleted(TutorialStep step) const {
    return std::find(state.CompletedSteps.begin(), state.CompletedSteps.end(), step) !=
           state.CompletedSteps.end();
}

void TutorialController::OnStartMap(const Core::Events::StartMap&) {
    EventManager::Fire(ShowTutorial(TutorialStep::MAP_SELECT_LEVEL));
}

void TutorialController::OnLevelClick(const Core::Events::LevelClick&) {
    CompleteTutorial(TutorialStep::MAP_SELECT_LEVEL);
}

void TutorialController::OnStartLevel(const Core::Events::StartLevel&) {
    EventManager::Fire(ShowTutorial(TutorialStep::LEVEL_SELECT_TOWER_PLACE));
}

// A later click on a place finds the step done and saves nothing, yet still announces the tower
// hint.
void TutorialController::OnTowerPivotClick(const Core::Events::TowerPivotClick&) {
    CompleteTutorial(TutorialStep::LEVEL_SELECT_TOWER_PLACE);
    EventManager::Fire(ShowTutorial(TutorialStep::LEVEL_SELECT_TOWER));
}

void TutorialController::OnBuildTower(const Core::Events::BuildTower&) {
    CompleteTutorial(TutorialStep::LEVEL_SELECT_TOWER);
    EventManager::Fire(ShowTutorial(TutorialStep::LEVEL_START_WAVE));
}

void TutorialController::OnStartWave(const Core::Events::StartWave&) {
    CompleteTutorial(TutorialStep::LEVEL_START_WAVE);
}

} // namespace Core::Game
