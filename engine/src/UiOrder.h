#pragma once

#include <vector>

namespace Engine {

class Canvas;
class Graphic;
class World;

/// The active canvases of the loaded scenes that are not inside another canvas, in drawing order: world
/// canvases by sorting order, then screen canvases by sorting order, hierarchy order within one order.
std::vector<Canvas*> CanvasesInDrawOrder(const World& world);

/// Appends the active graphics of a canvas (those of canvases inside it included) in hierarchy order.
void AppendGraphics(const Canvas& canvas, std::vector<Graphic*>& graphics);

/// The UI graphics of the loaded scenes in drawing order, canvas by canvas as `CanvasesInDrawOrder` gives
/// them. Hit tests walk it backwards, so the last drawn is the top-most.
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
