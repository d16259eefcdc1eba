/*
 * Flattens the UI into a draw list: outermost active canvases are collected root by root, sorted,
 * then each one's active graphics are appended in turn.
 */
#include "UiOrder.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"

#include <algorithm>

namespace Engine {

std::vector<Canvas*> CanvasesInDrawOrder(const World& world) {
    std::vector<Canvas*> canvases;
    ForEachRoot(world, [&](GameObject& root) {
        for (Canvas* c : root.GetComponentsInChildren<Canvas>()) {
            // A canvas inside another one draws as part of it.
            const Transform* parent = c->GetTransform().GetParent();
            // The search starts at the parent, so a canvas never counts as its own container.
            if (c->IsActiveAndEnabled() &&
                !(parent && parent->GetGameObject().GetComponentInParent<Canvas>()))
                canvases.push_back(c);
        }
    });
    // Stable, so canvases that compare equal keep the hierarchy order they were collected in.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        bool aScreen = a->GetRenderMode() == Canvas::RenderMode::ScreenSpace;
        bool bScreen = b->GetRenderMode() == Canvas::RenderMode::ScreenSpace;
        // World canvases go first whatever their sorting order: a world canvas at 5 still precedes
        // a screen canvas at 0.
        if (aScreen != bScreen) return bScreen;
        return a->GetSortingOrder() < b->GetSortingOrder();
    });
    return canvases;
}

void AppendGraphics(const Canvas& canvas, std::vector<Graphic*>& graphics) {
    for (Graphic* g : canvas.GetGameObject().GetComponentsInChildren<Graphic>())
        if (g->IsActiveAndEnabled()) graphics.push_back(g);
}

std::vector<Graphic*> GraphicsInDrawOrder(const World& world) {
    std::vector<Graphic*> graphics;
    for (const Canvas* c : CanvasesInDrawOrder(world))
        AppendGraphics(*c, graphics);
    return graphics;
}

} // namespace Engine
