#pragma once

#include "core/Subscription.h"

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <vector>

namespace Core::Events {
struct StartMap;
}

namespace TD::Game::Map {

class LevelSelector;

/// Holds the map's selectors, selector `i` showing level `i` of the level list, and brings them up to date
/// from the saved progress on every `StartMap`.
class LevelsHolder final : public Engine::Component {
public:
    /// Where the camera centres: the selector after the active level's own, or the last one.
    Engine::Vector3 GetActiveLevelPosition() const;
    const std::vector<Engine::Ref<LevelSelector>>& Levels() const { return levels; }

protected:
    void Awake() override;

private:
    void OnStartMap(const Core::Events::StartMap&);

    std::vector<Engine::Ref<LevelSelector>> levels;
    Core::Events::Subscription subscription;
};

} // namespace TD::Game::Map
