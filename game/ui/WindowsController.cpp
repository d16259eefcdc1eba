/*
 * Keeps a record of open windows by type and is the place where they are created and closed. The
 * ShowWindow overloads all lead to Open, which clones the template, sets it up, records it and
 * then fires the ShowWindow event. CloseWindow undoes this in turn: it erases the record, runs the
 * clean-up, destroys the object and fires the CloseWindow event. Canvases are looked up by tag
 * when needed and cached. Init must run before the first window is opened, because the templates
 * come from the config it fetches.
 */
#include "ui/WindowsController.h"

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Core::Game::UI {

using Core::Configs::WindowType;
using Core::Configs::WithMemberName;

void WindowsController::Init() {
    StateController::Init();
    windowsConfig = &Core::Configs::ConfigHolder::Instance->WindowsConfig();
}

void WindowsController::ShowWindow(WindowType type) { Open(type, {}); }

void WindowsController::ShowWindow(const WinWindowArguments& arguments) {
    Open(WindowType::WIN_WINDOW, arguments);
}

void WindowsController::ShowWindow(const StartLevelWindowArguments& arguments) {
    Open(WindowType::START_LEVEL_WINDOW, arguments);
}

void WindowsController::Open(WindowType type, const WindowArguments& arguments) {
    // The record decides what counts as open, so a second request returns here without a clone or
    // an event.
    if (windowsStack.contains(type)) {
        Engine::Log::Info(WithMemberName("window {0} is already opened", type));
        return;
    }
    const std::string& origin = windowsConfig->GetWindowByType(type);
    Engine::Transform* canvas = MainCanvasTransform();
    Engine::GameObject* clone = Engine::Instantiate(origin, canvas);
    Window* window = clone->GetComponent<Window>();
    try {
        // Thrown inside the try, so a clone without a Window component is destroyed as well.
        if (!window) throw std::runtime_error("window template " + origin + " has no window on its root");
        window->OnShow(arguments);
    } catch (...) {
        // A window that failed to set up is not left half-shown on the canvas.
        Engine::Destroy(clone);
        // The caller still gets the error, and since the record and the event come later, the type
        // does not count as open.
        throw;
    }
    // Recorded before the event, so handlers that ask for open windows already find this one.
    windowsStack[type] = window;
    Core::Events::EventManager::Fire(Core::Events::ShowWindow(type));
}

void WindowsController::CloseWindow(WindowType type) {
    auto found = windowsStack.find(type);
    if (found == windowsStack.end())
        throw std::runtime_error(WithMemberName("cant close window {0}, instance not created", type));
    // Copied out because erasing the entry destroys the reference stored in the map.
    Engine::Ref<Window> window = found->second;
    // Erased before the clean-up, so the type already counts as closed while OnClose and the event
    // handlers run.
    windowsStack.erase(found);
    // The object may be gone already, for example after Window::Close; the record is still dropped
    // and the event still fired.
    if (window) {
        window->OnClose();
        Engine::Destroy(&window->GetGameObject());
    }
    Core::Events::EventManager::Fire(Core::Events::CloseWindow(type));
}

void WindowsController::CloseAllWindows() {
    // The types are copied first because CloseWindow erases from the map, which would break a loop
    // running over it.
    std::vector<WindowType> open;
    for (const auto& [type, window] : windowsStack)
        open.push_back(type);
    // A window's own clean-up may close another one first.
    for (WindowType type : open)
        if (windowsStack.contains(type)) CloseWindow(type);
}

// Each window opens as the last child of the canvas, so the latest one still open is on top.
Window* WindowsController::TopWindow() const {
    // The map is ordered by type, not by opening time, so sibling indices are compared: of windows
    // at 2 and 5, the one at 5 wins.
    Window* top = nullptr;
    for (const auto& [type, window] : windowsStack)
        if (window &&
            (!top || window->GetTransform().GetSiblingIndex() > top->GetTransform().GetSiblingIndex()))
            top = window.Get();
    return top;
}

Engine::Transform* WindowsController::DinamicCanvas() { return FindCanvas(dinamicCanvas, "UI_DINAMIC"); }

Engine::Transform* WindowsController::MainCanvasTransform() {
    Engine::Transform* canvas = FindCanvas(mainCanvas, "UI");
    if (!canvas) throw std::runtime_error("cant find the UI canvas of the current scene");
    return canvas;
}

Engine::Transform* WindowsController::FindCanvas(Engine::Ref<Engine::GameObject>& cache, const char* tag) {
    // A failed search leaves the cache empty, so the next call searches again.
    if (!cache) cache = Engine::FindWithTag(tag);
    return cache ? &cache->GetTransform() : nullptr;
}

} // namespace Core::Game::UI
