/*
 * Builds the level's HUD under a canvas: a strip of values, the pause, speed-up and start-wave
 * buttons, a preview of the next wave and a cheat panel. BuildLevelHud runs the helpers in order,
 * because the preview and the dock need buttons that Controls has already put into the shared
 * LevelHudParts. Those parts go back to the scene, which connects hotkeys and the field to them
 * and docks one more panel. The wave card is a template registered on its own, which the preview
 * refers to by name.
 */
#include "content/LevelHud.h"

#include "content/FieldLayout.h"
#include "content/UiLayout.h"
#include "hud/CheatPanel.h"
#include "hud/CoinsWidget.h"
#include "hud/CrystalsWidget.h"
#include "hud/GamePlayCanvas.h"
#include "hud/HudDock.h"
#include "hud/LivesWidget.h"
#include "hud/PlayPauseButton.h"
#include "hud/SpeedupButton.h"
#include "hud/WaveCard.h"
#include "hud/WavePreview.h"
#include "hud/WavesDescription.h"
#include "ui/ExitButton.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"
#include "engine/Text.h"

namespace TD::Game::Content {
namespace {

using namespace UiLayout;
using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;

// Anchors with x to the right and y up, so an offset into the screen has a negative y, and from
// TopRight a negative x as well.
constexpr Vector2 TopLeft{0, 1};
constexpr Vector2 TopRight{1, 1};
constexpr float ValueFont = 40;
constexpr Color ValueColor = Color::FromHex(0xfff4dc);

// The values sit in one strip 70 px high. Each widget covers the whole strip, so its parts are placed in
// the strip's own coordinates.
GameObject* Values(Transform& hud) {
    // Measured from its centre, the strip spans x 10 to 970 and leaves 8 px above it.
    GameObject* strip = Node("Values", hud, {960, 70}, {490, -43}, TopLeft);
    strip->AddComponent<Engine::Image>(Engine::Sprite("Art/UI/hud_panel.svg"))->SetRaycastTarget(false);
    // The widget type appears in no argument, so it can't be deduced and each call has to name it
    // through operator()<W>.
    auto widget = [strip]<class W>(const char* name) {
        return Stretched(name, strip->GetTransform())->AddComponent<W>();
    };

    auto* lives = widget.operator()<TD::Game::UI::LivesWidget>("LivesWidget");
    Picture("Heart", lives->GetTransform(), "Art/UI/heart.svg", {54, 54}, {-440, 0});
    lives->valueText = Label("Value", lives->GetTransform(), "", ValueFont, {100, 60}, {-365, 0}, ValueColor);
    // The stars are stored left to right at x -290, -248 and -206; at 38 px wide they stand 4 px
    // apart, and the last ends at -187, short of the coin's left edge at -167.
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
    return strip;
}

// A round button whose image takes the taps; the glow behind it goes wherever the button goes, and the
// button's rectangle holds the glow, so no part of it leaves the screen.
TD::Game::UI::PlayPauseButton* StartWaveButton(Transform& parent, Vector2 at) {
    GameObject* root = Node("PlayPauseButton", parent, {156, 156}, at, TopRight);
    // Made before the face and the icon so that it lies behind them. The component keeps the
    // glow's image, not its object. At 156 px it is 10 px wider than the face on every side.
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

// Thumb-sized buttons, each docked on its own (see BuildLevelHud), in one group the start-level window hides.
GameObject* Controls(Transform& hud, LevelHudParts& buttons) {
    GameObject* controls = Stretched("Controls", hud);
    Transform& area = controls->GetTransform();
    buttons.pause = IconButton("ExitButton", area, "Art/UI/round_button.svg", "Art/UI/icon_pause.svg",
                               {104, 104}, {-60, -60});
    buttons.pause->GetGameObject().AddComponent<Core::Game::UI::ExitButton>();
    buttons.speedUp = IconButton("SpeedupButton", area, "Art/UI/round_button.svg", "Art/UI/icon_speedup.svg",
                                 {104, 104}, {-60, -180});
    buttons.speedUp->GetGameObject().AddComponent<TD::Game::UI::SpeedupButton>();
    // The helper returns its PlayPauseButton, while the parts hold the Engine::Button on the same
    // object. BuildLevelHud dereferences this pointer for the preview, so the helper has to keep
    // adding both components.
    buttons.startWave = StartWaveButton(area, {-200, -80})->GetGameObject().GetComponent<Engine::Button>();
    return controls;
}

// A card of the next wave's preview: the kind's figure on the light part, how many on the dark band, a crown
// for the boss, the badges of its immunities over the figure's feet.
const Engine::TemplateRegistrar waveCard("UI/WaveCard", [](GameObject& root) {
    root.AddComponent<Engine::RectTransform>(Vector2{96, 150});
    root.AddComponent<Engine::Image>(Engine::Sprite("Art/UI/card.svg"))->SetRaycastTarget(false);
    auto* card = root.AddComponent<TD::Game::UI::WaveCard>();
    Transform& face = root.GetTransform();
    // The figure covers y -13 to 65 on a card that reaches from -75 to 75. The crown, centred at
    // 64 and 38 px high, rises 8 px past the card's top edge.
    card->figure = Picture("Figure", face, "", {78, 78}, {0, 26})->GetComponent<Engine::Image>();
    card->countText = Label("Count", face, "", 32, {96, 44}, {0, -54}, ValueColor);
    card->crown = Picture("Crown", face, "Art/UI/boss.svg", {46, 38}, {-30, 64});
    card->crown->SetActive(false);
    using Core::Configs::AttackType;
    for (AttackType type : {AttackType::BOMB, AttackType::FROST, AttackType::NATURE, AttackType::PHYSICAL}) {
        // All four badges share one spot and start hidden, so showing two without moving them
        // would stack them. They cover y -32 to 0, over the figure's lowest 13 px and down to
        // where the count's box begins.
        GameObject* badge = Picture("Immune", face, "Art/Icons/immune_frame.svg", {32, 32}, {0, -16});
        Picture("Icon", badge->GetTransform(), FieldLayout::AttackIcon(type), {22, 22});
        badge->SetActive(false);
        // Stored with its type, so a badge can be found without relying on the list's order, which
        // differs from the one the enemy template uses.
        card->immuneBadges.emplace_back(type, badge);
    }
});

TD::Game::UI::WavePreview* WavePreview(Transform& hud, GameObject& startWave) {
    GameObject* panel = Node("WavePreview", hud, {210, 214});
    auto* preview = panel->AddComponent<TD::Game::UI::WavePreview>();
    // The visible parts hang under Content and the component sits on the panel above it, so
    // Content can be switched off while the component's own object stays active.
    GameObject* content = Stretched("Content", panel->GetTransform());
    content->AddComponent<Engine::Image>(Engine::Sprite("Art/UI/spawn_panel.svg"))->SetRaycastTarget(false);
    GameObject* title = Node("Title", content->GetTransform(), {200, 40}, {0, -24}, {0.5f, 1});
    title->AddComponent<Engine::Text>("Next wave", 30, ValueColor);
    // Starts empty with no width; its height of 150 equals the card template's, so the two change
    // together. In the 214 px panel it spans y -93 to 57, leaving 6 px below the title's box.
    preview->cards = Node("Cards", content->GetTransform(), {0, 150}, {0, -18});
    preview->content = content;
    // Has to match the name the card is registered under above.
    preview->cardTemplate = "UI/WaveCard";
    preview->startWave = &startWave;
    return preview;
}

} // namespace

LevelHudParts BuildLevelHud(Transform& canvas) {
    GameObject* hud = Stretched("Hud", canvas);
    GameObject* values = Values(hud->GetTransform());
    LevelHudParts buttons;
    // Fills the button pointers through the reference, so it comes before everything below that
    // reads them.
    GameObject* controls = Controls(hud->GetTransform(), buttons);
    // Only the button group is handed over; the values and the preview are its siblings, so hiding
    // the group leaves them as they are.
    hud->AddComponent<TD::Game::UI::GamePlayCanvas>()->uiElement = controls;
    buttons.wavePreview = WavePreview(hud->GetTransform(), buttons.startWave->GetGameObject());
    // Pause in the corner, the next wave and speed-up beside it, the wave's preview on an edge beside the
    // next wave's button.
    using Corner = TD::Game::UI::HudPlacement::Corner;
    // Takes the base Component, so the same lambda serves both the buttons and the preview.
    auto rectOf = [](Engine::Component* part) {
        return part->GetGameObject().GetComponent<Engine::RectTransform>();
    };
    Engine::RectTransform* pause = rectOf(buttons.pause);
    Engine::RectTransform* startWave = rectOf(buttons.startWave);
    buttons.dock = hud->AddComponent<TD::Game::UI::HudDock>();
    // Replaces the whole list, so panels from elsewhere are appended after this function returns,
    // as the scene does with the boosters. The third value names the panel to stand beside:
    // start-wave and speed-up refer to pause, and the preview to start-wave, which makes a chain
    // from the corner. Each panel is listed after the one it refers to.
    buttons.dock->panels = {{values->GetComponent<Engine::RectTransform>(), Corner::TopLeft},
                            {pause, Corner::TopRight},
                            {startWave, Corner::TopRight, pause},
                            {rectOf(buttons.speedUp), Corner::TopRight, pause},
                            {rectOf(buttons.wavePreview), Corner::TopRight, startWave, true}};
    // Not in the dock's list: it is placed by its bottom-centre anchor alone, and at 120 px high
    // and centred 80 px up it covers 20 to 140 px above the edge.
    Node("CheatPanel", hud->GetTransform(), {400, 120}, {0, 80}, {0.5f, 0})
        ->AddComponent<TD::Game::UI::CheatPanel>();
    return buttons;
}

} // namespace TD::Game::Content
