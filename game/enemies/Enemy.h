#pragma once

#include "configs/AttackType.h"
#include "configs/EnemysConfig.h"
#include "enemies/MovebleEnemy.h"

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

#include <cstdint>
#include <string>

namespace TD::Game {

class EnemyHealth;
class AttackEnemy;
namespace UI {
class TextAnimation;
}

/// An enemy on the road: its kind, the damage it takes by attack type, its death and its reward.
class Enemy final : public Engine::Component {
public:
    using EnemyInfo = Core::Configs::EnemysConfig::EnemyInfo;

    Engine::Ref<MovebleEnemy> movebleComponent;
    Engine::Ref<EnemyHealth> enemyHealth;
    Engine::Ref<AttackEnemy> attackEnemy;
    Engine::Ref<UI::TextAnimation> textAnimation;
    Engine::Ref<Engine::Animator> animator;
    /// The template of the coins that float up at a kill; none for no popup.
    std::string rewardPopup;

    /// Full health (plus the level's coefficient), a random animation variant, running.
    void Init(const EnemyInfo& info);
    void SetCurrency(int32_t value) { currencyValue = value; }
    /// Stands the enemy on `parent`'s position, as its child.
    void SetParent(Engine::Transform& parent);
    void StartMove(const MovebleEnemy::WayPoints& wayPoints);
    /// A hit; true when it killed the enemy. Immune hits and hits on a dying enemy do nothing. A hit that
    /// hurts flashes the figure; a kill sounds, and its coins float up.
    bool TryKill(int32_t damage, Core::Configs::AttackType attackType);
    void TryStan(float stanDuration, Core::Configs::AttackType attackType);
    /// Slows whatever the immunities.
    void SlowDown(float duration);
    bool HasResist(Core::Configs::AttackType resistType) const;

    bool IsDie() const { return isDie; }
    const EnemyInfo& Info() const { return *_info; }
    int32_t CurrencyValue() const { return currencyValue; }

    /// Seconds from the killing hit to the removal of the enemy's object.
    static constexpr float DESTROY_DELAY = 1.5f;

protected:
    void OnDestroy() override;

private:
    void OnSpeedChange(float factor);
    void OnCompletePath();

    const EnemyInfo* _info = nullptr;
    void Flash();
    void PopReward();

    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    Engine::Tween flash;
    Engine::Vector3 immuneTextPlace;
    int32_t currencyValue = 0;
    bool isDie = false;
};

} // namespace TD::Game
