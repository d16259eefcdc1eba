/*
 * Registers the booster templates during static initialisation: a world view and a start-level
 * offer for each entry of Looks, and the row of buttons for a level. Each registered function
 * receives a root object and fills it with children and components when its template is built.
 * Looks is the shared source of art and colours, so a booster has the same icon in all three
 * places. The behaviour components are given pointers to the parts they drive, so those parts are
 * created first or linked in afterwards.
 */
#include "boosters/BooosterView.h"
#include "boosters/BoosterUI.h"
#include "boosters/BoostersUIPanel.h"
#include "boosters/PowerUpView.h"
#include "configs/AudioClipType.h"
#include "configs/BoosterType.h"
#include "configs/EnumNames.h"
#include "content/UiLayout.h"
#include "ui/AnimatorImage.h"
#include "ui/TextAnimation.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleBurst.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Text.h"

#include <string>

namespace {

using Core::Configs::AudioClipType;
using Core::Configs::BoosterType;
using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;

// Each booster's look: told apart by the shape and colour of its attack type, and its sounds.
struct BoosterLook {
    BoosterType type;
    // The name the view is registered under. The boosters config names its view through
    // boosterOrigin, and ContentCheck reports a name that is not registered.
    const char* viewTemplate;
    // Shown over the aimed area, as the particle of the strike's burst, on the row's button and on
    // the offer.
    const char* icon;
    const char* strike;
    Color color;
    AudioClipType startClip;
    AudioClipType mainEffectClip;
};

// Being constexpr, the table is ready before the registrations below run, and its elements outlive
// the lambdas that keep references to them. Its order is the left-to-right order of the button
// row, which reads exactly four entries.
constexpr BoosterLook Looks[] = {
    {BoosterType::BOMB, "Boosters/Bomb", "Art/Boosters/bomb.svg", "Art/Boosters/strike_bomb.svg",
     Color::FromHex(0xe8532a), AudioClipType::MAGIC_FIRE_START, AudioClipType::METEOR_EXPl},
    {BoosterType::FROST, "Boosters/Frost", "Art/Boosters/snowflake.svg", "Art/Boosters/strike_frost.svg",
     Color::FromHex(0x7fd6ff), AudioClipType::MAGIC_START1, AudioClipType::FROST_MAGIC_END},
    {BoosterType::MAGIC, "Boosters/Magic", "Art/Boosters/leaf.svg", "Art/Boosters/strike_nature.svg",
     Color::FromHex(0x4caf50), AudioClipType::MAGIC_START2, AudioClipType::NATUR_MAGIC_END},
    {BoosterType::PHYSICS, "Boosters/Physics", "Art/Boosters/sword.svg", "Art/Boosters/strike_physical.svg",
     Color::FromHex(0xb0bec5), AudioClipType::MAGIC_START1, AudioClipType::PHYSICS_SWORDS_END},
};

// Above the road, the enemies and the towers.
constexpr int ViewSortingOrder = 40;
// A thumb's width, in reference pixels: the row fits under the lowest tower places of every level.
constexpr float ButtonSize = 100;
// Centre to centre, so buttons of 100 stand 16 apart.
constexpr float ButtonSpacing = 116;

GameObject* WorldChild(GameObject& parent, const char* name) {
    return GameObject::Create(name, &parent.GetTransform());
}

// Builds the two halves of a booster in the world, the area shown while aiming and the strike, and
// leaves both inactive. BooosterView gets a pointer to each and is the one to show them.
void BuildView(GameObject& root, const BoosterLook& look) {
    auto* view = root.AddComponent<TD::Game::BooosterView>();
    view->startClip = look.startClip;
    view->mainEffectClip = look.mainEffectClip;
    view->destroyTime = 1.5f;

    GameObject* area = WorldChild(root, "ApplyArea");
    // A copy, because the table is constant: the ring takes the booster's colour at four fifths
    // opacity, while the burst below uses it unchanged.
    Color ring = look.color;
    ring.a = 0.8f;
    area->AddComponent<Engine::SpriteRenderer>(Engine::Sprite("Art/Boosters/apply_area.svg"), Vector2(4, 4))
        ->SetColor(ring);
    area->GetComponent<Engine::SpriteRenderer>()->SetSortingOrder(ViewSortingOrder);
    // A child of the area rather than of the root, so hiding the area hides the icon with it. One
    // sorting step higher keeps it in front of the ring.
    GameObject* icon = WorldChild(*area, "Icon");
    icon->AddComponent<Engine::SpriteRenderer>(Engine::Sprite(look.icon), Vector2(1, 1))
        ->SetSortingOrder(ViewSortingOrder + 1);
    area->SetActive(false);
    view->applyArea = area;

    GameObject* strike = WorldChild(root, "Strike");
    strike->AddComponent<Engine::SpriteRenderer>(Engine::Sprite(look.strike), Vector2(3.6f, 3.6f))
        ->SetSortingOrder(ViewSortingOrder);
    Engine::ParticleBurst::Settings burst;
    burst.sprite = Engine::Sprite(look.icon);
    burst.count = 14;
    burst.lifetime = 0.9f;
    burst.speed = 2.5f;
    burst.size = 0.45f;
    burst.color = look.color;
    // The particles sort one step above the strike's own picture, which would otherwise share
    // their order.
    strike->AddComponent<Engine::ParticleBurst>(burst)->SetSortingOrder(ViewSortingOrder + 1);
    strike->SetActive(false);
    view->viewGo = strike;
}

const bool viewTemplates = [] {
    // The reference captured by each lambda points into the static table, not at the loop's own
    // variable, so it stays valid after the loop ends.
    for (const BoosterLook& look : Looks)
        Engine::Templates::Register(look.viewTemplate, [&look](GameObject& root) { BuildView(root, look); });
    // The value carries nothing; a variable needs an initialiser, and that is what makes the
    // registrations run at start-up.
    return true;
}();

// The base of the UI helpers: Picture and Label both create their object here and add one
// component to it.
GameObject* UiChild(Transform& parent, const char* name, Vector2 size, Vector2 position = {}) {
    GameObject* child = GameObject::Create(name, &parent);
    child->AddComponent<Engine::RectTransform>(size)->SetAnchoredPosition(position);
    return child;
}

Engine::Image* Picture(Transform& parent, const char* name, const char* art, Vector2 size,
                       Vector2 position = {}) {
    auto* image = UiChild(parent, name, size, position)->AddComponent<Engine::Image>(Engine::Sprite(art));
    // Pictures take no clicks, so a press on an icon reaches the button or the slot underneath.
    image->SetRaycastTarget(false);
    return image;
}

Engine::Text* Label(Transform& parent, const char* name, std::string text, float fontSize, Vector2 size,
                    Vector2 position, Color color) {
    auto* label =
        UiChild(parent, name, size, position)->AddComponent<Engine::Text>(std::move(text), fontSize, color);
    return label;
}

const BoosterLook& LookOf(BoosterType type) {
    for (const BoosterLook& look : Looks)
        if (look.type == type) return look;
    // Reached only for a type missing from the table. The offers below take their types from the
    // table itself, so they always find their own entry.
    return Looks[0];
}

// The hint finger drags upwards from the pressed button: each frame draws the finger a little higher.
void BuildFinger(Engine::Animator& animator) {
    const std::vector<std::string> drag = {"Art/Boosters/finger_0.svg", "Art/Boosters/finger_1.svg",
                                           "Art/Boosters/finger_2.svg", "Art/Boosters/finger_3.svg"};
    // The resting state, which both other states lead back to: Show names it as its follow-up, and
    // the tutorial state is left through the hide trigger.
    animator.AddState({"Idle", {Engine::AnimationClip{{""}, 1, true, {}}}, "", ""});
    animator.AddState({"Show", {Engine::AnimationClip{drag, 0.18f, false, {}}}, "", "Idle"});
    // Uses the same four drawings as Show but repeats them and names no follow-up state, so the
    // finger keeps dragging until another trigger fires.
    animator.AddState(
        {TD::Game::UI::BoosterUI::TUTORIAL_STATE, {Engine::AnimationClip{drag, 0.18f, true, {}}}, "", ""});
    animator.AddTrigger(TD::Game::UI::BoosterUI::FINGER_SHOW_TRIGGER, "Show");
    // These two trigger names are plain literals, so whoever fires them has to spell them the same
    // way; the first trigger shares a constant with BoosterUI.
    animator.AddTrigger("tutorial", TD::Game::UI::BoosterUI::TUTORIAL_STATE);
    animator.AddTrigger("hide", "Idle");
}

// The level's booster row, in the middle of the screen's bottom edge, where no road or tower place of a
// shipped level reaches; the hint finger sits above the buttons.
const Engine::TemplateRegistrar boostersPanel("UI/BoostersUIPanel", [](GameObject& root) {
    // The row is 4 × 116 = 464 wide. Anchor and pivot both lie at the middle of the bottom edge,
    // so the position set below lifts the whole row 6 above the screen's edge.
    auto* rect =
        root.AddComponent<Engine::RectTransform>(Vector2(4 * ButtonSpacing, ButtonSize), Vector2(0.5f, 0));
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, 6});
    auto* panel = root.AddComponent<TD::Game::UI::BoostersUIPanel>();
    Transform& parent = root.GetTransform();

