/*
 * Assembles in code the objects of four towers, their projectiles and the range preview, and
 * registers them as templates by name; tower places are built by calling BuildTowerPivot instead.
 * A tower refers to its projectile by the template name put in `bulletPrefab`, so the two strings
 * must change together. The builders add components and children, then store pointers to them in
 * the components that drive the object. The purchase menu of a place and the sell and upgrade menu
 * of a tower both get their buttons from AddButton. Tower places need an installed ConfigHolder;
 * arrow, bomb and knight need the curve file under the asset root.
 */
#include "content/FieldLayout.h"
#include "content/TowerPivotTemplate.h"

#include "configs/ConfigHolder.h"
#include "configs/ConfigJson.h"
#include "towers/AnimatorCallback.h"
#include "towers/AttackTower.h"
#include "towers/BuildMenuNativePosition.h"
#include "towers/BuyTowerButton.h"
#include "towers/LevelTowerBuildMenu.h"
#include "towers/LevelUpEffect.h"
#include "towers/RangePreview.h"
#include "towers/SellTowerButton.h"
#include "towers/StaticCharacterFlipSprite.h"
#include "towers/Tower.h"
#include "towers/TowerBullet.h"
#include "towers/TowerPivot.h"
#include "towers/TowerUpgradeButton.h"
#include "ui/TextAnimation.h"

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/LightningBolt.h"
#include "engine/ParticleBurst.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Text.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace {

using TD::Game::Content::FieldLayout::AddSprite;
using TD::Game::Content::FieldLayout::Child;

using Core::Configs::AudioClipType;
using Core::Configs::TowerType;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// The tap area, shoot point and level-up badge are placed from this height too, so they move with
// it. The figure's top comes out at 1.4, which `PlaceHigh` states as a constant of its own and has
// to be kept in step.
constexpr float TowerHeight = 1.6f;
constexpr float ButtonSize = 1.0f; // 100 reference pixels at 1080 lines: a thumb's width
// Base of the draw orders inside a menu: a button's own sprite is at 40, its icon at 41, the lock
// at 42 and the labels at 43. The range caption takes 48 and warnings 50, so a new layer in a
// button has to stay below 48.
constexpr int MenuOrder = 40;
// 14 screen pixels on an 800 × 600 window, where the field's 10.8 units are 450 pixels high.
constexpr float FieldFont = 34;
constexpr int WarningOrder = 50; // over every menu

// A label over the field: a small world canvas of its own, so its text sizes in reference pixels, drawn
// among the sprites at `order`.
Engine::Text* AddLabel(GameObject& parent, Vector3 at, float fontSize, int order) {
    GameObject* canvas = Child(parent, "Label", at);
    canvas->AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::WorldSpace)->SetSortingOrder(order);
    canvas->AddComponent<Engine::RectTransform>(Vector2(160, 50));
    GameObject* line = Child(*canvas, "Text", Vector3());
    line->AddComponent<Engine::RectTransform>(Vector2(160, 50));
    return line->AddComponent<Engine::Text>("", fontSize);
}

