/*
 * Refits the panel after the frame's updates, writing the scale only when it changes.
 */
#include "ui/FitInCanvas.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

#include <algorithm>

namespace TD::Game::UI {

void FitInCanvas::LateUpdate() {
    const auto* rect = GetGameObject().GetComponent<Engine::RectTransform>();
    if (!rect) return;
    const Engine::Vector2 canvas = Engine::Canvas::ScreenCanvasSize(), size = rect->GetSizeDelta();
    // A 1200 by 800 panel on a 1080 by 1920 canvas with margin 24 gets min(1, 0.86, 2.34) = 0.86.
    const float scale = std::min({1.0f, (canvas.x - 2 * margin) / std::max(1.0f, size.x),
                                  (canvas.y - 2 * margin) / std::max(1.0f, size.y)});
    if (GetTransform().GetLocalScale().x != scale) GetTransform().SetLocalScale({scale, scale, 1});
}

} // namespace TD::Game::UI
