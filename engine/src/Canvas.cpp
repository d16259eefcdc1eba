#include "engine/Canvas.h"

#include "engine/Screen.h"

#include <algorithm>

namespace Engine {

float Canvas::ScaleFactor() {
    return std::min(static_cast<float>(Screen::Width()) / ReferenceWidth,
                    static_cast<float>(Screen::Height()) / ReferenceHeight);
}

Vector2 Canvas::ScreenCanvasSize() {
    float scale = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

} // namespace Engine
