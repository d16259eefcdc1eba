#pragma once

#include "core/GameEvents.h"
#include "core/Subscription.h"
#include "touch/SpriteRendererButton.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Text.h"

#include <cstdint>
#include <optional>
#include <string>

namespace TD::Game {

namespace UI {
class TextAnimation;
}

/// A button of a tower menu: a price, a lock and a floating warning. A price the level's coins cannot
/// pay shows red over a dimmed button, until the coins allow it.
class TowerButton : public SpriteRendererButton {
public:
    /// Shows the price; the lock shows exactly when the button is not opened.
    void InitView(const std::string& price, bool isOpened);
    /// "not enough coins" over the button.
    void ShowWarningText();
    /// Whether the price is shown as more than the coins.
    bool ShowsUnaffordable() const { return unaffordable; }

    Engine::Ref<Engine::Text> _price;
    Engine::Ref<Engine::GameObject> _lockGo;
    Engine::Ref<UI::TextAnimation> _textAnimation;

    static constexpr Engine::Color PriceColor = Engine::Color::White();
    static constexpr Engine::Color UnaffordableColor = Engine::Color::FromHex(0xff6b5b);

protected:
    void Awake() override;
    void OnClick() override { OnButtonClick(); }
    virtual void OnButtonClick() = 0;
    /// The coins the button asks for, compared with the level's coins from now on; none for no price.
    void SetCost(std::optional<int32_t> cost);
    /// A refusal: the reason floats over the button with the refusal sound.
    void Refuse(const std::string& reason);

private:
    void OnBalanceChange(const Core::Events::LevelBalanceChange& change);
    void ShowAffordable(int32_t coins);

    std::optional<int32_t> cost;
    bool unaffordable = false;
    Core::Events::Subscription subscription;
};

} // namespace TD::Game
