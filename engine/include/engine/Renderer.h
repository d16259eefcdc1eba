#pragma once

#include "engine/Component.h"

namespace Engine {

/// A component drawn in the world through the main camera. World drawing is sorted by
/// `sortingOrder` (lower first), then by hierarchy order.
class Renderer : public Component {
public:
    Renderer() { drawnKind_ = DrawnRenderer; }

    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

private:
    int sortingOrder_ = 0;
};

} // namespace Engine
