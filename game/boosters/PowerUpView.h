#pragma once

#include "configs/BoosterType.h"
#include "configs/BoostersConfig.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/PointerHandler.h"
#include "engine/Text.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace TD::Game::UI {

class TextAnimation;

/// A booster offered in the start-level window: locked until its unlock level, else priced in crystals and
/// bought with a click, then marked with a check mark for as long as the offer lives.
class PowerUpView final : public Engine::Component, public Engine::PointerHandler {
public:
    using BuyCallback = std::function<void(int32_t)>;

    static constexpr const char* NOT_ENOUGH_CRYSTALS = "not enough crystals";

    Core::Configs::BoosterType boosterType = Core::Configs::BoosterType::BOMB;
    Engine::Ref<Engine::GameObject> lockImage;
    Engine::Ref<Engine::GameObject> pricePanel;
    Engine::Ref<TextAnimation> textAnimation;
    Engine::Ref<Engine::GameObject> checkMark;
    Engine::Ref<Engine::Text> priceText;

    /// Shows the offer as locked or priced; `OnBuyCallback` is told the price of each purchase.
    void Init(BuyCallback OnBuyCallback);
    bool IsActive() const { return isActive; }
    bool IsSelected() const { return isSelected; }

    void OnPointerClick() override;

private:
    void ActiveOrDisable();
    /// The reason floats over the window's message line, with the refusal sound.
    void Refuse(const std::string& reason);

    bool isActive = false;
    bool isSelected = false;
    std::optional<Core::Configs::BoostersConfig::BoostersInfo> _info;
    BuyCallback onBuyReturnPrice;
};

} // namespace TD::Game::UI
