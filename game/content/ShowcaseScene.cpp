/*
 * Registers a "Showcase" scene that puts sprites, tweens, particles, a lightning bolt, sound and
 * screen UI side by side as a moving demonstration. BuildWorld makes the field and its figures,
 * BuildInterface the screen canvas over them, and the two share no objects. Nearly all motion
 * comes from tweens that loop on their own once started; only the burst and the bolt need work on
 * every frame, which ShowcaseEffects does. In the world, sorting orders run from -10 for tiles to
 * 4 for the bolt.
 */
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LightningBolt.h"
#include "engine/Log.h"
#include "engine/ParticleBurst.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace {

using namespace Engine;

// Both the size of a tile and the step between tiles, so they meet without gaps.
constexpr float TileSize = 1.2f;

// Replays its burst now and then, and keeps the bolt from the tower on the walking goblin.
class ShowcaseEffects final : public Component {
public:
    // Takes references, so all four must exist when it is added, but keeps them as Ref handles
    // that Update tests before use. The ends of the bolt are held as game objects, and their
    // transforms are looked up anew each frame.
    ShowcaseEffects(ParticleBurst& burst, LightningBolt& bolt, Transform& from, Transform& to)
        : burst_(&burst), bolt_(&bolt), from_(&from.GetGameObject()), to_(&to.GetGameObject()) {}

protected:
    void Update() override {
        since_ += Time::DeltaTime();
        // The first burst comes 1.5 seconds in, not at once. The timer restarts from zero rather
        // than keeping the remainder, so the interval is 1.5 seconds or up to a frame more.
        if (since_ >= 1.5f && burst_.Get()) {
            since_ = 0;
            burst_->Play();
        }
        // The offsets lift the ends off the figures' feet: the tower stands at y -0.9, so the bolt
        // starts at 0.45, just under its top, and it ends about halfway up the goblin. It is set
        // every frame because the goblin keeps moving.
        if (bolt_.Get() && from_.Get() && to_.Get())
            bolt_->SetPoints(from_->GetTransform().GetPosition() + Vector3{0, 1.35f},
                             to_->GetTransform().GetPosition() + Vector3{0, 0.35f});
    }

private:
    Ref<ParticleBurst> burst_;
    Ref<LightningBolt> bolt_;
    Ref<GameObject> from_, to_;
    float since_ = 0;
};

// Without a parent the object lies at the root of the scene.
GameObject* MakeSprite(const char* name, const char* art, Vector3 at, Vector2 size, int order,
                       Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->GetTransform().SetPosition(at);
    g->AddComponent<SpriteRenderer>(Engine::Sprite(art), size)->SetSortingOrder(order);
    return g;
}

// The position is an offset from the anchor, a fraction of the parent's size: the title, anchored
// to the top with y 1, uses -80 to come down into view, while the button, anchored to the bottom
// with y 0, uses +140 to rise.
GameObject* UiObject(const char* name, Transform& parent, Vector2 size, Vector2 anchor, Vector2 position) {
    GameObject* g = GameObject::Create(name, &parent);
    g->SetTag("UI");
    g->AddComponent<RectTransform>(size, anchor)->SetAnchoredPosition(position);
    return g;
}

