#pragma once

#include "core/GameEvents.h"
#include "core/Subscription.h"
#include "ui/CustomButton.h"

#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace TD::Game::UI {

/// The start-next-wave button: shaking and glowing while a wave can be started, hidden while one is
/// released, and gone for good after the last.
class PlayPauseButton final : public Core::Game::UI::CustomButton {
public:
    PlayPauseButton() = default;

    Engine::Ref<Engine::Image> glowEffect;

    /// Whether the last press started a wave that has not completed yet.
    bool IsPlaying() const { return isPlaying; }

protected:
    void Start() override;
    void OnButtonClick() override;

private:
    void RefreshView(bool isActive);
    void OnCompleteWave(const Core::Events::CompleteWave& event);

    bool isPlaying = false;
    Engine::Tween seq;
    Core::Events::Subscription subscription;
};

} // namespace TD::Game::UI
