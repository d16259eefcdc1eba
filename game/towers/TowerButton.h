#pragma once

#include "touch/SpriteRendererButton.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Text.h"

#include <string>

namespace TD::Game {

namespace UI {
class TextAnimation;
}

/// A button of a tower menu: a price, a lock and a floating warning.
class TowerButton : public SpriteRendererButton {
public:
    /// Shows the price; the lock shows exactly when the button is not opened.
    void InitView(const std::string& price, bool isOpened);
    /// "not enough coins" over the button.
    void ShowWarningText();

    Engine::Ref<Engine::Text> _price;
    Engine::Ref<Engine::GameObject> _lockGo;
    Engine::Ref<UI::TextAnimation> _textAnimation;

protected:
    void OnClick() override { OnButtonClick(); }
    virtual void OnButtonClick() = 0;
};

} // namespace TD::Game
