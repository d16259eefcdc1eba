/*
 * Fires `StartMap` from Start, when components that subscribe in Awake are already listening.
 */
#include "map/MapStarter.h"

#include "core/EventManager.h"
#include "core/GameEvents.h"

namespace TD::Game::Map {

void MapStarter::Start() { Core::Events::EventManager::Fire(Core::Events::StartMap()); }

} // namespace TD::Game::Map
