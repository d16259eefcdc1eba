#pragma once

#include "ui/WindowArguments.h"

#include "engine/Component.h"

namespace Core::Game::UI {

class CustomButton;
class WindowsController;

/// The base of every modal window, on the root of its template. The game opens and closes windows
/// through `WindowsController`, which calls the two hooks itself.
class Window : public Engine::Component {
public:
    /// Runs the window's clean-up, then destroys its object; the manager's record is left as it is.
    void Close();
    /// The button the back key (Escape) presses: the one that leaves the window; none by default.
    virtual CustomButton* BackButton() const { return nullptr; }

protected:
    virtual void OnClose() = 0;
    /// Sets the window up; raises an error when the arguments it needs are missing.
    virtual void OnShow(const WindowArguments& arguments) = 0;

private:
    friend class WindowsController;
};

} // namespace Core::Game::UI
