#include "ui/CustomButton.h"

#include "audio/SoundController.h"

#include "engine/GameObject.h"

#include <stdexcept>

namespace Core::Game::UI {

void CustomButton::AddListener(std::function<void()> action) { MainButton().AddListener(std::move(action)); }

void CustomButton::Awake() {
    mainButton = GetGameObject().GetComponent<Engine::Button>();
    if (!mainButton) throw std::runtime_error("cant find button on " + GetGameObject().GetName());
    // The button may outlive this component when only the component is destroyed.
    mainButton->AddListener([self = Engine::Ref<CustomButton>(this)] {
        if (self) self->OnClick();
    });
}

void CustomButton::OnClick() {
    OnButtonClick();
    SoundController::Instance->PlayClick();
}

} // namespace Core::Game::UI
