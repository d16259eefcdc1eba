/*
 * Ties together the parts of one enemy: the mover, the health, the attack and the animator. Init
 * must run first, because the other methods read the kind through Info. StartMove sends the enemy
 * down its road, and the mover's completion callback turns it into an attacker. Hits enter through
 * TryKill, which filters by immunity, passes the damage to EnemyHealth and, on a kill, reports to
 * EnemysController.
 */
#include "enemies/Enemy.h"

#include "audio/SoundController.h"
#include "enemies/AttackEnemy.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemysController.h"
#include "enemies/RewardPopup.h"
#include "level/LevelController.h"
#include "ui/TextAnimation.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Tween.h"

#include <algorithm>

namespace TD::Game {

using Core::Configs::AttackType;

void Enemy::Init(const EnemyInfo& info) {
    _info = &info;
    // The sum is made in float and then truncated: a base of 10 with a coefficient of 2.7 gives 12
    // points.
    enemyHealth->Init(static_cast<int32_t>(Core::Game::LevelController::Instance->LevelCoefficient() +
                                           static_cast<float>(info.HealthBase())));
    spriteRenderer = animator->GetGameObject().GetComponent<Engine::SpriteRenderer>();
    if (textAnimation) immuneTextPlace = textAnimation->GetTransform().GetLocalPosition();
    animator->SetInteger("anim_var", Engine::Random::Range(0, 3));
    animator->SetTrigger("run");
    movebleComponent->SpeedChange = [this](float factor) { OnSpeedChange(factor); };
}

void Enemy::OnDestroy() {
    // The callback captures this enemy, so it is cleared here; a mover that outlived the enemy
    // would otherwise call into a destroyed object.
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
        // A text that walks with the enemy ends its hop up there; each new one starts from its place.
        if (textAnimation && !textAnimation->IsShowing())
            textAnimation->GetTransform().SetLocalPosition(immuneTextPlace);
        if (textAnimation) textAnimation->Show("immune");
        return false;
    }
    Flash();
    if (!enemyHealth->TryKill(damage)) return false;
    // Set before the kill is reported. The object stays for DESTROY_DELAY, and this flag makes
    // later hits return early, so the reward is paid once.
    isDie = true;
    Core::Game::SoundController::Instance->Play(Core::Configs::AudioClipType::ENEMY_DIE, 0.6f);
    PopReward();
    // A delay of 1 second plus a fade of 0.5 ends at 1.5, just when DESTROY_DELAY removes the
    // object; change these together.
    if (spriteRenderer) Engine::Tween::Fade(*spriteRenderer, 0, 0.5f).SetDelay(1.0f);
    Core::Game::EnemysController::Instance->KillEnemy(this, DESTROY_DELAY);
    animator->SetTrigger("die");
    movebleComponent->StopMove();
    return true;
}

void Enemy::Flash() {
    if (!spriteRenderer) return;
    // A flash still running from the last hit is stopped first, or two tweens would drive the same
    // colour.
    flash.Kill();
    // The current alpha is carried through both colours, so the flash changes only the tint.
    const float alpha = spriteRenderer->GetColor().a;
    spriteRenderer->SetColor({1, 0.45f, 0.45f, alpha});
    flash = Engine::Tween::ColorTo(*spriteRenderer, {1, 1, 1, alpha}, 0.18f);
}

void Enemy::PopReward() {
    if (rewardPopup.empty() || currencyValue <= 0) return;
    Engine::GameObject* popup =
        Engine::Instantiate(rewardPopup, nullptr, GetTransform().GetPosition() + Engine::Vector3(0, 1.1f, 0));
    if (auto* reward = popup->GetComponent<RewardPopup>()) reward->Show(currencyValue);
}

void Enemy::TryStan(float stanDuration, AttackType attackType) {
    // Unlike SlowDown, a stun respects the immunities of the kind.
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
