#include "DrawOrder.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <algorithm>
#include <bit>
#include <initializer_list>

namespace Engine {

void DrawOrder::Gather(const World& world, RendererSink* renderers) {
    sink_ = renderers;
    walkedGraphics_.clear();
    canvases_.clear();
    for (Scene* scene : world.LoadedScenes())
        for (size_t i = 0; i < scene->RootCount(); ++i)
            Visit(scene->GetRoot(i), NoCanvas);
    const Scene& kept = world.SurvivorScene();
    for (size_t i = 0; i < kept.RootCount(); ++i)
        Visit(kept.GetRoot(i), NoCanvas);

    // Each kind of canvas by sorting order, the world ones first.
    graphics_.clear();
    worldCanvases_.clear();
    screenCanvases_.clear();
    for (const CanvasRun& run : canvases_)
        (run.screen ? screenCanvases_ : worldCanvases_).push_back(run);
    const auto bySortingOrder = [](const CanvasRun& a, const CanvasRun& b) {
        return a.sortingOrder < b.sortingOrder;
    };
    for (std::vector<CanvasRun>* runs : {&worldCanvases_, &screenCanvases_}) {
        std::stable_sort(runs->begin(), runs->end(), bySortingOrder);
        for (CanvasRun& run : *runs) {
            const size_t first = graphics_.size();
            graphics_.insert(graphics_.end(), walkedGraphics_.begin() + static_cast<long>(run.first),
                             walkedGraphics_.begin() + static_cast<long>(run.end));
            run.first = first;
            run.end = graphics_.size();
        }
    }
}

// `canvas` is the first of the top canvases this object lies under, or NoCanvas, or ShutCanvas under a
// top canvas that draws nothing (a canvas below one draws as part of it, so never on its own).
void DrawOrder::Visit(GameObject& object, int32_t canvas) {
    if (!object.ActiveInHierarchy()) return;
    const size_t opened = canvases_.size();
    if (object.drawnKinds_ & Component::DrawnCanvas && canvas == NoCanvas) {
        canvas = ShutCanvas;
        for (const auto& c : object.components_)
            if (c->drawnKind_ == Component::DrawnCanvas && !c->destroying_ && c->IsActiveAndEnabled()) {
                if (canvas == ShutCanvas) canvas = static_cast<int32_t>(canvases_.size());
                const auto* top = static_cast<const Canvas*>(c.get());
                canvases_.push_back({top->GetRenderMode() == Canvas::RenderMode::ScreenSpace,
                                     top->GetSortingOrder(), walkedGraphics_.size(), 0});
            }
    }
    // Only the components marked drawn are looked at; past the first 31, every one.
    const auto& components = object.components_;
    const uint32_t low = object.drawnMask_ & 0x7fffffffu;
    const size_t scanFrom = object.drawnMask_ >> 31 ? 31 : components.size();
    const auto take = [&](Component& c) {
        if (!c.IsActiveAndEnabled()) return;
        if (c.drawnKind_ == Component::DrawnRenderer) {
            if (sink_) sink_->Found(static_cast<Renderer&>(c));
        } else if (c.drawnKind_ == Component::DrawnGraphic && canvas >= 0) {
            walkedGraphics_.push_back(static_cast<Graphic*>(&c));
        }
    };
    for (uint32_t bits = low; bits; bits &= bits - 1)
        take(*components[static_cast<size_t>(std::countr_zero(bits))]);
    for (size_t i = scanFrom; i < components.size(); ++i)
        if (components[i]->drawnKind_) take(*components[i]);
    const size_t openedHere = canvases_.size();
    const Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i)
        Visit(t.GetChild(i).GetGameObject(), canvas);
    for (size_t i = opened; i < openedHere; ++i)
        canvases_[i].end = walkedGraphics_.size();
}

} // namespace Engine