// Makes what the sell, upgrade and purchase buttons have in common: sprite, tap area, price, lock
// and warning line. `Button` has to offer `layer`, `_price`, `_lockGo` and `_textAnimation`; the
// caller adds the icon and whatever else is particular to the kind through the returned pointer.
template <class Button> Button* AddButton(GameObject& parent, const char* name, Vector3 at) {
    GameObject* object = Child(parent, name, at);
    AddSprite(*object, "Art/Projectiles/menu.svg", {ButtonSize, ButtonSize}, MenuOrder);
    // Same size as the sprite, so the whole picture takes the tap and nothing outside it does.
    object->AddComponent<Engine::BoxCollider2D>()->SetSize({ButtonSize, ButtonSize});
    auto* button = object->AddComponent<Button>();
    button->layer = 1; // over the tower or place whose menu it is in
    // The button reaches 0.5 below its centre, so the price is centred 0.12 under its lower edge.
    button->_price = AddLabel(*object, Vector3(0, -0.62f, 0), FieldFont, MenuOrder + 3);
    GameObject* lock = Child(*object, "Lock", Vector3(0.3f, 0.3f, 0));
    AddSprite(*lock, "Art/Projectiles/lock.svg", {0.45f, 0.45f}, MenuOrder + 2);
    lock->SetActive(false);
    button->_lockGo = lock;
    // Resolved at compile time, so the other button types need no `opensText` member; an ordinary
    // `if` would have to compile for them as well.
    if constexpr (std::is_same_v<Button, TD::Game::BuyTowerButton>) {
        button->opensText = AddLabel(*object, Vector3(0, -0.28f, 0), FieldFont, MenuOrder + 3);
        button->opensText->SetColor(Engine::Color::FromHex(0xfff4dc));
    }
    // A world canvas of its own: a text outside a canvas is never drawn.
    GameObject* warning = Child(*object, "Warning", Vector3(0, 0.8f, 0));
    warning->AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::WorldSpace)
        ->SetSortingOrder(WarningOrder);
    warning->AddComponent<Engine::RectTransform>(Vector2(320, 50));
    auto* text = warning->AddComponent<Engine::Text>("", FieldFont);
    auto* textAnimation = warning->AddComponent<TD::Game::UI::TextAnimation>(text);
    // A short hop, so a warning over a menu at the view's top stays out from under the HUD.
    textAnimation->punchPosition = Vector3(0, 1.3f, 0);
    // The line rests at 0.8 and `punchPosition` is 1.3 in the same coordinates, a target and not
    // an offset, so the hop is half a unit.
    button->_textAnimation = textAnimation;
    return button;
}

// Read once per asset root and curve, not once per projectile clone.
const Engine::AnimationCurve& Curve(const char* name) {
    // These three are shared by all calls. `loadedFrom` names the root that `file` and `curves`
    // belong to, and the three must change together, or curves of one root would be served under
    // another.
    static std::filesystem::path loadedFrom;
    static nlohmann::json file;
    static std::map<std::string, Engine::AnimationCurve, std::less<>> curves;
    // The null test covers the first call. If loading throws, nothing has been assigned yet, so
    // the next call tries again.
    if (file.is_null() || loadedFrom != Engine::Assets::Root()) {
        file = Engine::Assets::LoadJson("Templates/ProjectileCurves");
        // This ends the life of references returned earlier, so none may be kept across a change
        // of asset root.
        curves.clear();
        loadedFrom = Engine::Assets::Root();
    }
    // The transparent comparator lets the plain C string be looked up without building a
    // std::string. Map nodes stay put, so adding another curve leaves earlier references valid.
    auto found = curves.find(name);
    if (found == curves.end())
        found =
            curves.emplace(name, Core::Configs::ConfigJson::Read<Engine::AnimationCurve>(file, name)).first;
    return found->second;
}

// The attack animation only times the shot: it starts, releases on its fourth frame and settles.
void AddAttackAnimation(Engine::Animator& animator) {
    animator.AddState({"idle", {Engine::AnimationClip{{"idle"}, 0.1f, true, {}}}, "", ""});
    // Event frames count from zero: 0 is `a0`, where the attack starts, and 3 is `a3`, the fourth,
    // where the shot is released. Adding or removing frames before `a3` means moving that number
    // as well.
    animator.AddState({"attack",
                       {Engine::AnimationClip{{"a0", "a1", "a2", "a3", "a4"},
                                              0.06f,
                                              false,
                                              {{0, "SetTriggerStart"}, {3, "SetTriggerComplete"}}}},
                       "",
                       "idle"});
    animator.AddTrigger("attack", "attack");
}

// What sets one tower apart besides its attack component: the template name of its projectile and
// two sounds. The name is a bare pointer that is not owned here; string literals are passed, which
// live as long as the program.
struct TowerKind {
    const char* bullet;
    AudioClipType startClip;
    AudioClipType shootClip;
};

