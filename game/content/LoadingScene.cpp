#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace {

using namespace Engine;

GameObject* Panel(const char* name, Transform& parent, Vector2 size, Vector2 position) {
    GameObject* panel = GameObject::Create(name, &parent);
    panel->AddComponent<RectTransform>(size)->SetAnchoredPosition(position);
    return panel;
}

// Laid over the current scene while a switch is under way; nothing in it waits, so it never holds a
// switch back. Its dots pulse on unscaled time: a switch from the pause window starts at time scale 0.
const SceneRegistrar loadingScene("Loading", [](Scene&) {
    GameObject* screen = GameObject::Create("LoadingScreen");
    screen->AddComponent<Canvas>()->SetSortingOrder(1000);
    screen->AddComponent<RectTransform>();
    Transform& root = screen->GetTransform();

    GameObject* cover = GameObject::Create("Cover", &root);
    auto* coverRect = cover->AddComponent<RectTransform>(Vector2{0, 0});
    coverRect->SetAnchors({0, 0}, {1, 1});
    cover->AddComponent<Image>(Color::FromHex(0x1f2a36));

    Panel("Title", root, {900, 140}, {0, 60})->AddComponent<Text>("Pathkeep", 112, Color::FromHex(0xfff4dc));

    constexpr int dots = 3;
    for (int i = 0; i < dots; ++i) {
        GameObject* dot = Panel("LoadingDot", root, {36, 36}, {static_cast<float>(i - 1) * 60, -90});
        auto* image = dot->AddComponent<Image>(Sprite("Art/UI/loading_dot.svg"));
        image->SetColor({1, 1, 1, 0.25f});
        Tween::Fade(*image, 1, 0.4f)
            .SetDelay(static_cast<float>(i) * 0.2f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine)
            .SetUpdate(true);
    }
});

} // namespace
