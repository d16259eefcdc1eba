#pragma once

#include "configs/AttackType.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"

#include <string>

// Building blocks of the field's templates (roads, towers, enemies, the map), in world units.
namespace TD::Game::Content::FieldLayout {

/// The picture of an attack type: a round bomb, a leaf, a sword, a snowflake.
const char* AttackIcon(Core::Configs::AttackType type);
/// An empty object under `parent` at a local position.
Engine::GameObject* Child(Engine::GameObject& parent, const char* name, Engine::Vector3 localPosition);
/// A picture of an art asset on `object`, `size` world units across, drawn at sorting `order`.
Engine::SpriteRenderer* AddSprite(Engine::GameObject& object, std::string art, Engine::Vector2 size,
                                  int order);

} // namespace TD::Game::Content::FieldLayout
