#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class World;

/// The drawn components of a world's active objects, in hierarchy order (the loaded scenes' roots, the
/// ones kept across loads last), kept between frames. Each object notes where its entries lie within its
/// parent's, so after a change only the objects on the way down to it are looked at again: the rest of
/// the list is copied over as it was. An object marks itself changed (`GameObject::DrawnChanged`) when
/// its drawn components, its children or their order, or its activity change.
class DrawRegistry final {
public:
    /// One drawn component; an object with canvases also gets `Open` before its entries and `Close` after
    /// those of everything below it.
    struct Entry {
        enum Kind : uint8_t { Renderer, Graphic, Canvas, Open, Close };
        Component* component; // none for `Open` and `Close`
        Kind kind;
    };

    /// The list as the world stands, brought up to date first.
    const std::vector<Entry>& Entries(const World& world);

private:
    void Place(GameObject& object, size_t parentWas, size_t parentStart, bool rebuilt);

    std::vector<Entry> entries_, previous_;
    std::vector<GameObject*> roots_, previousRoots_;
};

} // namespace Engine