// Builds the whole tower on `root`: attack, figure, tap area, menu and level-up badge, with the
// references between them set once both ends exist. `Attack` has to offer the fields filled here
// and at the end, from `bulletPrefab` to `shootPoint`.
template <class Attack> void BuildTower(GameObject& root, const TowerKind& kind) {
    auto* tower = root.AddComponent<TD::Game::Tower>();
    auto* attack = root.AddComponent<Attack>();
    attack->bulletPrefab = kind.bullet;
    attack->startClip = kind.startClip;
    attack->shootClip = kind.shootClip;

    GameObject* figure = Child(root, "Figure", Vector3());
    auto* callback = figure->AddComponent<TD::Game::AnimatorCallback>();
    auto* animator = figure->AddComponent<Engine::Animator>();
    AddAttackAnimation(*animator);
    auto* flip = figure->AddComponent<TD::Game::StaticCharacterFlipSprite>();
    // The sprite's centre is at 1.6 / 2 - 0.2 = 0.6, so it spans from -0.2 to 1.4 and its foot
    // stands on the pad rather than at the pad's lower edge. Being a child of its own, the view
    // can be turned without turning the menu or the shoot point.
    GameObject* view = Child(*figure, "View", Vector3(0, TowerHeight / 2 - 0.2f, 0));
    auto* sprite = AddSprite(*view, "", {1.0f, TowerHeight}, 20);
    flip->viewTransform = view;
    // At 1.3, just under the figure's top of 1.4. It hangs on the root and not on the view, so
    // changes to the view's transform don't move it.
    GameObject* shootPoint = Child(root, "ShootPoint", Vector3(0, TowerHeight - 0.3f, 0));

    // One burst serves two owners: Tower gets it as `changeTierEffect` and LevelUpEffect as
    // `effect`.
    auto* tierEffect = root.AddComponent<Engine::ParticleBurst>(
        Engine::ParticleBurst::Settings{Engine::Sprite("Art/Projectiles/spark.svg"), 14, 0.5f, 2.5f, 0.18f,
                                        Engine::Color::FromHex(0xffe27a), false});
    tierEffect->SetSortingOrder(30);

    // The tower's own tap area and its menu.
    auto* collider = root.AddComponent<Engine::BoxCollider2D>();
    collider->SetSize({1.0f, TowerHeight});
    // The same 0.6 as the view's centre, so the tap area covers exactly the sprite's rectangle.
    // Change both together.
    collider->SetOffset({0, TowerHeight / 2 - 0.2f});
    auto* menu = root.AddComponent<TD::Game::LevelTowerBuildMenu>();
    // Button positions are relative to this point 0.4 up: the sell button ends at (-0.75, -0.5)
    // from the tower's origin and the upgrade button at (0.75, 1.7), on opposite corners of the
    // figure.
    GameObject* menuObject = Child(root, "TowerBuildMenu", Vector3(0, 0.4f, 0));
    menuObject->AddComponent<TD::Game::BuildMenuNativePosition>();
    menu->sellButton =
        AddButton<TD::Game::SellTowerButton>(*menuObject, "SellButton", Vector3(-0.75f, -0.9f, 0));
    AddSprite(*Child(menu->sellButton->GetGameObject(), "Coin", Vector3()), "Art/Icons/coin.svg",
              {0.6f, 0.6f}, MenuOrder + 1);
    auto* upgrade =
        AddButton<TD::Game::TowerUpgradeButton>(*menuObject, "UpgradeButton", Vector3(0.75f, 1.3f, 0));
    // The arrow projectile's picture serves as the upgrade sign, turned a quarter. The rotation is
    // on the child, so the button's price and lock stay upright.
    AddSprite(*Child(upgrade->GetGameObject(), "Arrow", Vector3()), "Art/Projectiles/arrow.svg", {0.6f, 0.6f},
              MenuOrder + 1)
        ->GetTransform()
        .SetLocalRotation(90);
    GameObject* maxed = Child(upgrade->GetGameObject(), "Maxed", Vector3());
    // Ordered above the arrow at 41 and the lock at 42, so it covers both when shown.
    AddSprite(*maxed, "Art/Projectiles/maxed.svg", {0.8f, 0.8f}, MenuOrder + 3);
    maxed->SetActive(false);
    upgrade->maxedGo = maxed;
    menu->upgradeButton = upgrade;
    menu->towerBuildMenu = menuObject;
    menu->mainCollider = collider;

    auto* levelUp = root.AddComponent<TD::Game::LevelUpEffect>();
    // The badge is centred at 1.8, clear of the figure's top at 1.4. Its orders 35 and 36 keep it
    // over towers and projectiles but under open menus.
    GameObject* indicator = Child(root, "LevelUpIndicator", Vector3(0, TowerHeight + 0.2f, 0));
    AddSprite(*indicator, "Art/Projectiles/coinbadge.svg", {0.9f, 0.55f}, 35);
    levelUp->levelText = AddLabel(*indicator, Vector3(), FieldFont, 36);
    indicator->SetActive(false);
    levelUp->levelUpIndicator = indicator;
    levelUp->effect = tierEffect;
    menu->LevelUpEffect = levelUp;

    tower->attackTower = attack;
    tower->buildMenu = menu;
    tower->mainSprite = sprite;
    tower->changeTierEffect = tierEffect;
    attack->animator = animator;
    attack->animatorCallback = callback;
    attack->staticCharacterFlipSprite = flip;
    attack->shootPoint = shootPoint;
}

