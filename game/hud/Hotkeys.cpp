/*
 * Polls the keyboard on each tick and turns keys into presses of existing controls. The window
 * layer comes first: while a window is open, the level's keys are not reached. Otherwise the HUD
 * buttons are served, and then OnField looks up the open tower place or tower menu under `field`.
 */
#include "hud/Hotkeys.h"

#include "towers/BuyTowerButton.h"
#include "towers/LevelTowerBuildMenu.h"
#include "towers/SellTowerButton.h"
#include "towers/Tower.h"
#include "towers/TowerPivot.h"
#include "towers/TowerUpgradeButton.h"
#include "ui/CustomButton.h"
#include "ui/FullscreenSetting.h"
#include "ui/WindowsController.h"

#include "engine/Input.h"

#include <string>

namespace TD::Game::UI {

namespace {

using Engine::Input;

// As a tap would: a hidden or disabled button takes no key either.
void Press(Engine::Button* button) {
    // A missing button is ignored, so callers may pass a reference that was never set.
    if (button && button->IsActiveAndEnabled() && button->IsInteractable()) button->Press();
}

} // namespace

void Hotkeys::Update() {
    // Read before the window check, so it works over an open window too.
    if (Input::GetKeyDown("F11"))
        Core::Game::UI::FullscreenSetting::Set(!Core::Game::UI::FullscreenSetting::IsOn());
    const bool escape = Input::GetKeyDown("Escape");
    const bool back = escape || Input::GetKeyDown("P");
    const auto* windows = Core::Game::UI::WindowsController::Instance.Get();
    if (windows && windows->HasAnyOpenedWindow()) {
        const Core::Game::UI::Window* top = windows->TopWindow();
        if (Core::Game::UI::CustomButton* leave = top ? top->BackButton() : nullptr; leave && back)
            Press(leave->GetGameObject().GetComponent<Engine::Button>());
        // Leaves even when no key went down, so a press meant for the window cannot also pause the
        // level or buy a tower behind it.
        return;
    }
    // A pause button, where set, takes both keys; without one, Escape opens the settings and P
    // does nothing.
    if (back && pause)
        Press(pause.Get());
    else if (escape)
        Press(settings.Get());
    if (Input::GetKeyDown("Space")) Press(startWave.Get());
    if (Input::GetKeyDown("F")) Press(speedUp.Get());
    if (field) OnField();
}

void Hotkeys::OnField() {
    bool any = Input::GetKeyDown("U") || Input::GetKeyDown("S");
    for (const char* number : {"1", "2", "3", "4"})
        any = any || Input::GetKeyDown(number);
    // The searches through the field's children below run only in a tick in which one of these
    // keys goes down.
    if (!any) return;
    for (TowerPivot* place : field->GetComponentsInChildren<TowerPivot>()) {
        if (!place->IsOpen()) continue;
        // Keys count from 1 and entries from 0, so key 3 clicks entry 2.
        for (size_t i = 0; i < place->buyButtonsDict.size(); ++i)
            if (BuyTowerButton* buy = place->buyButtonsDict[i].second.Get();
                buy && Input::GetKeyDown(std::to_string(i + 1)))
                buy->Click();
    }
    for (LevelTowerBuildMenu* menu : field->GetComponentsInChildren<LevelTowerBuildMenu>()) {
        if (!menu->IsOpen()) continue;
        if (Input::GetKeyDown("U") && menu->upgradeButton) menu->upgradeButton->Click();
        if (Input::GetKeyDown("S") && menu->sellButton) menu->sellButton->Click();
    }
}

} // namespace TD::Game::UI
