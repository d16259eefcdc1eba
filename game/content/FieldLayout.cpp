#include "content/FieldLayout.h"

#include <utility>

namespace TD::Game::Content::FieldLayout {

Engine::GameObject* Child(Engine::GameObject& parent, const char* name, Engine::Vector3 localPosition) {
    Engine::GameObject* child = Engine::GameObject::Create(name, &parent.GetTransform());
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
