#pragma once

namespace Engine {

/// The size of the drawing surface in pixels (the window, or the offscreen target when headless).
class Screen final {
public:
    static int Width();
    static int Height();
    /// Set by the window backend when the window opens or is resized.
    static void SetSize(int width, int height);
};

} // namespace Engine
