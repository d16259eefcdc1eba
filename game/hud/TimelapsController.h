#pragma once

#include "core/GameEvents.h"
#include "core/StateController.h"
#include "core/Subscription.h"

#include <vector>

namespace Core::Game {

/// The game speed: paused (0), normal (1) or sped up (6). Every arrival on the map and every level
/// start returns it to normal, and a lost level pauses it. While the game is out of the player's focus
/// (another window in front, or minimised) it stands paused, and back in focus it goes on at the speed it
/// had.
class TimelapsController final : public Core::State::StateController<TimelapsController> {
public:
    static constexpr float SPEEDUP_SCALE = 6.0f;

    void Init() override;
    void Reset() override;
    /// Time scale 0, announced with `SetPause` true.
    void SetPause();
    /// Time scale 6, unannounced.
    void Speedup();
    /// Time scale 1, announced with `SetPause` false.
    void NormalizeTimeScale();
    void Update() override;

private:
    void OnStartMap(const Core::Events::StartMap&);
    void OnStartGame(const Core::Events::StartLevel&);
    void OnFinishedLevel(const Core::Events::FinishedLevel& finished);

    bool outOfFocus = false;
    float scaleBeforeFocusLoss = 1; // what the game would run at now, had it kept the focus
    std::vector<Core::Events::Subscription> subscriptions;
};

} // namespace Core::Game
