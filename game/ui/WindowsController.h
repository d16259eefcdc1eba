#pragma once

#include "configs/WindowType.h"
#include "core/StateController.h"
#include "ui/Window.h"
#include "ui/WindowArguments.h"

#include "engine/GameObject.h"
#include "engine/Object.h"

#include <map>

namespace Core::Configs {
class WindowsConfig;
}

namespace Core::Game::UI {

/// Opens the modal windows by type on the current scene's "UI" canvas, at most one per type, and finds the
/// scene's canvases for the rest of the game.
class WindowsController final : public Core::State::StateController<WindowsController> {
public:
    void Init() override;

    /// Clones the window of `type` as the last child of the "UI" canvas and shows it without arguments; a
    /// type already open is logged and ignored.
    void ShowWindow(Core::Configs::WindowType type);
    /// Opens the win window with the stars won.
    void ShowWindow(const WinWindowArguments& arguments);
    /// Opens the start-level window for a level.
    void ShowWindow(const StartLevelWindowArguments& arguments);
    /// Closes the open window of `type`; raises "cant close window {0}, instance not created" when none is.
    void CloseWindow(Core::Configs::WindowType type);
    /// Closes every open window, each with its own `CloseWindow` event.
    void CloseAllWindows();
    bool HasAnyOpenedWindow() const { return !windowsStack.empty(); }
    /// The open window drawn above the others, or nullptr.
    Window* TopWindow() const;
    /// The current scene's "UI_DINAMIC" canvas, for views over the game field; nullptr when it has none.
    Engine::Transform* DinamicCanvas();

private:
    void Open(Core::Configs::WindowType type, const WindowArguments& arguments);
    Engine::Transform* MainCanvasTransform();
    // A scene switch destroys the cached canvas with its scene; the next use finds the new scene's one.
    static Engine::Transform* FindCanvas(Engine::Ref<Engine::GameObject>& cache, const char* tag);

    Engine::Ref<Engine::GameObject> mainCanvas;
    Engine::Ref<Engine::GameObject> dinamicCanvas;
    const Core::Configs::WindowsConfig* windowsConfig = nullptr;
    std::map<Core::Configs::WindowType, Engine::Ref<Window>> windowsStack;
};

} // namespace Core::Game::UI
