/*
 * Collects the map's level selectors on Awake and refills them from saved progress when `StartMap`
 * arrives. Selectors and level ids are paired purely by position, so their order and number have
 * to agree. The same list then answers where the camera should centre.
 */
#include "map/LevelsHolder.h"

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "economy/LevelsProgressController.h"
#include "economy/PlayerProgressController.h"
#include "map/LevelSelector.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"

#include <stdexcept>
#include <string>

namespace TD::Game::Map {
void LevelsHolder::Awake() {
    for (LevelSelector* selector : GetGameObject().GetComponentsInChildren<LevelSelector>())
        levels.emplace_back(selector);
    subscription = Core::Events::EventManager::Subscribe(this, &LevelsHolder::OnStartMap);
}

void LevelsHolder::OnStartMap(const Core::Events::StartMap&) {
    const Core::Configs::LevelsConfig& levelsConfig = Core::Configs::ConfigHolder::Instance->LevelsConfig();
    const std::vector<std::string>& levelsId = levelsConfig.GetLevelsIds();
    // The loop below indexes the ids by selector position, so with fewer ids than selectors it
    // would read past the end.
    if (levelsId.size() != levels.size())
        throw std::runtime_error("levelsId.Length " + std::to_string(levelsId.size()) + " != levels.Length " +
                                 std::to_string(levels.size()));
    auto& progress = *Core::Game::LevelsProgressController::Instance;
    const Engine::Prefs::Batch saves; // the records made for levels shown the first time write as one
    // Runs before the loop, so that ids without saved progress have their record when their state
    // is looked up.
    progress.AddMissingLevels(levelsId);
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i]) levels[i]->Init(progress.GetLevelStateDataById(levelsId[i]), levelsConfig);
}

Engine::Vector3 LevelsHolder::GetActiveLevelPosition() const {
    if (levels.empty()) throw std::runtime_error("levels holder has no level selectors");
    const std::string& activeId = Core::Game::PlayerProgressController::Instance->ActiveLevelId();
    // A negative index becomes a huge size_t in the cast, so it ends at the last selector just as
    // one past the end does.
    size_t k = static_cast<size_t>(Core::Configs::LevelsConfig::GetLevelIndexByLevelId(activeId));
    if (k >= levels.size()) k = levels.size() - 1;
    return levels[k] ? levels[k]->GetTransform().GetPosition() : Engine::Vector3{};
}

} // namespace TD::Game::Map
