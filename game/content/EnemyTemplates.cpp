#include "configs/AttackType.h"
#include "content/FieldLayout.h"
#include "enemies/AttackEnemy.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyHealthBar.h"
#include "enemies/EnemyImmunityBadges.h"
#include "enemies/MovebleEnemy.h"
#include "enemies/MovementCharacterFlipSprite.h"
#include "enemies/RewardPopup.h"
#include "ui/TextAnimation.h"

#include "engine/AnimatedSprite.h"
#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Text.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using TD::Game::Content::FieldLayout::AddSprite;
using TD::Game::Content::FieldLayout::Child;

using Core::Configs::AttackType;
using Engine::GameObject;
using Engine::SpriteRenderer;
using Engine::Vector2;
using Engine::Vector3;

// Enemies are authored as a 4-unit figure under a root scale of 0.25, so the health bar's fixed offset of
// 4 local units lands just above the head.
constexpr float RootScale = 0.25f;
constexpr float FigureSize = 3.2f;
constexpr const char* HealthBarTemplate = "Enemies/HealthBar";
constexpr const char* FigureFolder = "Art/Enemies/";
constexpr const char* RewardPopupTemplate = "Effects/RewardPopup";

// Each kind has a figure in four poses, "<art>.svg", "<art>_step.svg", "<art>_attack.svg" and
// "<art>_die.svg". Three takes of each state differ in pace, so a crowd of one kind does not move in
// lockstep. Made once per kind and shared by all its enemies, so a crowd reads one copy.
std::shared_ptr<const Engine::AnimatorStates> StatesOf(const std::string& art) {
    static std::map<std::string, std::shared_ptr<const Engine::AnimatorStates>, std::less<>> made;
    if (const auto found = made.find(art); found != made.end()) return found->second;
    const struct {
        const char* name;
        std::vector<std::string> frames;
        float secondsPerFrame;
        bool loops;
    } states[] = {{"run", {art + ".svg", art + "_step.svg"}, 0.18f, true},
                  {"attack", {art + "_attack.svg", art + ".svg"}, 0.3f, true},
                  {"die", {art + "_die.svg"}, 0.1f, false}};
    auto kind = std::make_shared<Engine::AnimatorStates>();
    for (const auto& entry : states) {
        Engine::AnimatorState state;
        state.name = entry.name;
        state.variantParameter = "anim_var";
        for (int take = 0; take < 3; ++take)
            state.variants.push_back(
                Engine::AnimationClip{entry.frames,
                                      entry.secondsPerFrame * (1 + 0.12f * static_cast<float>(take)),
                                      entry.loops,
                                      {}});
        kind->AddState(std::move(state));
        kind->AddTrigger(entry.name, entry.name);
    }
    return made.emplace(art, std::move(kind)).first->second;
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
    // Found by the towers' range and the boosters' strikes only: a walking enemy never takes a tap meant
    // for the tower place it passes.
    collider->SetPointQueryable(false);

    GameObject* figure = Child(root, "Sprite", Vector3(0, FigureSize / 2, 0));
    AddSprite(*figure, art + ".svg", Vector2(FigureSize, FigureSize), 10);
    auto* animator = figure->AddComponent<Engine::Animator>();
    animator->UseStates(StatesOf(art));
    figure->AddComponent<Engine::AnimatedSprite>();
    figure->AddComponent<TD::Game::MovementCharacterFlipSprite>();

    GameObject* frost = Child(root, "FrostEffect", Vector3(0, FigureSize / 2, 0));
    AddSprite(*frost, "Art/Effects/frost.svg", Vector2(FigureSize * 1.2f, FigureSize * 1.2f), 11);
    frost->SetActive(false);
    GameObject* stun = Child(root, "StanEffect", Vector3(0, FigureSize + 0.4f, 0));
    AddSprite(*stun, "Art/Effects/stun.svg", Vector2(2.4f, 1.2f), 11);
    stun->SetActive(false);

    auto* badges = root.AddComponent<TD::Game::EnemyImmunityBadges>();
    float x = -2.4f;
    for (AttackType type : {AttackType::BOMB, AttackType::NATURE, AttackType::PHYSICAL, AttackType::FROST}) {
        GameObject* badge = Child(root, "Immune", Vector3(x, 4.9f, 0));
        AddSprite(*badge, "Art/Icons/immune_frame.svg", Vector2(1.5f, 1.5f), 12);
        AddSprite(*Child(*badge, "Icon", Vector3()), TD::Game::Content::FieldLayout::AttackIcon(type),
                  Vector2(1.1f, 1.1f), 13);
        badge->SetActive(false);
        badges->badges.emplace_back(type, badge);
        x += 1.6f;
    }

    // A world canvas of its own, scaled back up from the figure's scale so its text keeps its size; it
    // reads above the health bar and the immunity badges, and hops further up.
    GameObject* warning = Child(root, "ImmuneText", Vector3(0, 6.6f, 0));
    warning->GetTransform().SetLocalScale(Vector3(1 / RootScale, 1 / RootScale, 1));
    warning->AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::WorldSpace)->SetSortingOrder(16);
    warning->AddComponent<Engine::RectTransform>(Vector2(240, 48));
    auto* text = warning->AddComponent<Engine::Text>("", 34);
    auto* textAnimation = warning->AddComponent<TD::Game::UI::TextAnimation>(text);
    textAnimation->punchPosition = Vector3(0, 8.2f, 0);
    textAnimation->isDinamicObject = true; // it walks with the enemy

    enemy->rewardPopup = RewardPopupTemplate;
    enemy->movebleComponent = moveble;
    enemy->enemyHealth = health;
    enemy->attackEnemy = attack;
    enemy->textAnimation = textAnimation;
    enemy->animator = animator;
    moveble->frostEffect = frost;
    moveble->stanEffect = stun;
}