void BuildWorld() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();

    GameObject* ground = GameObject::Create("Ground");
    // Sixteen columns by ten rows, centred on the origin, cover 19.2 by 12 units. The half added
    // below moves each tile to the middle of its cell.
    for (int x = -8; x < 8; ++x)
        for (int y = -5; y < 5; ++y) {
            // Row -2 has its middle at -1.5 * 1.2 = -1.8 and spans -2.4 to -1.2, so the goblins at
            // y -2.4 have their feet by the road's lower edge.
            const char* art = y == -2 ? "Art/Tiles/road.svg" : "Art/Tiles/ground.svg";
            Vector3 at{(static_cast<float>(x) + 0.5f) * TileSize, (static_cast<float>(y) + 0.5f) * TileSize};
            MakeSprite("Tile", art, at, {TileSize, TileSize}, -10, &ground->GetTransform());
        }

    GameObject* tower = MakeSprite("Tower", "Art/Units/tower.svg", {-4.5f, -0.9f}, {1.0f, 1.6f}, 0);
    tower->GetComponent<SpriteRenderer>()->SetPivot({0.5f, 0.05f});

    GameObject* goblin = MakeSprite("Goblin", "Art/Units/goblin.svg", {-1.5f, -2.4f}, {0.8f, 0.8f}, 1);
    goblin->GetComponent<SpriteRenderer>()->SetPivot({0.5f, 0.1f});
    // Four seconds each way, so the goblin is back at its start after eight.
    Tween::Move(goblin->GetTransform(), {5.5f, -2.4f}, 4)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);

    GameObject* follower = MakeSprite("Goblin Back", "Art/Units/goblin.svg", {6.5f, -2.4f}, {0.8f, 0.8f}, 1);
    follower->GetComponent<SpriteRenderer>()->SetFlipX(true);
    follower->GetComponent<SpriteRenderer>()->SetColor(Color::FromHex(0xffb0a0));
    // The jump ends where the goblin already stands, so it hops on the spot. The object has no
    // parent, which makes its local position the same as its world position.
    Tween::LocalJump(follower->GetTransform(), {6.5f, -2.4f}, 0.4f, 1, 0.8f).SetLoops(-1);

    MakeSprite("Coin", "Art/Icons/coin.svg", {3.0f, 2.2f}, {0.7f, 0.7f}, 2);

    GameObject* sparks = GameObject::Create("Sparks");
    // The same point as the coin, with order 3 against the coin's 2, so the sparks fly out in
    // front of it.
    sparks->GetTransform().SetPosition({3.0f, 2.2f});
    ParticleBurst::Settings settings;
    settings.sprite = Engine::Sprite("Art/Icons/spark.svg");
    settings.count = 16;
    settings.color = Color::FromHex(0xffe08a);
    auto* burst = sparks->AddComponent<ParticleBurst>(settings);
    burst->SetSortingOrder(3);

    GameObject* boltObject = GameObject::Create("Bolt");
    auto* bolt = boltObject->AddComponent<LightningBolt>();
    bolt->SetSortingOrder(4);
    // Comes last of the effects, as it needs the burst, the bolt and both figures.
    boltObject->AddComponent<ShowcaseEffects>(*burst, *bolt, tower->GetTransform(), goblin->GetTransform());

    // A label floating over the tower, on the world canvas.
    GameObject* worldCanvas = GameObject::Create("World Canvas");
    worldCanvas->GetTransform().SetPosition({-4.5f, 1.2f});
    worldCanvas->AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
    worldCanvas->AddComponent<RectTransform>(Vector2{300, 60});
    GameObject* label = UiObject("Tower Label", worldCanvas->GetTransform(), {300, 60}, {0.5f, 0.5f}, {0, 0});
    label->AddComponent<Text>("Tower", 32, Color::White());
}

void BuildInterface() {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    Transform& root = canvas->GetTransform();

    GameObject* title = UiObject("Title", root, {900, 90}, {0.5f, 1}, {0, -80});
    title->AddComponent<Text>("Pathkeep showcase", 64, Color::FromHex(0xfff4dc));

    GameObject* button = UiObject("ShowcaseButton", root, {360, 130}, {0.5f, 0}, {0, 140});
    button->AddComponent<Image>(Engine::Sprite("Art/UI/button.svg"));
    GameObject* caption = UiObject("Caption", button->GetTransform(), {360, 120}, {0.5f, 0.5f}, {0, 4});
    caption->AddComponent<Text>("Tap me", 44, Color::White());
    auto* sound = button->AddComponent<AudioSource>();
    sound->SetClip(AudioClip::Load("Sounds/tap"));
    auto* press = button->AddComponent<Button>();
    Transform* buttonTransform = &button->GetTransform();
    // The listeners capture pointers by value, since the local variables are gone by the time of a
    // tap. What they point to belongs to the button's own object.
    press->AddListener([] { Log::Info("showcase button tapped"); });
    press->AddListener([sound] { sound->Play(); });
    press->AddListener([buttonTransform] {
        Tween::PunchScale(*buttonTransform, {0.15f, 0.15f, 0}, 0.3f, 6);
    });

    GameObject* clock = UiObject("Cooldown", root, {120, 120}, {1, 1}, {-110, -110});
    auto* clockImage = clock->AddComponent<Image>(Engine::Sprite("Art/UI/clock.svg"));
    clockImage->SetFillMethod(Image::FillMethod::Radial360);
    // Starts empty so that the tween sweeps the whole circle, and the linear ease keeps the sweep
    // at an even speed, one turn in three seconds.
    clockImage->SetFillAmount(0);
    Tween::Fill(*clockImage, 1, 3).SetEase(Ease::Linear).SetLoops(-1);

    GameObject* barBack = UiObject("Health Back", root, {420, 36}, {0, 1}, {260, -110});
    barBack->AddComponent<Image>(Color::FromHex(0x2b3440, 0.85f));
    // A child of the back bar, centred in it, so the darker frame shows 10 pixels at the sides and
    // 8 above and below.
    GameObject* bar = UiObject("Health", barBack->GetTransform(), {400, 20}, {0.5f, 0.5f}, {0, 0});
    auto* barImage = bar->AddComponent<Image>(Color::FromHex(0xd94f3d));
    barImage->SetFillMethod(Image::FillMethod::Horizontal);
    // The tween starts from this value, so the bar swings between 0.7 and 0.2, or 280 and 80 of
    // its 400 pixels.
    barImage->SetFillAmount(0.7f);
    Tween::Fill(*barImage, 0.2f, 2.5f).SetLoops(-1, LoopType::Yoyo);
}

// What the engine draws; the app shows it over the map until the map has its own view.
const SceneRegistrar showcaseScene("Showcase", [](Scene&) {
    BuildWorld();
    BuildInterface();
});

} // namespace