    // Remembers the buttons so that the hint and the finger, which are created once after them,
    // can be linked to all four.
    std::vector<TD::Game::UI::BoosterUI*> created;
    for (int i = 0; i < 4; ++i) {
        const BoosterLook& look = Looks[i];
        // Centres the four around the middle: the offsets are -174, -58, 58 and 174.
        const Vector2 at{(static_cast<float>(i) - 1.5f) * ButtonSpacing, 0};
        // Named apart from the start-level window's offers, which take the bare type name.
        GameObject* button = UiChild(parent, (std::string("Booster") + EnumName(look.type)).c_str(),
                                     {ButtonSize, ButtonSize}, at);
        button->AddComponent<Engine::Image>(Engine::Sprite("Art/Boosters/button.svg"));
        button->AddComponent<Engine::Button>();
        auto* ui = button->AddComponent<TD::Game::UI::BoosterUI>();
        Transform& face = button->GetTransform();
        Picture(face, "Icon", look.icon, {62, 62});
        ui->attackTypeIcon = Picture(face, "AttackType", "", {36, 36}, {34, 34});
        Engine::Image* fill = Picture(face, "Fill", "Art/Boosters/used.svg", {ButtonSize, ButtonSize});
        // The button starts without the used look; BoosterUI holds the image through fillImage.
        fill->GetGameObject().SetActive(false);
        ui->fillImage = fill;
        // The panel finds its buttons through these pairs of type and component, so a button left
        // out here would be unknown to it.
        panel->buttons.emplace_back(look.type, ui);
        created.push_back(ui);
    }
    // One hint line over the row for all four, so two hints never lie over each other.
    TD::Game::UI::TextAnimation* hint = TD::Game::Content::UiLayout::FloatingText(parent, {0, 120}, 60);
    for (auto* ui : created)
        ui->warningMessage = hint;

