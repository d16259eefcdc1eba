/*
 * Drives the event bus's upkeep from engine callbacks: a scene-loaded listener held from OnEnable
 * to OnDisable, and a timer advanced each frame.
 */
#include "core/EventHelper.h"

#include "core/EventManager.h"

#include "engine/Time.h"
#include "engine/World.h"

namespace Core::Events {

// The helper must survive the very scene loads it reacts to.
void EventHelper::Awake() { Engine::DontDestroyOnLoad(GetGameObject()); }

void EventHelper::OnEnable() {
    sceneLoadedToken_ = Engine::World::Current().AddSceneLoadedListener(
        [](Engine::Scene&, Engine::LoadSceneMode) { EventManager::Instance().CheckHandlersOnLoad(); });
}

void EventHelper::OnDisable() {
    // At teardown the world may already be gone.
    if (Engine::World* world = Engine::World::CurrentOrNull())
        world->RemoveSceneLoadedListener(sceneLoadedToken_);
}

void EventHelper::Update() { TryCleanUp(); }

void EventHelper::TryCleanUp() {
    // Tested before adding, so the clean-up runs one update after the total passes the interval.
    if (_cleanupTimer > EventManager::CleanUpInterval) {
        EventManager::Instance().CleanUp();
        _cleanupTimer = 0;
    } else {
        _cleanupTimer += Engine::Time::DeltaTime();
    }
}

} // namespace Core::Events
