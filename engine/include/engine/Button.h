#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"

#include <functional>
#include <vector>

namespace Engine {

/// A pressable UI control: a click on its object runs its listeners in the order they were added.
/// While held down it darkens the image on its object; a mouse over it brightens the image.
class Button final : public Component, public PointerHandler {
public:
    /// Adds a listener that runs on every press.
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    /// Drops every listener.
    void RemoveAllListeners() { listeners_.clear(); }
    /// Whether presses are taken.
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// Runs the listeners as a press would.
    void Press();

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;
    void OnPointerExit() override;
    void OnPointerHover(bool over) override;

private:
    void ShowPressed(bool pressed);

    std::vector<std::function<void()>> listeners_;
    bool interactable_ = true;
    bool shownPressed_ = false;
};

} // namespace Engine
