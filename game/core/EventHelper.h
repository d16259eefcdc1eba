#pragma once

#include "engine/Component.h"

#include <cstdint>

namespace Core::Events {

/// Keeps the bus tidy: after every scene load it purges the subscriptions of destroyed scene
/// components, and every `CleanUpInterval` game seconds it applies pending removals.
class EventHelper final : public Engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TryCleanUp();

    float _cleanupTimer = 0;
    uint64_t sceneLoadedToken_ = 0;
};

} // namespace Core::Events
