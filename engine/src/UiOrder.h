#pragma once

#include <vector>

namespace Engine {

class Graphic;
class World;

/// The UI graphics of the loaded scenes in drawing order: world canvases in hierarchy order, then
/// screen canvases by sorting order and hierarchy, each canvas's graphics in hierarchy order.
/// Hit tests walk it backwards, so the last drawn is the top-most.
std::vector<Graphic*> GraphicsInDrawOrder(const World& world);

/// Every root object of the loaded scenes in hierarchy order, the ones kept across loads last.
template <class F> void ForEachRoot(const World& world, F&& visit);

} // namespace Engine

#include "engine/World.h"

template <class F> void Engine::ForEachRoot(const World& world, F&& visit) {
    for (Scene* scene : world.LoadedScenes())
        for (size_t i = 0; i < scene->RootCount(); ++i)
            visit(scene->GetRoot(i));
    const Scene& kept = world.SurvivorScene();
    for (size_t i = 0; i < kept.RootCount(); ++i)
        visit(kept.GetRoot(i));
}