// The lambda is called on the spot, so the four registrations run while this constant is
// initialised; its value carries no meaning.
const bool towersRegistered = [] {
    Engine::Templates::Register("Towers/Archer", [](GameObject& root) {
        BuildTower<TD::Game::ArcherTower>(
            root, {"Projectiles/Arrow", AudioClipType::ARCHER_START_ATTACK, AudioClipType::NATUR_MAGIC_END});
    });
    Engine::Templates::Register("Towers/Magic", [](GameObject& root) {
        BuildTower<TD::Game::MagicTower>(
            root, {"Projectiles/Lighting", AudioClipType::MAGIC_START1, AudioClipType::FROST_MAGIC_END});
    });
    Engine::Templates::Register("Towers/Bombs", [](GameObject& root) {
        BuildTower<TD::Game::BombTower>(
            root, {"Projectiles/Bomb", AudioClipType::MAGIC_FIRE_START, AudioClipType::BOMB_EXPL});
    });
    Engine::Templates::Register("Towers/Knights", [](GameObject& root) {
        BuildTower<TD::Game::KnightsTower>(root, {"Projectiles/Knight", AudioClipType::KNIGHT_START_ATTACK,
                                                  AudioClipType::PHYSICS_SWORDS_END});
    });
    return true;
}();

// The template name has to equal the one the Archer tower passes as its bullet, and "arrow" has to
// be a key in the curve file.
const Engine::TemplateRegistrar arrow("Projectiles/Arrow", [](GameObject& root) {
    AddSprite(root, "Art/Projectiles/arrow.svg", {0.5f, 0.25f}, 32);
    root.AddComponent<TD::Game::Arrow>()->flyingCurve = Curve("arrow");
});

const Engine::TemplateRegistrar bomb("Projectiles/Bomb", [](GameObject& root) {
    auto* bullet = root.AddComponent<TD::Game::Bomb>();
    bullet->flyingCurve = Curve("bomb");
    bullet->bombSpreRenderer = AddSprite(root, "Art/Projectiles/bomb.svg", {0.45f, 0.45f}, 32);
    // Picture and burst share one child, so switching on `explosionFx` shows both; it starts
    // switched off while the bomb flies.
    GameObject* explosion = Child(root, "Explosion", Vector3());
    AddSprite(*explosion, "Art/Projectiles/explosion.svg", {1.4f, 1.4f}, 33);
    explosion->AddComponent<Engine::ParticleBurst>(
        Engine::ParticleBurst::Settings{Engine::Sprite("Art/Projectiles/spark.svg"), 16, 0.45f, 3.0f, 0.2f,
                                        Engine::Color::FromHex(0xff8a30), true});
    explosion->SetActive(false);
    bullet->explosionFx = explosion;
});

