#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <functional>

namespace Core::Game::UI {

/// The base of every button with its own behaviour, on an object whose `Engine::Button` was added before
/// it. A press runs the button's own action, then the tap sound, then the listeners added with
/// `AddListener`, in the order they were added.
class CustomButton : public Engine::Component {
public:
    CustomButton(const CustomButton&) = delete;
    CustomButton& operator=(const CustomButton&) = delete;

    /// Adds `action` to the press listeners; it runs after the button's own action and the tap sound.
    void AddListener(std::function<void()> action);

protected:
    CustomButton() = default;

    /// The button's own action.
    virtual void OnButtonClick() = 0;
    /// Takes the object's button and puts the press handling ahead of every listener added later; raises
    /// an error naming the object when it has no button.
    void Awake() override;

    Engine::Button& MainButton() const { return *mainButton; }

private:
    void OnClick();

    Engine::Ref<Engine::Button> mainButton;
};

} // namespace Core::Game::UI
