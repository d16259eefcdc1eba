#pragma once

#include "engine/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// How a scene load treats the scenes already loaded.
enum class LoadSceneMode { Single, Additive };

/// A loaded scene: a name and the root objects it owns.
class Scene final {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The registered name it was loaded from.
    const std::string& GetName() const { return name_; }
    /// Number of root objects.
    size_t RootCount() const { return roots_.size(); }
    /// The root object at `index`, in sibling order.
    GameObject& GetRoot(size_t index) const { return *roots_[index]; }
    /// Whether the scene has finished loading.
    bool IsLoaded() const { return loaded_; }

private:
    friend class World;
    friend class Transform;
    friend class GameObject;

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool loaded_ = false; // objects of a scene still being built are not active yet
};

/// Builds the content of a scene (creating root objects with `GameObject::Create`).
using SceneBuilder = std::function<void(Scene&)>;

/// The registry of scenes by name.
class Scenes final {
public:
    /// Registers a scene builder under a name (a later registration of the same name replaces it).
    static void Register(const std::string& name, SceneBuilder builder);
    /// Whether a scene of that name is registered.
    static bool IsRegistered(const std::string& name);
    /// The builder of a scene, or nullptr.
    static const SceneBuilder* Find(const std::string& name);
    /// Names the scene the app opens first.
    static void SetStartup(const std::string& name);
    /// The scene the app opens first (empty when none was named).
    static const std::string& Startup();
};

/// Registers a scene from a static object in the scene's own source file.
struct SceneRegistrar final {
    SceneRegistrar(const char* name, SceneBuilder builder) { Scenes::Register(name, std::move(builder)); }
};

} // namespace Engine