const Engine::TemplateRegistrar knight("Projectiles/Knight", [](GameObject& root) {
    AddSprite(root, "Art/Projectiles/knight.svg", {0.6f, 0.6f}, 32);
    root.AddComponent<TD::Game::Knight>()->flyingCurve = Curve("knight");
});

// The bolt line stands at the shoot point and follows its end marker.
class BoltLine final : public Engine::Component {
public:
    // Both references are empty until the template below fills them in, which is why they are
    // tested before use.
    Engine::Ref<Engine::LightningBolt> bolt;
    Engine::Ref<GameObject> end;

protected:
    void LateUpdate() override {
        // World positions, read anew on each pass, so the bolt stays attached when either the
        // shooter's end or the marker moves.
        if (bolt && end) bolt->SetPoints(GetTransform().GetPosition(), end->GetTransform().GetPosition());
    }
};

const Engine::TemplateRegistrar lighting("Projectiles/Lighting", [](GameObject& root) {
    auto* bullet = root.AddComponent<TD::Game::Lighting>();
    // The bullet and the BoltLine share this marker: wherever it is moved, the bolt's far end
    // follows.
    GameObject* end = Child(root, "LightingEnd", Vector3());
    bullet->lightingEndTransform = end;
    auto* bolt = root.AddComponent<Engine::LightningBolt>();
    bolt->SetSortingOrder(32);
    auto* line = root.AddComponent<BoltLine>();
    line->bolt = bolt;
    line->end = end;
});

// A picture or a line of the range caption, in its canvas's reference pixels.
GameObject* CaptionNode(GameObject& parent, const char* name, Vector2 size, Vector2 at) {
    // The child gets a zero offset because its place comes from the anchored position set on its
    // RectTransform.
    GameObject* node = Child(parent, name, Vector3());
    node->AddComponent<Engine::RectTransform>(size)->SetAnchoredPosition(at);
    return node;
}

Engine::Text* CaptionLine(GameObject& parent, const char* name, Vector2 at) {
    // The line is 210 wide and centred on `at`, so its left-aligned words begin 105 pixels to the
    // left of that point.
    return CaptionNode(parent, name, {210, 40}, at)
        ->AddComponent<Engine::Text>("", FieldFont, Engine::Color::FromHex(0xfff4dc),
                                     Engine::Text::Alignment::Left);
}

// The reach of a tower over the field (over the road and places, under the figures) and a dark caption
// of its figures, over the menus.
const Engine::TemplateRegistrar rangePreview("Level/RangePreview", [](GameObject& root) {
    auto* preview = root.AddComponent<TD::Game::RangePreview>();
    // Two units across means a radius of one, so a scale of 2.5 would give a reach of 2.5. Order 6
    // lies over the outline at 4 and under the figures at 20.
    preview->circle = AddSprite(*Child(root, "Range", Vector3()), "Art/Effects/range.svg", {2, 2}, 6);
    GameObject* caption = Child(root, "Figures", Vector3());
    preview->caption = caption;
    caption->AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::WorldSpace)
        ->SetSortingOrder(MenuOrder + 8);
    // `captionSize` is in field units, while everything inside the canvas is laid out in reference
    // pixels.
    const Vector2 size = preview->captionSize * Engine::Canvas::PixelsPerUnit;
    caption->AddComponent<Engine::RectTransform>(size);
    caption->AddComponent<Engine::Image>(Engine::Sprite("Art/UI/spawn_panel.svg"))->SetRaycastTarget(false);
    // `left` is the centre of the icon column, 34 from the caption's edge. For a caption 300 wide
    // it is -116 and `textX` is 4. The rows stand at 60, 20, -20 and -60, one line height of 40
    // apart.
    const float left = -size.x / 2 + 34, textX = left + 120;
    // Coin and amount hang on one node, so the price row can be hidden as a whole. It is as wide
    // as the caption and centred in it, so `left` and `textX` hold inside it too.
    GameObject* price = CaptionNode(*caption, "Price", {size.x, 40}, {0, 60});
    CaptionNode(*price, "Coin", {34, 34}, {left, 0})
        ->AddComponent<Engine::Image>(Engine::Sprite("Art/Icons/coin.svg"))
        ->SetRaycastTarget(false);
    preview->priceLine = price;
    preview->priceText = CaptionLine(*price, "Amount", {textX, 0});
    preview->damageText = CaptionLine(*caption, "Damage", {textX - 24, 20});
    preview->rateText = CaptionLine(*caption, "Rate", {textX - 24, -20});
    auto* icon = CaptionNode(*caption, "AttackType", {36, 36}, {left, -60})->AddComponent<Engine::Image>();
    icon->SetRaycastTarget(false);
    preview->typeIcon = icon;
    preview->typeText = CaptionLine(*caption, "Kind", {textX, -60});
});

} // namespace

