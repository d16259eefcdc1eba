#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

class RenderTarget;
class FramePainter;
class World;

/// The display could not be opened (no screen to put a window on, or no renderer).
class DisplayError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where frames go: a resizable window that feeds mouse and touch input, or, headless, an offscreen
/// picture drawn by the software renderer so that the same state always gives the same pixels.
/// It draws the world at step 7 of each tick while drawing is on, unless the frame is the one already
/// shown, and keeps `Screen` at its size. A window's frames after the first do not wait for art to be
/// rasterised: a frame that would miss a picture is not shown, and the window keeps the frame before it
/// until the picture is made.
class Display final {
public:
    struct Options {
        bool headless = false;
        int width = 1280;
        int height = 720;
        std::string title = "Pathkeep";
    };

    /// Opens the window or the offscreen target and hooks into `world`'s draw step.
    /// Throws `DisplayError` when a window cannot be opened.
    Display(World& world, const Options& options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Handles pending window and device events, feeding `Input`; false once the window was closed.
    bool PumpEvents();
    /// Whether ticks draw (the frame loop turns it off for catch-up ticks; headless draws on demand).
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    /// Draws the world's current state now and writes it as a PNG. Throws `std::runtime_error`
    /// naming the file when it cannot be written.
    void SaveScreenshot(const std::filesystem::path& file);
    /// Whether this display has a window.
    bool HasWindow() const;

private:
    void DrawFrame(bool present, bool force);

    World& world_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<FramePainter> painter_;
    bool drawing_ = true;
    bool shownFrame_ = false;
    bool redraw_ = false;
    bool screenSaverOff_ = false;
};

} // namespace Engine
