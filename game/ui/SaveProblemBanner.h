#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Text.h"

#include <string>

namespace Core::Game::UI {

/// Shows "progress can't be saved: <reason>" while the last save of the player's progress failed, so a
/// win that could not be kept is never silent; it hides again once a save succeeds.
class SaveProblemBanner final : public Engine::Component {
public:
    /// The words shown for a failed save with `reason`.
    static std::string Message(const std::string& reason);

    /// What shows and hides with the problem.
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Text> text;

protected:
    void Start() override;
    void Update() override;

private:
    void Show(const std::string& problem);

    std::string shown;
};

} // namespace Core::Game::UI
