#include "configs/AttackType.h"
#include "enemies/AttackEnemy.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyHealthBar.h"
#include "enemies/EnemyImmunityBadges.h"
#include "enemies/MovebleEnemy.h"
#include "enemies/MovementCharacterFlipSprite.h"
#include "ui/Draw.h"
#include "ui/TextAnimation.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Templates.h"

#include <string>
#include <utility>

namespace {

using Core::Configs::AttackType;
using Engine::GameObject;
using Engine::Vector3;
using TD::Game::Draw::SpriteRenderer;

// Enemies are authored as a 4-unit figure under a root scale of 0.25, so the health bar's fixed offset of
// 4 local units lands just above the head.
constexpr float RootScale = 0.25f;
constexpr float FigureSize = 3.2f;
constexpr const char* HealthBarTemplate = "Enemies/HealthBar";

GameObject* Child(GameObject& parent, const char* name, Vector3 localPosition) {
    GameObject* child = GameObject::Create(name, &parent.GetTransform());
    child->GetTransform().SetLocalPosition(localPosition);
    return child;
}

// Three takes of each state that differ in pace, so a crowd of one kind does not move in lockstep.
void AddStates(Engine::Animator& animator, const std::string& art) {
    const std::pair<const char*, bool> states[] = {{"run", true}, {"attack", true}, {"die", false}};
    for (const auto& [name, loops] : states) {
        Engine::AnimatorState state;
        state.name = name;
        state.variantParameter = "anim_var";
        for (int take = 0; take < 3; ++take)
            state.variants.push_back(
                Engine::AnimationClip{{art}, 0.1f + 0.02f * static_cast<float>(take), loops, {}});
        animator.AddState(std::move(state));
        animator.AddTrigger(name, name);
    }
}

void BuildEnemy(GameObject& root, const std::string& art) {
    root.GetTransform().SetLocalScale(Vector3(RootScale, RootScale, 1));
    auto* enemy = root.AddComponent<TD::Game::Enemy>();
    auto* health = root.AddComponent<TD::Game::EnemyHealth>();
    health->healthBar = HealthBarTemplate;
    auto* attack = root.AddComponent<TD::Game::AttackEnemy>();
    auto* moveble = root.AddComponent<TD::Game::MovebleEnemy>();
    auto* collider = root.AddComponent<Engine::CircleCollider2D>();
    collider->SetRadius(FigureSize / 2);
    collider->SetOffset({0, FigureSize / 2});

    GameObject* figure = Child(root, "Sprite", Vector3(0, FigureSize / 2, 0));
    auto* sprite = figure->AddComponent<SpriteRenderer>(art, Engine::Vector2(FigureSize, FigureSize));
    sprite->SetSortingOrder(10);
    auto* animator = figure->AddComponent<Engine::Animator>();
    AddStates(*animator, art);
    figure->AddComponent<TD::Game::MovementCharacterFlipSprite>();

    GameObject* frost = Child(root, "FrostEffect", Vector3(0, FigureSize / 2, 0));
    frost
        ->AddComponent<SpriteRenderer>("Art/Effects/frost.svg",
                                       Engine::Vector2(FigureSize * 1.2f, FigureSize * 1.2f))
        ->SetSortingOrder(11);
    frost->SetActive(false);
    GameObject* stun = Child(root, "StanEffect", Vector3(0, FigureSize + 0.4f, 0));
    stun->AddComponent<SpriteRenderer>("Art/Effects/stun.svg", Engine::Vector2(2.4f, 1.2f))
        ->SetSortingOrder(11);
    stun->SetActive(false);

    auto* badges = root.AddComponent<TD::Game::EnemyImmunityBadges>();
    const std::pair<AttackType, const char*> icons[] = {
        {AttackType::BOMB, "Art/Icons/attack_bomb.svg"},
        {AttackType::NATURE, "Art/Icons/attack_nature.svg"},
        {AttackType::PHYSICAL, "Art/Icons/attack_physical.svg"},
        {AttackType::FROST, "Art/Icons/attack_frost.svg"}};
    float x = -2.4f;
    for (const auto& [type, icon] : icons) {
        GameObject* badge = Child(root, "Immune", Vector3(x, 4.9f, 0));
        badge
            ->AddComponent<SpriteRenderer>(std::string("Art/Icons/immune_frame.svg"),
                                           Engine::Vector2(1.5f, 1.5f))
            ->SetSortingOrder(12);
        GameObject* glyph = Child(*badge, "Icon", Vector3());
        glyph->AddComponent<SpriteRenderer>(std::string(icon), Engine::Vector2(1.1f, 1.1f))
            ->SetSortingOrder(13);
        badge->SetActive(false);
        badges->badges.emplace_back(type, badge);
        x += 1.6f;
    }

    GameObject* warning = Child(root, "ImmuneText", Vector3(0, 5.6f, 0));
    auto* text = warning->AddComponent<TD::Game::Draw::Text>("", 30);
    auto* textAnimation = warning->AddComponent<TD::Game::TextAnimation>();
    textAnimation->text = text;

    enemy->movebleComponent = moveble;
    enemy->enemyHealth = health;
    enemy->attackEnemy = attack;
    enemy->textAnimation = textAnimation;
    enemy->animator = animator;
    moveble->frostEffect = frost;
    moveble->stanEffect = stun;
}

struct EnemyKind {
    const char* templateName;
    const char* art;
};

// One figure per kind of the enemy config, each told apart by outline and colour.
const EnemyKind kinds[] = {
    {"Enemies/Goblin", "Art/Enemies/goblin.svg"},
    {"Enemies/Imp", "Art/Enemies/imp.svg"},
    {"Enemies/Golem", "Art/Enemies/golem.svg"},
    {"Enemies/Wisp", "Art/Enemies/wisp.svg"},
    {"Enemies/ArmoredOrc", "Art/Enemies/armored_orc.svg"},
    {"Enemies/Shade", "Art/Enemies/shade.svg"},
    {"Enemies/Wolf", "Art/Enemies/wolf.svg"},
    {"Enemies/Troll", "Art/Enemies/troll.svg"},
};

const bool enemiesRegistered = [] {
    for (const EnemyKind& kind : kinds)
        Engine::Templates::Register(
            kind.templateName, [art = std::string(kind.art)](GameObject& root) { BuildEnemy(root, art); });
    return true;
}();

// A dark track with a fill over it; the fill's horizontal scale is the health left.
const Engine::TemplateRegistrar healthBar(HealthBarTemplate, [](GameObject& root) {
    auto* bar = root.AddComponent<TD::Game::EnemyHealthBar>();
    root.AddComponent<SpriteRenderer>("Art/UI/health_track.svg", Engine::Vector2(3.4f, 0.6f))
        ->SetSortingOrder(14);
    GameObject* fill = Child(root, "Fill", Vector3());
    fill->AddComponent<SpriteRenderer>("Art/UI/health_fill.svg", Engine::Vector2(3.2f, 0.4f))
        ->SetSortingOrder(15);
    bar->fillImage = fill;
});

} // namespace
