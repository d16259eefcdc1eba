/*
 * Puts together interface pieces for the screen templates, from bare rectangles up to a balance
 * panel and a captioned button. Node is the base of nearly all of them: it creates the object
 * under its parent and places its RectTransform, and the others add components or children to the
 * result. What comes back is an object or component already attached to `parent`, for the caller
 * to wire up further.
 */
#include "content/UiLayout.h"

#include "hud/CrystalsWidget.h"
#include "ui/TextAnimation.h"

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
    // Anchors in opposite corners with a size of zero make the rectangle follow its parent's,
    // whatever size that has.
    rect->SetAnchors({0, 0}, {1, 1});
    return node;
}

GameObject* Picture(const char* name, Engine::Transform& parent, const char* art, Vector2 size,
                    Vector2 position) {
    GameObject* node = Node(name, parent, size, position);
    // Decoration must not catch taps, or an icon would block the button it lies on.
    node->AddComponent<Engine::Image>(Engine::Sprite(art))->SetRaycastTarget(false);
    return node;
}

Engine::Text* Label(const char* name, Engine::Transform& parent, std::string text, float fontSize,
                    Vector2 size, Vector2 position, Engine::Color color) {
    return Node(name, parent, size, position)->AddComponent<Engine::Text>(std::move(text), fontSize, color);
}

TD::Game::UI::TextAnimation* FloatingText(Engine::Transform& parent, Vector2 position, float rise) {
    GameObject* line = Node("Warning", parent, {520, 60}, position);
    auto* animation =
        line->AddComponent<TD::Game::UI::TextAnimation>(line->AddComponent<Engine::Text>("", 32));
    // The target is in the parent's coordinates, so the resting position is added in: at y = 40
    // with a rise of 60 the line goes to 100.
    animation->punchPosition = Engine::Vector3(position.x, position.y + rise, 0);
    return animation;
}

GameObject* CrystalsBalance(Engine::Transform& parent, Vector2 position, Vector2 anchor) {
    GameObject* panel = Node("CrystalsBalance", parent, {230, 76}, position, anchor);
    panel->AddComponent<Engine::Image>(Engine::Sprite("Art/UI/hud_panel.svg"))->SetRaycastTarget(false);
    auto* widget =
        Stretched("CrystalsWidget", panel->GetTransform())->AddComponent<TD::Game::UI::CrystalsWidget>();
    Picture("Crystal", widget->GetTransform(), "Art/UI/crystal.svg", {50, 50}, {-70, 0});
    widget->valueText =
        Label("Value", widget->GetTransform(), "", 40, {130, 60}, {30, 0}, Engine::Color::FromHex(0xfff4dc));
    return panel;
}

Engine::Button* IconButton(const char* name, Engine::Transform& parent, const char* art, const char* icon,
                           Vector2 size, Vector2 position, const char* caption) {
    GameObject* node = Node(name, parent, size, position);
    // Unlike in Picture, the image stays a raycast target, as it is the surface that takes the
    // button's taps.
    node->AddComponent<Engine::Image>(Engine::Sprite(art));
    const float iconSize = size.y * 0.6f;
    // With a caption the icon moves to the left end. For a 300 × 100 button it is 60 wide and
    // centred at -95, so it ends at -65, exactly where the 200 wide caption centred at 35 begins.
    const float iconX = caption ? -size.x / 2 + size.y * 0.55f : 0;
    Picture("Icon", node->GetTransform(), icon, {iconSize, iconSize}, {iconX, 4});
    if (caption)
        Label("Caption", node->GetTransform(), caption, 40, {size.x - size.y, size.y}, {size.y * 0.35f, 4},
              Engine::Color::White());
    return node->AddComponent<Engine::Button>();
}

} // namespace TD::Game::Content::UiLayout