// The poses a figure needs, after its name: "<name>.svg" standing, and stepping, striking and falling.
constexpr const char* Poses[] = {"", "_step", "_attack", "_die"};

bool HasFigure(std::string_view leaf) {
    const std::string art = FigureFolder + std::string(leaf);
    try {
        for (const char* pose : Poses)
            if (!Engine::Assets::Exists(art + pose + ".svg")) return false;
    } catch (const std::invalid_argument&) {
        return false; // a name that would lead out of the asset root
    }
    return true;
}

// Every figure drawn in its four poses is an enemy template of its own name ("Enemies/goblin" shows
// "Art/Enemies/goblin"), so a kind with a drawn look needs no code, only its entry in the enemy config.
const bool enemiesRegistered = [] {
    Engine::Templates::RegisterFamily("Enemies/", {HasFigure, [](GameObject& root, std::string_view leaf) {
                                                       BuildEnemy(root, FigureFolder + std::string(leaf));
                                                   }});
    return true;
}();

// Gold coins-earned text on a world canvas of its own, over the figures and their bars.
const Engine::TemplateRegistrar rewardPopup(RewardPopupTemplate, [](GameObject& root) {
    root.AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::WorldSpace)->SetSortingOrder(17);
    root.AddComponent<Engine::RectTransform>(Vector2(160, 50));
    root.AddComponent<TD::Game::RewardPopup>()->text =
        root.AddComponent<Engine::Text>("", 36, Engine::Color::FromHex(0xffd84a));
});

// A dark track with a fill over it; the fill's horizontal scale is the health left.
const Engine::TemplateRegistrar healthBar(HealthBarTemplate, [](GameObject& root) {
    auto* bar = root.AddComponent<TD::Game::EnemyHealthBar>();
    AddSprite(root, "Art/UI/health_track.svg", Vector2(3.4f, 0.6f), 14);
    // Pivoted on its left end, so a shrinking fill keeps its start.
    GameObject* fill = Child(root, "Fill", Vector3(-1.6f, 0, 0));
    AddSprite(*fill, "Art/UI/health_fill.svg", Vector2(3.2f, 0.4f), 15)->SetPivot({0, 0.5f});
    bar->fillImage = fill;
});

} // namespace
