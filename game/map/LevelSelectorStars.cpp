/*
 * Lights a level's stars up to its star index, or hides the whole object when that index is
 * negative.
 */
#include "map/LevelSelectorStars.h"

namespace TD::Game::Map {

void LevelSelectorStars::Init(int32_t collectedStarsCount) {
    GetGameObject().SetActive(collectedStarsCount >= 0);
    // The argument is the index of the last lit star: 0 lights one star, 2 lights three.
    for (size_t i = 0; i < activeStars.size(); ++i)
        if (activeStars[i]) activeStars[i]->SetActive(static_cast<int32_t>(i) <= collectedStarsCount);
}

} // namespace TD::Game::Map
