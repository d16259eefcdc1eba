#include "content/UiLayout.h"

#include "engine/Image.h"
#include "engine/RectTransform.h"

#include <utility>

namespace TD::Game::Content::UiLayout {

using Engine::GameObject;
using Engine::Vector2;

GameObject* Node(const char* name, Engine::Transform& parent, Vector2 size, Vector2 position,
                 Vector2 anchor) {
    GameObject* node = GameObject::Create(name, &parent);
    node->AddComponent<Engine::RectTransform>(size, anchor)->SetAnchoredPosition(position);
    return node;
}

GameObject* Stretched(const char* name, Engine::Transform& parent) {
    GameObject* node = GameObject::Create(name, &parent);
    auto* rect = node->AddComponent<Engine::RectTransform>(Vector2{0, 0});
    rect->SetAnchors({0, 0}, {1, 1});
    return node;
}

GameObject* Picture(const char* name, Engine::Transform& parent, const char* art, Vector2 size,
                    Vector2 position) {
    GameObject* node = Node(name, parent, size, position);
    node->AddComponent<Engine::Image>(Engine::Sprite(art))->SetRaycastTarget(false);
    return node;
}

Engine::Text* Label(const char* name, Engine::Transform& parent, std::string text, float fontSize,
                    Vector2 size, Vector2 position, Engine::Color color) {
    return Node(name, parent, size, position)->AddComponent<Engine::Text>(std::move(text), fontSize, color);
}

Engine::Button* IconButton(const char* name, Engine::Transform& parent, const char* art, const char* icon,
                           Vector2 size, Vector2 position, const char* caption) {
    GameObject* node = Node(name, parent, size, position);
    node->AddComponent<Engine::Image>(Engine::Sprite(art));
    const float iconSize = size.y * 0.6f;
    const float iconX = caption ? -size.x / 2 + size.y * 0.55f : 0;
    Picture("Icon", node->GetTransform(), icon, {iconSize, iconSize}, {iconX, 4});
    if (caption)
        Label("Caption", node->GetTransform(), caption, 40, {size.x - size.y, size.y}, {size.y * 0.35f, 4},
              Engine::Color::White());
    return node->AddComponent<Engine::Button>();
}

} // namespace TD::Game::Content::UiLayout
