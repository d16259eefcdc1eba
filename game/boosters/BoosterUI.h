#pragma once

#include "configs/BoosterType.h"
#include "configs/BoostersConfig.h"
#include "core/GameEvents.h"
#include "core/Subscription.h"
#include "ui/CustomButton.h"

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/PointerHandler.h"

#include <optional>

namespace TD::Game::UI {

class TextAnimation;

/// A bought booster's button in the level: pressed and dragged out, it clones the booster's view under the
/// finger; a plain tap only shows the hint finger and explains the gesture. Visible while its booster is
/// bought and not yet used. As every button, a press plays the tap sound.
class BoosterUI final : public Core::Game::UI::CustomButton, public Engine::PointerHandler {
public:
    using BoostersInfo = Core::Configs::BoostersConfig::BoostersInfo;

    /// Trigger of the hint finger's drag demonstration, and the state in which a press leaves the finger
    /// alone.
    static constexpr const char* FINGER_SHOW_TRIGGER = "show";
    static constexpr const char* TUTORIAL_STATE = "BoostersTutorial";
    static constexpr const char* DRAG_HINT = "use drag and drop to apply booster";

    /// Shown once the booster has been used.
    Engine::Ref<Engine::Image> fillImage;
    Engine::Ref<TextAnimation> warningMessage;
    Engine::Ref<Engine::Image> attackTypeIcon;
    Engine::Ref<Engine::Animator> fingerAnimator;

    /// The button pressed now, shared by every booster button: only it makes a view when the finger leaves.
    static inline Engine::Ref<BoosterUI> selectedBooster;

    void Init(const BoostersInfo& info, Core::Configs::BoosterType key);
    Core::Configs::BoosterType BoosterType() const { return _boosterType; }

    void OnPointerDown() override;
    void OnPointerExit() override;
    void OnPointerUp() override;

protected:
    /// The press itself uses nothing: the drag out of the button does.
    void OnButtonClick() override {}
    void OnDestroy() override;

private:
    void OnApplyBooster(const Core::Events::ApplyBooster& event);

    std::optional<BoostersInfo> _info;
    Core::Configs::BoosterType _boosterType = Core::Configs::BoosterType::BOMB;
    Core::Events::Subscription subscription;
};

} // namespace TD::Game::UI
