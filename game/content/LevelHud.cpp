#include "content/LevelHud.h"

#include "content/UiLayout.h"
#include "ui/ExitButton.h"
#include "ui/hud/CheatPanel.h"
#include "ui/hud/CoinsWidget.h"
#include "ui/hud/CrystalsWidget.h"
#include "ui/hud/GamePlayCanvas.h"
#include "ui/hud/LivesWidget.h"
#include "ui/hud/PlayPauseButton.h"
#include "ui/hud/SpeedupButton.h"
#include "ui/hud/WavesDescription.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

namespace TD::Game::Content {
namespace {

using namespace UiLayout;
using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;

constexpr Vector2 TopLeft{0, 1};
constexpr Vector2 TopRight{1, 1};
constexpr float ValueFont = 40;
constexpr Color ValueColor = Color::FromHex(0xfff4dc);

// The values sit in one strip 70 px high in the top left corner: the highest road, in level 3, runs
// 83 px below the top of a 16:9 screen. Each widget covers the whole strip, so its parts are placed in the
// strip's own coordinates.
void Values(Transform& hud) {
    GameObject* strip = Node("Values", hud, {960, 70}, {490, -43}, TopLeft);
    strip->AddComponent<Engine::Image>(Engine::Sprite("Art/UI/hud_panel.svg"))->SetRaycastTarget(false);
    auto widget = [strip]<class W>(const char* name) {
        return Stretched(name, strip->GetTransform())->AddComponent<W>();
    };

    auto* lives = widget.operator()<TD::Game::UI::LivesWidget>("LivesWidget");
    Picture("Heart", lives->GetTransform(), "Art/UI/heart.svg", {54, 54}, {-440, 0});
    lives->valueText = Label("Value", lives->GetTransform(), "", ValueFont, {100, 60}, {-365, 0}, ValueColor);
    for (int i = 0; i < 3; ++i)
        lives->stars.emplace_back(
            Picture("Star", lives->GetTransform(), "Art/UI/star.svg", {38, 38}, {-290.0f + 42.0f * i, 0}));

    auto* coins = widget.operator()<TD::Game::UI::CoinsWidget>("CoinsWidget");
    Picture("Coin", coins->GetTransform(), "Art/Icons/coin.svg", {54, 54}, {-140, 0});
    coins->valueText = Label("Value", coins->GetTransform(), "", ValueFont, {110, 60}, {-50, 0}, ValueColor);

    auto* crystals = widget.operator()<TD::Game::UI::CrystalsWidget>("CrystalsWidget");
    Picture("Crystal", crystals->GetTransform(), "Art/UI/crystal.svg", {50, 50}, {45, 0});
    crystals->valueText =
        Label("Value", crystals->GetTransform(), "", ValueFont, {110, 60}, {135, 0}, ValueColor);

    auto* waves = widget.operator()<TD::Game::UI::WavesDescription>("WavesDescription");
    waves->descriptionText = Label("Text", waves->GetTransform(), "", 34, {260, 60}, {340, 0}, ValueColor);
}

// A round button whose image takes the taps; the glow behind it goes wherever the button goes.
TD::Game::UI::PlayPauseButton* StartWaveButton(Transform& parent, Vector2 at) {
    GameObject* root = Node("PlayPauseButton", parent, {136, 136}, at);
    auto* glow =
        Picture("Glow", root->GetTransform(), "Art/UI/glow.svg", {156, 156})->GetComponent<Engine::Image>();
    Node("Face", root->GetTransform(), {136, 136})
        ->AddComponent<Engine::Image>(Engine::Sprite("Art/UI/round_button_green.svg"));
    Picture("Icon", root->GetTransform(), "Art/UI/icon_play.svg", {78, 78}, {6, 4});
    root->AddComponent<Engine::Button>();
    auto* button = root->AddComponent<TD::Game::UI::PlayPauseButton>();
    button->glowEffect = glow;
    return button;
}

// Thumb-sized buttons in the top right corner, clear of every road and tower place (a built tower's top
// included) on a 16:9 screen, the narrowest the field is laid out for: pause in the corner, the next wave
// beside it, speed-up below pause along the edge. Wider or taller screens only move them further out.
GameObject* Controls(Transform& hud) {
    GameObject* controls = Node("Controls", hud, {300, 250}, {-150, -125}, TopRight);
    Transform& area = controls->GetTransform();
    IconButton("ExitButton", area, "Art/UI/round_button.svg", "Art/UI/icon_pause.svg", {104, 104}, {92, 65})
        ->GetGameObject()
        .AddComponent<Core::Game::UI::ExitButton>();
    IconButton("SpeedupButton", area, "Art/UI/round_button.svg", "Art/UI/icon_speedup.svg", {104, 104},
               {96, -57})
        ->GetGameObject()
        .AddComponent<TD::Game::UI::SpeedupButton>();
    StartWaveButton(area, {-40, 49});
    return controls;
}

} // namespace

void BuildLevelHud(Transform& canvas) {
    GameObject* hud = Stretched("Hud", canvas);
    Values(hud->GetTransform());
    hud->AddComponent<TD::Game::UI::GamePlayCanvas>()->uiElement = Controls(hud->GetTransform());
    Node("CheatPanel", hud->GetTransform(), {400, 120}, {0, 80}, {0.5f, 0})
        ->AddComponent<TD::Game::UI::CheatPanel>();
}

} // namespace TD::Game::Content