// A tower place: its pad with a pulsing outline, and a purchase menu of the configured tower kinds around
// it, in two columns from the top, in the order the tower config lists them.
void TD::Game::BuildTowerPivot(GameObject& root, const std::string& placeArt) {
    // Checked before anything is added, so `root` is still untouched when this throws.
    const auto* config = Core::Configs::ConfigHolder::Instance;
    if (!config) throw std::runtime_error("a tower place needs the tower config to fill its menu");
    AddSprite(root, placeArt, TD::Game::PadSize, 3);
    GameObject* outlineObject = Child(root, "Outline", Vector3());
    // The outline is 0.1 larger than the pad both ways, which leaves a rim of 0.05 on each side.
    auto* outline = AddSprite(*outlineObject, "Art/Projectiles/outline.svg", {1.4f, 1.0f}, 4);
    auto* collider = root.AddComponent<Engine::BoxCollider2D>();
    collider->SetSize(TD::Game::PadSize);
    auto* pivot = root.AddComponent<TD::Game::TowerPivot>();
    GameObject* menu = Child(root, "BuildMenu", Vector3(0, 0.6f, 0));
    menu->AddComponent<TD::Game::BuildMenuNativePosition>();
    const auto& kinds = config->TowersConfig().TowersDict().Entries();
    // An empty config gives a menu without buttons. Rows go on downwards without a limit, so more
    // kinds make a taller menu.
    for (size_t i = 0; i < kinds.size(); ++i) {
        const TowerType type = kinds[i].key;
        const size_t row = i / 2; // two buttons to a row
        // The fourth kind, i = 3, falls in row 1 on the right: (1.15, 0.55 - 1.5) = (1.15, -0.95),
        // which is -0.35 from the place's origin because the menu stands 0.6 up.
        const Vector3 at(i % 2 == 0 ? -1.15f : 1.15f, 0.55f - 1.5f * static_cast<float>(row), 0);
        // The name lives in a temporary that dies at the end of this statement, so AddButton must
        // not hold on to the pointer.
        auto* button = AddButton<TD::Game::BuyTowerButton>(
            *menu, (std::string("Buy") + Core::Configs::EnumName(type)).c_str(), at);
        button->spriteRenderer = AddSprite(*Child(button->GetGameObject(), "Icon", Vector3(0, 0.05f, 0)), "",
                                           {0.55f, 0.85f}, MenuOrder + 1);
        button->attackTypeSprite =
            AddSprite(*Child(button->GetGameObject(), "AttackType", Vector3(-0.32f, 0.32f, 0)), "",
                      {0.38f, 0.38f}, MenuOrder + 2);
        // Pairs are appended in config order, the same order in which the buttons are laid out.
        pivot->buyButtonsDict.emplace_back(type, button);
    }
    pivot->buildMenu = menu;
    pivot->mainCollider = collider;
    pivot->outline = outline;
}
