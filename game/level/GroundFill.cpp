/*
 * Compares the camera's view with the box of tiles already laid, once a frame, and lays more when
 * the view reaches outside it. Tiles stay where they are once laid, so the box grows and never
 * shrinks. The work is done in this object's local space, which lets the ground be moved or scaled
 * as a whole.
 */
#include "level/GroundFill.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace TD::Game {

void GroundFill::LateUpdate() {
    // The scene's camera, found once: a search every tick would cost an allocation every tick.
    if (!camera) camera = Engine::Camera::Main();
    if (!camera || art.empty()) return;
    const Engine::Vector3 low = GetTransform().InverseTransformPoint(camera->ViewportToWorldPoint({0, 0}));
    const Engine::Vector3 high = GetTransform().InverseTransformPoint(camera->ViewportToWorldPoint({1, 1}));
    // Floor rather than a plain cast, which would round negative values towards zero: with 2.4
    // wide tiles, -3 / 2.4 is -1.25 and belongs to column -2, which spans -4.8 to -2.4.
    const auto first = [this](float at) { return static_cast<int>(std::floor(at / tile)); };
    const int from[2] = {first(low.x), first(low.y)}, to[2] = {first(high.x), first(high.y)};
    // The starting box runs from 1 to 0 and so is empty, which makes this test fail on the first
    // pass.
    if (from[0] >= laidFrom[0] && from[1] >= laidFrom[1] && to[0] <= laidTo[0] && to[1] <= laidTo[1]) return;
    for (int i = 0; i < 2; ++i) {
        laidFrom[i] = std::min(laidFrom[i], from[i]);
        laidTo[i] = std::max(laidTo[i], to[i]);
    }
    // The whole box around everything laid, so what is laid is always one box.
    for (int column = laidFrom[0]; column <= laidTo[0]; ++column)
        for (int row = laidFrom[1]; row <= laidTo[1]; ++row) {
            // Cells kept from an earlier, smaller box are skipped.
            if (!laid.insert({column, row}).second) continue;
            Engine::GameObject* piece = Engine::GameObject::Create("Tile", &GetTransform());
            piece->GetTransform().SetLocalPosition(
                {(static_cast<float>(column) + 0.5f) * tile, (static_cast<float>(row) + 0.5f) * tile, 0});
            auto* sprite = piece->AddComponent<Engine::SpriteRenderer>(
                Engine::Sprite(art), Engine::Vector2(tile + seam, tile + seam));
            sprite->SetSortingOrder(sortingOrder);
            // Compared with 0 because the remainder of a negative odd sum is -1, not 1.
            sprite->SetFlipX((column + row) % 2 != 0);
        }
}

} // namespace TD::Game
