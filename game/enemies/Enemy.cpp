#include "enemies/Enemy.h"

#include "audio/SoundController.h"
#include "enemies/AttackEnemy.h"
#include "enemies/EnemyHealth.h"
#include "level/EnemysController.h"
#include "level/LevelController.h"
#include "ui/TextAnimation.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Tween.h"

#include <algorithm>

namespace TD::Game {

using Core::Configs::AttackType;

void Enemy::Init(const EnemyInfo& info) {
    _info = &info;
    enemyHealth->Init(static_cast<int32_t>(Core::Game::LevelController::Instance->LevelCoefficient() +
                                           static_cast<float>(info.HealthBase())));
    spriteRenderer = animator->GetGameObject().GetComponent<Engine::SpriteRenderer>();
    animator->SetInteger("anim_var", Engine::Random::Range(0, 3));
    animator->SetTrigger("run");
    movebleComponent->SpeedChange = [this](float factor) { OnSpeedChange(factor); };
}

void Enemy::OnDestroy() {
    if (movebleComponent) movebleComponent->SpeedChange = nullptr;
}

void Enemy::OnSpeedChange(float factor) {
    if (animator) animator->SetSpeed(factor);
}

void Enemy::SetParent(Engine::Transform& parent) {
    GetTransform().SetParent(&parent, true);
    GetTransform().SetLocalPosition(Engine::Vector3());
}

void Enemy::StartMove(const MovebleEnemy::WayPoints& wayPoints) {
    movebleComponent->StartMove(wayPoints, Info().SpeedBase(), [this] { OnCompletePath(); });
}

void Enemy::OnCompletePath() {
    attackEnemy->StartAttack(Info().Damage());
    animator->SetTrigger("attack");
    Core::Game::SoundController::Instance->PlayEnemyHitClip();
}

bool Enemy::TryKill(int32_t damage, AttackType attackType) {
    if (isDie) return false;
    if (attackType == AttackType::PHYSICAL) Core::Game::SoundController::Instance->PlayEnemyHitClip();
    if (HasResist(attackType)) {
        if (textAnimation) textAnimation->Show("immune");
        return false;
    }
    if (!enemyHealth->TryKill(damage)) return false;
    isDie = true;
    if (spriteRenderer) Engine::Tween::Fade(*spriteRenderer, 0, 0.5f).SetDelay(1.0f);
    Core::Game::EnemysController::Instance->KillEnemy(this, DESTROY_DELAY);
    animator->SetTrigger("die");
    movebleComponent->StopMove();
    return true;
}

void Enemy::TryStan(float stanDuration, AttackType attackType) {
    if (stanDuration == 0 || HasResist(attackType)) return;
    movebleComponent->Stan(stanDuration);
}

void Enemy::SlowDown(float duration) {
    if (duration > 0) movebleComponent->SlowDown(duration);
}

bool Enemy::HasResist(AttackType resistType) const {
    const auto& immune = Info().ImmuneForAttack();
    return std::find(immune.begin(), immune.end(), resistType) != immune.end();
}

} // namespace TD::Game
