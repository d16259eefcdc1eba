#pragma once

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Text.h"

#include <string>

namespace TD::Game::UI {
class TextAnimation;
}

// Building blocks of the interface templates, in reference pixels of the 1920×1080 screen canvas.
namespace TD::Game::Content::UiLayout {

/// A UI object of `size` whose centre sits `position` away from the `anchor` point of its parent.
Engine::GameObject* Node(const char* name, Engine::Transform& parent, Engine::Vector2 size,
                         Engine::Vector2 position = {}, Engine::Vector2 anchor = {0.5f, 0.5f});
/// A UI object covering its whole parent.
Engine::GameObject* Stretched(const char* name, Engine::Transform& parent);
/// A picture from an art asset.
Engine::GameObject* Picture(const char* name, Engine::Transform& parent, const char* art,
                            Engine::Vector2 size, Engine::Vector2 position = {});
/// A line of text that ignores the pointer.
Engine::Text* Label(const char* name, Engine::Transform& parent, std::string text, float fontSize,
                    Engine::Vector2 size, Engine::Vector2 position = {},
                    Engine::Color color = Engine::Color::FromHex(0x4a2f1a));
/// A line for floating messages ("not enough crystals"): hidden at rest, it lights up and rises by `rise`.
TD::Game::UI::TextAnimation* FloatingText(Engine::Transform& parent, Engine::Vector2 position, float rise);
/// The player's crystals on a small dark panel, kept up to date: a crystal and the balance beside it.
Engine::GameObject* CrystalsBalance(Engine::Transform& parent, Engine::Vector2 position,
                                    Engine::Vector2 anchor = {0.5f, 0.5f});
/// A pressable button on `art` with an icon in its middle and, when `caption` is given, a caption beside it.
Engine::Button* IconButton(const char* name, Engine::Transform& parent, const char* art, const char* icon,
                           Engine::Vector2 size, Engine::Vector2 position, const char* caption = nullptr);

} // namespace TD::Game::Content::UiLayout
