#pragma once

#include "configs/AudioClipType.h"
#include "configs/BoosterType.h"
#include "configs/BoostersConfig.h"
#include "core/GameEvents.h"
#include "core/StateController.h"
#include "core/Subscription.h"

#include "engine/Math.h"
#include "engine/Routine.h"

#include <map>

namespace Core::Game {

/// Which boosters the player has bought and not yet used, their purchase with crystals, and the strike of a
/// dropped booster. The selection is never saved: a restart forgets it.
class BoostersController final : public Core::State::StateController<BoostersController> {
public:
    using BoosterType = Core::Configs::BoosterType;
    using BoostersInfo = Core::Configs::BoostersConfig::BoostersInfo;
    using BoosterSelection = std::map<BoosterType, bool>;

    /// Seconds from the drop to the strike.
    static constexpr double STRIKE_DELAY = 0.5;

    BoostersController();

    void Init() override;
    void Reset() override;

    /// Whether the booster is bought and not yet used.
    bool HasActiveBooster(BoosterType type) const { return selectedBoosters.at(type); }
    const BoosterSelection& SelectedBoosters() const { return selectedBoosters; }
    /// Buys the booster with crystals when the wallet holds its price; a second purchase charges again.
    bool TrySelectBooster(BoosterType boosterType);
    /// Throws "cant find booster info by type {0}".
    const BoostersInfo& GetBoosterInfoByType(BoosterType boosterType) const;
    /// Called when a level loads. The selection stays: boosters bought for a level left unfinished are
    /// kept for the next one.
    void ResetLevel() {}
    /// Forgets every selection: done when a level is won or lost.
    void ResetSelectedBoosters();
    /// Takes back the purchases refunded by the start-level window: every booster selected now but not in
    /// `before` (the selection read when the window opened) is no longer selected. Boosters bought earlier
    /// stay, so a refund never costs the player one paid for elsewhere.
    void UnselectBoughtSince(const BoosterSelection& before);
    /// Uses the booster: it is no longer selected, its button hears `ApplyBooster`, and the enemies in its
    /// radius around `position` are struck `STRIKE_DELAY` scaled seconds later, on the level's starter.
    void ApplyBooster(BoosterType type, Engine::Vector3 position, const BoostersInfo& info,
                      Core::Configs::AudioClipType mainAudioEffect);

private:
    static BoosterSelection NoneSelected();
    void OnFinishedLevel(const Core::Events::FinishedLevel&) { ResetSelectedBoosters(); }
    static Engine::Routine Strike(BoosterType type, Engine::Vector3 position, BoostersInfo info,
                                  Core::Configs::AudioClipType mainAudioEffect);

    BoosterSelection selectedBoosters;
    Core::Events::Subscription subscription;
};

} // namespace Core::Game
