// Any bytes as a road file: building the road either gives a road with its spawn points or fails with a
// config error, never crashes.
#include "FuzzSupport.h"

#include "level/EnemySpawnPoint.h"
#include "level/Road.h"

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder("road");
    static Engine::World world;
    folder.Fresh("Roads/VAR1.json", data, size);
    Engine::Assets::SetRoot(folder.Path());
    try {
        const auto road = Engine::Templates::Build("Roads/VAR1");
        if (!road->GetComponent<TD::Game::Road>()) std::abort();
        for (auto* point : road->GetComponentsInChildren<TD::Game::EnemySpawnPoint>())
            if (point->GetTransform().ChildCount() == 0) std::abort(); // a path has a waypoint
    } catch (const std::runtime_error&) {
    }
    return 0;
}
