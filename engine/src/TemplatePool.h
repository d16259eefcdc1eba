#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class World;

namespace Detail {
/// What a pooled clone looked like when it was first made: every object's switch and local pose and
/// every component's switch, in hierarchy order, so a reused clone starts from the template's state.
struct PooledClone {
    struct Node {
        Vector3 position;
        Vector3 scale;
        float rotation = 0;
        bool active = true;
        size_t components = 0;
    };
    std::string templateName;
    Ref<GameObject> object;
    std::vector<Node> nodes;
    std::vector<bool> enabled;
};
} // namespace Detail

/// The clones of templates given back with `Release`, by template, for `InstantiatePooled` to reuse.
/// A released clone waits inactive in its scene (and goes with it); a reused one is put back in its
/// template's state and its components are enabled and started again, as a fresh clone's would be.
class TemplatePool final {
public:
    explicit TemplatePool(World& world) : world_(world) {}
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    /// A waiting clone of `name` made ready under `parent` (or at the active scene's root) and placed at
    /// `position`, else a fresh clone.
    GameObject* Take(std::string_view name, Transform* parent, std::optional<Vector3> position);
    /// Takes `clone` back at the end of the tick; an object that is not a pooled clone is destroyed then.
    void Release(GameObject& clone);
    /// Step 9: the clones released this tick stop (their tweens die, their components are disabled and
    /// their routines end) and wait.
    void TakeBackReleased();

private:
    struct Pool {
        std::vector<std::unique_ptr<Detail::PooledClone>> clones;
        std::vector<Detail::PooledClone*> waiting;
    };

    static void Record(Detail::PooledClone& clone, GameObject& object);
    // Puts the recorded state back; false when the tree no longer has the recorded shape.
    static bool Restore(const Detail::PooledClone& clone, GameObject& root);
    void Restart(GameObject& object);
    void Prune(Pool& pool);

    World& world_;
    std::map<std::string, Pool, std::less<>> pools_;
    std::vector<Ref<GameObject>> released_;
};

} // namespace Engine
