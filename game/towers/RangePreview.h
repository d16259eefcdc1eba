#pragma once

#include "configs/AttackType.h"
#include "configs/TowerType.h"
#include "core/GameEvents.h"
#include "core/Subscription.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

#include <cstdint>
#include <optional>
#include <string>

namespace TD::Game {

class Tower;

/// A tower's reach drawn around its place, with its figures in a caption: while a buy button or an upgrade
/// button is pointed at (the figures it would buy), and while a built tower's menu is open (its own).
class RangePreview final : public Engine::Component {
public:
    /// What a tower of one kind does at one tier, all from the configs.
    struct Figures {
        float radius = 0;
        int32_t damage = 0;
        float pause = 0; // scaled seconds between attacks
        int32_t targets = 1;
        Core::Configs::AttackType attackType = Core::Configs::AttackType::NONE;
        std::string attackIcon;
        std::optional<int32_t> price; // what the pointed button asks
    };

    /// The live one, or empty.
    static inline Engine::Ref<RangePreview> Instance;

    /// The figures of `type` at upgrade tier `tier`.
    static Figures For(Core::Configs::TowerType type, int tier);

    /// `button` offering `figures` for a tower standing at `place` is pointed at; the caption goes to
    /// `captionAt`, or as near it as the view allows clear of the HUD.
    void Point(Engine::Component& button, const Figures& figures, Engine::Vector3 place,
               Engine::Vector3 captionAt);
    /// `button` was left (or is gone); the open tower's own range shows again, if any.
    void Unpoint(const Engine::Component& button);
    /// A tower's menu opened: its range shows while nothing is pointed at.
    void ShowTower(Tower& tower);
    /// That tower's menu closed.
    void HideTower(const Tower& tower);

    bool IsShown() const;
    Engine::Vector3 Centre() const;
    float Radius() const;

    Engine::Ref<Engine::SpriteRenderer> circle;
    Engine::Ref<Engine::GameObject> caption;
    Engine::Ref<Engine::GameObject> priceLine;
    Engine::Ref<Engine::Text> priceText;
    Engine::Ref<Engine::Text> damageText;
    Engine::Ref<Engine::Text> rateText;
    Engine::Ref<Engine::Text> typeText;
    Engine::Ref<Engine::Image> typeIcon;
    Engine::Vector2 captionSize{3.0f, 1.8f}; // world units

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Shown {
        Figures figures;
        Engine::Vector3 place, captionAt;
    };
    void Refresh();
    void Show(const Shown& shown);
    void OnSellTower(const Core::Events::SellTower& sale);

    std::optional<Shown> pointed;
    Engine::Ref<Engine::Component> pointedBy;
    Engine::Ref<Tower> tower;
    Core::Events::Subscription subscription;
};

} // namespace TD::Game
