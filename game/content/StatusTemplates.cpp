#include "content/UiLayout.h"
#include "ui/SaveProblemBanner.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"

namespace {

namespace Layout = TD::Game::Content::UiLayout;
using Engine::Color;

// A canvas of its own over the windows (below the loading screen), so nothing the player opens hides it;
// a strip in the bottom right corner, clear of the HUD, the booster row and the field's edge, that takes
// no taps.
const Engine::TemplateRegistrar saveProblemBanner("UI/SaveProblemBanner", [](Engine::GameObject& root) {
    root.AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::ScreenSpace)->SetSortingOrder(900);
    root.AddComponent<Engine::RectTransform>();
    auto* banner = root.AddComponent<Core::Game::UI::SaveProblemBanner>();
    Engine::GameObject* panel = Layout::Node("Panel", root.GetTransform(), {1000, 64}, {-520, 44}, {1, 0});
    panel->AddComponent<Engine::Image>(Color::FromHex(0x7a1f1f, 0.92f))->SetRaycastTarget(false);
    banner->text =
        Layout::Label("Message", panel->GetTransform(), "", 30, {960, 64}, {}, Color::FromHex(0xfff4dc));
    banner->panel = panel;
    panel->SetActive(false);
});

} // namespace
