/*
 * Registers five windows as named templates: win, lose, pause, settings and start-level. Each
 * registrar pairs a "Windows/..." name with a builder that receives the root object, adds the
 * window's component, lets Panel build the dimmed backdrop and framed panel, then fills that
 * panel. Controls the window must reach later are stored in its fields as they are created, so a
 * new control needs both a node here and an assignment. Positions are offsets from the parent's
 * centre with y pointing up, so sizes and offsets have to be changed together.
 */
#include "boosters/PowerUpView.h"
#include "configs/BoosterType.h"
#include "configs/EnumNames.h"
#include "content/UiLayout.h"
#include "ui/FitInCanvas.h"
#include "ui/FullscreenButton.h"
#include "ui/MusicButton.h"
#include "ui/SoundButton.h"
#include "ui/TextAnimation.h"
#include "ui/UIButton.h"
#include "windows/GamePauseWindow.h"
#include "windows/LoseWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/StartLevelWindow.h"
#include "windows/WinWindow.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"

#include <string>

namespace {

using namespace TD::Game::Content::UiLayout;
using Core::Configs::BoosterType;
using Core::Game::UI::UIButton;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;

constexpr const char* BlueButton = "Art/UI/button.svg";
// Used for Next, Again after a defeat, Resume, Keep and Play, while red is used for closing,
// resetting and erasing.
constexpr const char* GreenButton = "Art/UI/button_green.svg";
constexpr const char* RedButton = "Art/UI/button_red.svg";
constexpr const char* RoundButton = "Art/UI/round_button.svg";
constexpr const char* RoundButtonOff = "Art/UI/round_button_off.svg";
// Thumb-sized: every control is well above 96 reference pixels across.
constexpr Vector2 WideButton{340, 130};
constexpr Vector2 SquareButton{150, 150};

// A window on a phone held sideways: the game dimmed behind a panel that takes most of the screen's
// height, the title in the panel's head. The dimming also takes the taps meant for what is behind.
Transform& Panel(GameObject& root, const char* title, Vector2 size = {1100, 760}) {
    // Anchors at opposite corners stretch the root over its parent, so the dimming image covers
    // more than the panel.
    auto* rect = root.AddComponent<Engine::RectTransform>(Vector2{0, 0});
    rect->SetAnchors({0, 0}, {1, 1});
    root.AddComponent<Engine::Image>(Engine::Color::FromHex(0x10141c, 0.6f));
    GameObject* panel = Node("Panel", root.GetTransform(), size);
    panel->AddComponent<Engine::Image>(Engine::Sprite("Art/UI/panel.svg"));
    panel->AddComponent<TD::Game::UI::FitInCanvas>();
    // The title leaves 150 free on each side for a corner button. At the default 1100 it is 800
    // wide and ends at x = 400, while CornerClose's button starts at 425. Its centre is 96 below
    // the top edge: y = 284 for a height of 760.
    Label("Title", panel->GetTransform(), title, 64, {size.x - 300, 110}, {0, size.y / 2 - 96});
    return panel->GetTransform();
}

// A window's button: each press plays the tap sound, then runs the handlers the window adds.
UIButton* Tapping(Engine::Button* button) { return button->GetGameObject().AddComponent<UIButton>(); }

// The size isn't read from the panel, so pass the same one that Panel was given. The centre lies
// 60 in from the corner and the button is 130 wide, so it overhangs both edges by 5: for 1100 by
// 760 it sits at (490, 320).
UIButton* CornerClose(Transform& panel, Vector2 panelSize = {1100, 760}) {
    return Tapping(IconButton("CloseButton", panel, RedButton, "Art/UI/icon_close.svg", {130, 130},
                              {panelSize.x / 2 - 60, panelSize.y / 2 - 60}));
}

const Engine::TemplateRegistrar winWindow("Windows/WinWindow", [](GameObject& root) {
    auto* window = root.AddComponent<TD::Game::UI::WinWindow>();
    Transform& panel = Panel(root, "Victory!");
    for (int i = 0; i < 3; ++i) {
        // The middle star stands higher and larger, as on a podium.
        const float size = i == 1 ? 210.0f : 170.0f;
        // Gives (-230, 90), (0, 120) and (230, 90) for i = 0, 1 and 2.
        const Vector2 at{(static_cast<float>(i) - 1) * 230, i == 1 ? 120.0f : 90.0f};
        Picture("StarSlot", panel, "Art/UI/star_slot.svg", {size, size}, at);
        // The star has the same size and place as its slot and is created after it. The list runs
        // from left to right, so an index into stars is also the star's place in the row.
        window->stars.emplace_back(Picture("Star", panel, "Art/UI/star.svg", {size, size}, at));
    }
    Label("RewardCaption", panel, "Reward", 40, {300, 60}, {-120, -60});
    Picture("Crystal", panel, "Art/UI/crystal.svg", {80, 80}, {40, -60});
    window->crystalsCount = Label("CrystalsCount", panel, "0", 56, {160, 80}, {150, -60});
    GameObject& complete = Label("CampaignComplete", panel, "Campaign complete!", 48, {800, 70}, {0, -145},
                                 Engine::Color::FromHex(0x2f7a2a))
                               ->GetGameObject();
    // Hidden from the start; the window keeps the object itself, not the text, so it can switch
    // the whole label on.
    complete.SetActive(false);
    window->campaignComplete = &complete;
    // Three buttons 340 wide at steps of 360 leave gaps of 20 and reach x = 530, just inside the
    // panel's half width of 550. A wider button or a fourth one needs a new layout.
    window->menuButton = Tapping(
        IconButton("MenuButton", panel, BlueButton, "Art/UI/icon_home.svg", WideButton, {-360, -250}, "Map"));
    window->restartButton = Tapping(IconButton("RestartButton", panel, BlueButton, "Art/UI/icon_restart.svg",
                                               WideButton, {0, -250}, "Again"));
    window->nextLevelButton = Tapping(IconButton("NextLevelButton", panel, GreenButton,
                                                 "Art/UI/icon_next.svg", WideButton, {360, -250}, "Next"));
});

// The smaller panel holds only two buttons; 400 between their centres leaves a gap of 60.
const Engine::TemplateRegistrar loseWindow("Windows/LoseWindow", [](GameObject& root) {
    auto* window = root.AddComponent<TD::Game::UI::LoseWindow>();
    Transform& panel = Panel(root, "Defeat", {960, 640});
    Label("Message", panel, "The enemies broke through.", 44, {800, 80}, {0, 60});
    Label("Hint", panel, "Try other towers, or upgrade them sooner.", 34, {800, 60}, {0, -10});
    window->menuButton = Tapping(
        IconButton("MenuButton", panel, BlueButton, "Art/UI/icon_home.svg", WideButton, {-200, -190}, "Map"));
    window->restartButton = Tapping(IconButton("RestartButton", panel, GreenButton, "Art/UI/icon_restart.svg",
                                               WideButton, {200, -190}, "Again"));
});

const Engine::TemplateRegistrar pauseWindow("Windows/GamePauseWindow", [](GameObject& root) {
    auto* window = root.AddComponent<TD::Game::UI::GamePauseWindow>();
    Transform& panel = Panel(root, "Paused", {960, 640});
    // exitButton leaves the pause, as its caption says; the button with the home icon is
    // homeButton below.
    window->exitButton = Tapping(
        IconButton("ExitButton", panel, GreenButton, "Art/UI/icon_play.svg", {460, 150}, {0, 50}, "Resume"));
    window->homeButton = Tapping(
        IconButton("HomeButton", panel, RoundButton, "Art/UI/icon_home.svg", SquareButton, {-220, -180}));
    window->restartButton = Tapping(
        IconButton("RestartButton", panel, RoundButton, "Art/UI/icon_restart.svg", SquareButton, {0, -180}));
    window->settingsButton = Tapping(IconButton("SettingsButton", panel, RoundButton,
                                                "Art/UI/icon_settings.svg", SquareButton, {220, -180}));
});

const Engine::TemplateRegistrar settingsWindow("Windows/SettingsWindow", [](GameObject& root) {
    auto* window = root.AddComponent<TD::Game::UI::SettingsWindow>();
    Transform& panel = Panel(root, "Settings", {960, 700});
    // Repeats the size given to Panel above; change both together, or the button leaves the
    // corner.
    window->closeButton = CornerClose(panel, {960, 700});
    // A switch shows its state on its round: blue while on, grey while off.
    IconButton("MusicButton", panel, RoundButton, "Art/UI/icon_music.svg", SquareButton, {-270, 120})
        ->GetGameObject()
        .AddComponent<Core::Game::UI::MusicButton>(Engine::Sprite(RoundButton),
                                                   Engine::Sprite(RoundButtonOff));
    // The button's lower edge is at 120 - 75 = 45 and the caption's upper edge at 15 + 25 = 40, so
    // they just clear each other.
    Label("MusicCaption", panel, "Music", 36, {240, 50}, {-270, 15});
    IconButton("SoundButton", panel, RoundButton, "Art/UI/icon_sound.svg", SquareButton, {0, 120})
        ->GetGameObject()
        .AddComponent<Core::Game::UI::SoundButton>(Engine::Sprite(RoundButton),
                                                   Engine::Sprite(RoundButtonOff));
    Label("SoundCaption", panel, "Sound", 36, {240, 50}, {0, 15});
    IconButton("FullscreenButton", panel, RoundButton, "Art/UI/icon_fullscreen.svg", SquareButton, {270, 120})
        ->GetGameObject()
        .AddComponent<Core::Game::UI::FullscreenButton>(Engine::Sprite(RoundButton),
                                                        Engine::Sprite(RoundButtonOff));
    Label("FullscreenCaption", panel, "Full screen", 36, {240, 50}, {270, 15});
    window->resetButton = Tapping(IconButton("ResetButton", panel, RedButton, "Art/UI/icon_restart.svg",
                                             {520, 120}, {0, -105}, "Reset progress"));
    window->quitButton = Tapping(
        IconButton("QuitButton", panel, BlueButton, "Art/UI/icon_quit.svg", {340, 120}, {0, -245}, "Quit"));

    // A child of the root, not of the panel, and created after it, so its own dimming stretches
    // over the settings panel as well.
    GameObject* confirmation = Stretched("ResetConfirmation", root.GetTransform());
    confirmation->AddComponent<Engine::Image>(Engine::Color::FromHex(0x10141c, 0.6f));
    // Built by hand because Panel would set up a window root again. The title height follows the
    // same rule as there: 520 / 2 - 96 = 164.
    GameObject* ask = Node("Panel", confirmation->GetTransform(), {900, 520});
    ask->AddComponent<Engine::Image>(Engine::Sprite("Art/UI/panel.svg"));
    ask->AddComponent<TD::Game::UI::FitInCanvas>();
    Transform& askPanel = ask->GetTransform();
    Label("Title", askPanel, "Erase all progress?", 56, {760, 100}, {0, 164});
    Label("Message", askPanel, "Levels, stars and crystals will be lost.", 36, {780, 60}, {0, 40});
    Label("Message2", askPanel, "The game closes afterwards.", 32, {780, 50}, {0, -16});
    window->cancelResetButton =
        Tapping(IconButton("CancelResetButton", askPanel, GreenButton, "Art/UI/icon_close.svg", WideButton,
                           {-200, -150}, "Keep"));
    window->confirmResetButton =
        Tapping(IconButton("ConfirmResetButton", askPanel, RedButton, "Art/UI/icon_restart.svg", WideButton,
                           {200, -150}, "Erase"));
    window->resetConfirmation = confirmation;
});

const Engine::TemplateRegistrar startLevelWindow("Windows/StartLevelWindow", [](GameObject& root) {
    auto* window = root.AddComponent<TD::Game::UI::StartLevelWindow>();
    Transform& panel = Panel(root, "");
    // Panel returns only the transform, so the title is found by search. This must come before the
    // labels below, while the title is the panel's only text; it starts empty for the window to
    // fill.
    window->levelText = panel.GetGameObject().GetComponentInChildren<Engine::Text>();
    Label("BoostersCaption", panel, "Boosters", 40, {600, 60}, {0, 190});
    // One place per booster offer, in the order BOMB, FROST, MAGIC, PHYSICS.
    GameObject* offers = Node("Offers", panel, {920, 260}, {0, 20});
    // This order is also the order of powerUpsButtons, so reordering it changes which offer an
    // index means.
    constexpr BoosterType Offered[] = {BoosterType::BOMB, BoosterType::FROST, BoosterType::MAGIC,
                                       BoosterType::PHYSICS};
    // The offers' messages share one line between the offers and Play, clear of every other text.
    TD::Game::UI::TextAnimation* message = FloatingText(panel, {0, -138}, 15);
    for (int i = 0; i < 4; ++i) {
        // Centres fall at x = -345, -115, 115 and 345. Slots 200 wide leave gaps of 30 and span
        // 890 of the row's 920.
        GameObject* slot = Picture("OfferSlot", offers->GetTransform(), "Art/UI/offer_slot.svg", {200, 240},
                                   {(static_cast<float>(i) - 1.5f) * 230, 0});
        // The name is put together from the enum's name, so a template must be registered under it
        // for each offered booster, with a PowerUpView on its top object for the lookup below.
        GameObject* offer =
            Engine::Instantiate(std::string("UI/PowerUpView/") + EnumName(Offered[i]), &slot->GetTransform());
        auto* view = offer->GetComponent<TD::Game::UI::PowerUpView>();
        // All four views get the same text object, so they share one message rather than each
        // having its own.
        view->textAnimation = message;
        window->powerUpsButtons.emplace_back(view);
    }
    CrystalsBalance(panel, {-420, 190});
    // Its upper edge is at -250 + 75 = -175 and the slots end at 20 - 120 = -100, which puts the
    // message line at -138 midway between them.
    window->playButton = Tapping(
        IconButton("PlayButton", panel, GreenButton, "Art/UI/icon_play.svg", {420, 150}, {0, -250}, "Play"));
    // The default size fits here because Panel was also called with its default.
    window->closeButton = CornerClose(panel);
});

} // namespace
