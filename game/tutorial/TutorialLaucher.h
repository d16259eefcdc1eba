#pragma once

#include "configs/TutorialStep.h"
#include "core/Subscription.h"
#include "ui/SpriteAnimation.h"

#include "engine/Component.h"
#include "engine/Object.h"

#include <vector>

namespace Core::Events {
struct CompleteTutorial;
struct ShowTutorial;
} // namespace Core::Events

namespace TD::Game::Tutorial {

/// One hint: its arrow shows on any announced hint while its own step is open and its condition done,
/// and hides for good once its step is done.
class TutorialLaucher final : public Engine::Component {
public:
    using TutorialStep = Core::Configs::TutorialStep;

    /// Ahead of the scene starters: an arrow hidden on its first frame after the starter announced the
    /// scene's first hint would never show.
    static constexpr int StartOrder = -100;

    TutorialLaucher() { SetExecutionOrder(StartOrder); }
    TutorialLaucher(const TutorialLaucher&) = delete;
    TutorialLaucher& operator=(const TutorialLaucher&) = delete;

    TutorialStep stepName = TutorialStep::NONE;
    /// Must be done before this hint shows; `NONE` for no condition.
    TutorialStep conditionName = TutorialStep::NONE;
    Engine::Ref<UI::SpriteAnimation> arrow;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnShowTutorial(const Core::Events::ShowTutorial&);
    void OnCompleteTutorial(const Core::Events::CompleteTutorial& event);
    void HideArrow();
    std::vector<Core::Events::Subscription> subscriptions;
};

} // namespace TD::Game::Tutorial