    GameObject* finger = UiChild(parent, "Finger", {110, 220});
    auto* fingerImage = finger->AddComponent<Engine::Image>();
    fingerImage->SetRaycastTarget(false);
    auto* animator = finger->AddComponent<Engine::Animator>();
    BuildFinger(*animator);
    // Joins the animator to the image, which was created without a sprite of its own: the animator
    // supplies the frame, the image displays it.
    auto* shows = finger->AddComponent<TD::Game::UI::AnimatorImage>();
    shows->animator = animator;
    shows->image = fingerImage;
    for (auto* ui : created)
        ui->fingerAnimator = animator;
});

// An offer of the start-level window, sized for its 200 × 240 slots: the booster's icon, then its price,
// its lock or its check mark below.
void BuildOffer(GameObject& root, BoosterType type) {
    // Heights count from the slot's centre, which has 120 on either side: the backdrop spans -43
    // to 107 and the price panel -110 to -54, so the price stands clear below the icon.
    root.AddComponent<Engine::RectTransform>(Vector2(200, 240));
    root.AddComponent<Engine::Image>(Color(1, 1, 1, 0)); // catches the clicks on the whole slot
    auto* offer = root.AddComponent<TD::Game::UI::PowerUpView>();
    offer->boosterType = type;
    Transform& parent = root.GetTransform();
    const BoosterLook& look = LookOf(type);
    Picture(parent, "Backdrop", "Art/Boosters/button.svg", {150, 150}, {0, 32});
    Picture(parent, "Icon", look.icon, {96, 96}, {0, 32});

    GameObject* price = UiChild(parent, "PricePanel", {180, 56}, {0, -82});
    // The crystal ends at -48 + 22 = -26, exactly where the price label begins at 24 - 50, so the
    // two sit side by side without overlap.
    Picture(price->GetTransform(), "Crystal", "Art/Boosters/crystal.svg", {44, 44}, {-48, 0});
    offer->priceText =
        Label(price->GetTransform(), "Price", "", 36, {100, 56}, {24, 0}, Color::FromHex(0x4a2f1a));
    offer->pricePanel = price;
    // Lock and check mark take the same spot over the price panel. None of the three is hidden
    // here; PowerUpView gets the objects themselves and so can switch each as a whole.
    offer->lockImage = &Picture(parent, "Lock", "Art/Boosters/lock.svg", {72, 72}, {0, -78})->GetGameObject();
    offer->checkMark =
        &Picture(parent, "CheckMark", "Art/Boosters/check.svg", {72, 72}, {0, -78})->GetGameObject();
}

const bool offerTemplates = [] {
    // The name is the prefix plus the member name of the type, so renaming an enum member also
    // renames its template. The type is captured by value.
    for (const BoosterLook& look : Looks)
        Engine::Templates::Register(std::string("UI/PowerUpView/") + EnumName(look.type),
                                    [type = look.type](GameObject& root) { BuildOffer(root, type); });
    return true;
}();

} // namespace
