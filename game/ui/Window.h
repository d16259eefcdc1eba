#pragma once

#include "engine/Component.h"

#include <any>

namespace Core::Game::UI {

class CustomButton;
class WindowsController;

/// The base of every modal window, on the root of its template. The game opens and closes windows
/// through `WindowsController`, which calls the two hooks itself.
class Window : public Engine::Component {
public:
    /// Runs the window's clean-up, then destroys its object; the manager's record is left as it is.
    void Close();
    /// Sets the window up with its two arguments (either may be empty).
    void Show(const std::any& obj, const std::any& obj2);
    /// The button the back key (Escape) presses: the one that leaves the window; none by default.
    virtual CustomButton* BackButton() const { return nullptr; }

protected:
    virtual void OnClose() = 0;
    /// Raises an error when an argument the window needs is missing or of the wrong kind.
    virtual void OnShow(const std::any& obj, const std::any& obj2) = 0;

private:
    friend class WindowsController;
};

} // namespace Core::Game::UI
