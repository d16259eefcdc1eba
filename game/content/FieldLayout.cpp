/*
 * Maps attack types to icon paths and builds scene objects in two steps: Child makes a placed
 * object, then AddSprite hangs a picture on it. The returned pointers let callers adjust the rest,
 * such as a pivot.
 */
#include "content/FieldLayout.h"

#include <utility>

namespace TD::Game::Content::FieldLayout {

const char* AttackIcon(Core::Configs::AttackType type) {
    using Core::Configs::AttackType;
    switch (type) {
    case AttackType::BOMB: return "Art/Icons/attack_bomb.svg";
    case AttackType::NATURE: return "Art/Icons/attack_nature.svg";
    case AttackType::PHYSICAL: return "Art/Icons/attack_physical.svg";
    case AttackType::FROST: return "Art/Icons/attack_frost.svg";
    default: return "";
    }
}

Engine::GameObject* Child(Engine::GameObject& parent, const char* name, Engine::Vector3 localPosition) {
    Engine::GameObject* child = Engine::GameObject::Create(name, &parent.GetTransform());
    // Relative to the parent's scale: under an enemy root scaled 0.25, a height of 4 is 1 world
    // unit.
    child->GetTransform().SetLocalPosition(localPosition);
    return child;
}

Engine::SpriteRenderer* AddSprite(Engine::GameObject& object, std::string art, Engine::Vector2 size,
                                  int order) {
    auto* sprite = object.AddComponent<Engine::SpriteRenderer>(Engine::Sprite(std::move(art)), size);
    sprite->SetSortingOrder(order);
    return sprite;
}

} // namespace TD::Game::Content::FieldLayout
