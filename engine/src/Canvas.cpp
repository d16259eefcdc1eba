/*
 * Derives the UI scale from the shorter screen side, which therefore measures ReferenceHeight
 * canvas units in portrait and landscape alike.
 */
#include "engine/Canvas.h"

#include "engine/Screen.h"

#include <algorithm>

namespace Engine {

float Canvas::ScaleFactor() {
    return static_cast<float>(std::min(Screen::Width(), Screen::Height())) / ReferenceHeight;
}

Vector2 Canvas::ScreenCanvasSize() {
    float scale = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

} // namespace Engine
