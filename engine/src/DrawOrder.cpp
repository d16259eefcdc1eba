#include "DrawOrder.h"

#include "DrawRegistry.h"
#include "Prefetch.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <algorithm>
#include <initializer_list>

namespace Engine {

void DrawOrder::Gather(const World& world, RendererSink* renderers) {
    walkedGraphics_.clear();
    canvases_.clear();
    // `canvas` is the first of the top canvases the entries lie under, or NoCanvas, or ShutCanvas under a
    // top canvas that draws nothing (a canvas below one draws as part of it, so never on its own). Each
    // object with canvases notes what was above it, and which runs it opened.
    int32_t canvas = NoCanvas;
    opened_.clear();
    const std::vector<DrawRegistry::Entry>& entries = world.Drawn().Entries(world);
    // The components and their objects lie all over the heap: asking for those some entries on while
    // drawing one keeps the memory busy. A component is asked for first (the painter reads a sprite
    // renderer's first 256 bytes), its transform once it is in.
    constexpr size_t Ahead = 16;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i + Ahead < entries.size() && entries[i + Ahead].component)
            Detail::Prefetch(entries[i + Ahead].component, 4 * Detail::CacheLine);
        if (i + Ahead / 2 < entries.size())
            if (const Component* c = entries[i + Ahead / 2].component) Detail::PrefetchTransform(*c);
        const DrawRegistry::Entry& e = entries[i];
        switch (e.kind) {
        case DrawRegistry::Entry::Open:
            opened_.push_back({canvas, canvases_.size(), canvas == NoCanvas});
            if (canvas == NoCanvas) canvas = ShutCanvas;
            break;
        case DrawRegistry::Entry::Canvas:
            if (opened_.back().opens && !e.component->destroying_ && e.component->IsActiveAndEnabled()) {
                if (canvas == ShutCanvas) canvas = static_cast<int32_t>(canvases_.size());
                const auto* top = static_cast<const Canvas*>(e.component);
                canvases_.push_back({top->GetRenderMode() == Canvas::RenderMode::ScreenSpace,
                                     top->GetSortingOrder(), walkedGraphics_.size(), 0});
            }
            break;
        case DrawRegistry::Entry::Close:
            for (size_t c = opened_.back().firstRun; c < canvases_.size(); ++c)
                canvases_[c].end = walkedGraphics_.size();
            canvas = opened_.back().above;
            opened_.pop_back();
            break;
        case DrawRegistry::Entry::Renderer:
            if (renderers && e.component->IsActiveAndEnabled())
                renderers->Found(*static_cast<Renderer*>(e.component));
            break;
        case DrawRegistry::Entry::Graphic:
            if (canvas >= 0 && e.component->IsActiveAndEnabled())
                walkedGraphics_.push_back(static_cast<Graphic*>(e.component));
            break;
        }
    }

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

} // namespace Engine
