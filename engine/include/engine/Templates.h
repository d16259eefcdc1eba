#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Fills a fresh, detached root object (named after the template) with components and children.
using TemplateBuilder = std::function<void(GameObject& root)>;

/// The registry of object templates by name ("Enemies/Goblin").
class Templates final {
public:
    /// Registers a builder under a name (a later registration of the same name replaces it).
    static void Register(const std::string& name, TemplateBuilder builder);
    /// Whether a template of that name is registered.
    static bool IsRegistered(std::string_view name);
    /// Every registered name, sorted.
    static std::vector<std::string> Names();
    /// Builds a detached object tree from a template; throws `std::runtime_error` for an unknown name.
    static std::unique_ptr<GameObject> Build(std::string_view name);
};

/// Registers a template from a static object in its own source file.
struct TemplateRegistrar final {
    TemplateRegistrar(const char* name, TemplateBuilder builder) {
        Templates::Register(name, std::move(builder));
    }
};

/// Clones a template: builds it, attaches it under `parent` (or to the active scene's root), places it
/// at the world position `position` when one is given (else it keeps the template's local position),
/// then awakes and enables it in hierarchy order, parent before children. Under a parent of a template
/// still being built it only attaches, so a template can hold others and they awake with it.
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr,
                        std::optional<Vector3> position = std::nullopt);

/// Clones a template as `Instantiate` does, but reuses a clone given back with `Release` when one waits:
/// it comes back with the switches and local poses its objects and components had when first made, is
/// placed as a fresh clone would be, and its components get `OnEnable` and `Start` again (`Awake` only
/// the first time). For templates shown often and briefly, such as projectiles.
GameObject* InstantiatePooled(std::string_view templateName, Transform* parent = nullptr,
                              std::optional<Vector3> position = std::nullopt);

/// Gives a clone made by `InstantiatePooled` back at the end of this tick, where `Destroy` would have
/// removed it; its tweens die and its routines end then. Any other object is destroyed instead.
void Release(GameObject& clone);

} // namespace Engine
