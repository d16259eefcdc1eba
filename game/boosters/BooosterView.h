#pragma once

#include "configs/AudioClipType.h"
#include "configs/BoosterType.h"
#include "configs/BoostersConfig.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <optional>

namespace TD::Game {

/// A booster being dragged over the field: it follows the primary pointer with its area marker turning and,
/// where the pointer is released, shows its strike, plays its sound and has the booster applied there.
/// There is no cancelling a drag once the view exists.
class BooosterView final : public Engine::Component {
public:
    using BoostersInfo = Core::Configs::BoostersConfig::BoostersInfo;

    /// The strike's effect, shown once dropped.
    Engine::Ref<Engine::GameObject> viewGo;
    /// The area marker shown while dragged; sized to the booster's radius.
    Engine::Ref<Engine::GameObject> applyArea;
    /// Seconds the view lives after the drop.
    float destroyTime = 5;
    Core::Configs::AudioClipType startClip = Core::Configs::AudioClipType::MAGIC_START1;
    Core::Configs::AudioClipType mainEffectClip = Core::Configs::AudioClipType::BOMB_EXPL;

    /// Called right after the view is cloned.
    void Init(const BoostersInfo& info, Core::Configs::BoosterType boosterType);
    bool IsApplyed() const { return isApplyed; }

protected:
    void Update() override;

private:
    void PlayStartSound();

    bool isApplyed = false;
    std::optional<BoostersInfo> _boosterInfo;
    Core::Configs::BoosterType _boosterType = Core::Configs::BoosterType::BOMB;
};

} // namespace TD::Game
