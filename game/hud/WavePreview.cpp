/*
 * Builds the cards of the coming wave and decides each frame whether they show. LateUpdate works
 * out which wave to show, calls Refresh only when that differs from the last one, then hides the
 * content while an open tower menu overlaps it. Refresh takes its list from KindsOf, which merges
 * the wave's groups by enemy type and finds the boss by comparing health over the whole level.
 */
#include "hud/WavePreview.h"

#include "configs/ConfigHolder.h"
#include "level/LevelController.h"
#include "towers/LevelTowerBuildMenu.h"
#include "towers/Tower.h"
#include "towers/TowerPivot.h"

#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/World.h"

#include <algorithm>
#include <limits>
#include <map>

namespace TD::Game::UI {

namespace {

using Core::Configs::EnemyType;

// An enemy template's picture: its figure standing, the first picture of the template's tree.
const std::string& FigureOf(const std::string& prefab) {
    // Finding a picture means building a whole template, so each answer is kept, an empty one too.
    // Map entries don't move when others are added, so the returned references stay valid.
    static std::map<std::string, std::string> figures;
    auto found = figures.find(prefab);
    if (found != figures.end()) return found->second;
    std::string figure;
    // Built only to be read; the pointer destroys the tree on return.
    const std::unique_ptr<Engine::GameObject> built = Engine::Templates::Build(prefab);
    if (const auto* sprite = built->GetComponentInChildren<Engine::SpriteRenderer>())
        figure = sprite->GetSprite().path;
    return figures.emplace(prefab, figure).first->second;
}

// The comparisons are strict, so boxes that only share an edge don't overlap.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The screen pixels the pictures of an open menu cover.
Engine::Rect ScreenBounds(const Engine::GameObject& menu, const Engine::Camera& camera) {
    // The bounds start inside out, so the first picture sets all four sides. With no picture, low
    // stays above high and an empty box is returned.
    float lowX = std::numeric_limits<float>::max(), lowY = lowX, highX = -lowX, highY = -lowX;
    for (const Engine::SpriteRenderer* sprite : menu.GetComponentsInChildren<Engine::SpriteRenderer>()) {
        const Engine::Vector3 scale = sprite->GetTransform().GetLossyScale();
        const Engine::Vector3 half{sprite->GetSize().x * scale.x / 2, sprite->GetSize().y * scale.y / 2, 0};
        const Engine::Vector3 at = sprite->GetTransform().GetPosition();
        const Engine::Vector2 low = camera.WorldToScreenPoint(at - half),
                              high = camera.WorldToScreenPoint(at + half);
        lowX = std::min(lowX, low.x);
        lowY = std::min(lowY, low.y);
        highX = std::max(highX, high.x);
        highY = std::max(highY, high.y);
    }
    return lowX > highX ? Engine::Rect{} : Engine::Rect{lowX, lowY, highX - lowX, highY - lowY};
}

} // namespace

std::vector<WaveCard::Kind> WavePreview::KindsOf(const Core::Configs::LevelsConfig::LevelInfo& level,
                                                 size_t index) {
    const auto& enemies = Core::Configs::ConfigHolder::Instance->EnemysConfig();
    // The level's strongest kind is its boss when it stands out: every other kind is far weaker.
    EnemyType strongest{};
    // One pass keeps the greatest health and the greatest among the other types: 100, 700 and 120
    // from three types end with `most` 700 and `runnerUp` 120.
    int32_t most = 0, runnerUp = 0;
    for (const auto& wave : level.WavesInfo())
        for (const auto& group : wave.WavesInfo()) {
            const int32_t health = enemies.GetEnemyInfoByType(group.EnemyType()).HealthBase();
            if (health > most) {
                // The old leader was at least as strong as the runner-up, so it replaces it
                // without a comparison.
                if (most > 0 && group.EnemyType() != strongest) runnerUp = most;
                most = health;
                strongest = group.EnemyType();
            } else if (group.EnemyType() != strongest) {
                // Another type that equals the leader's health lands here, so a tie leaves the
                // level without a boss.
                runnerUp = std::max(runnerUp, health);
            }
        }
    // A level with a single type keeps `runnerUp` at 0 and crowns nobody. For 700 against 120 the
    // bar is 600, so the stronger kind is the boss.
    const bool hasBoss = runnerUp > 0 && most >= BossStrength * runnerUp;
    std::vector<WaveCard::Kind> kinds;
    std::vector<EnemyType> types;
    if (index >= level.WavesInfo().size()) return kinds;
    for (const auto& group : level.WavesInfo()[index].WavesInfo()) {
        // `types` and `kinds` grow together, so a position in one is valid in the other. Groups of
        // 5 A, 3 B and 2 A give two cards, A with 7 and B with 3.
        const auto known = std::find(types.begin(), types.end(), group.EnemyType());
        if (known != types.end()) {
            kinds[static_cast<size_t>(known - types.begin())].count += group.Count();
            continue;
        }
        const auto& info = enemies.GetEnemyInfoByType(group.EnemyType());
        types.push_back(group.EnemyType());
        kinds.push_back({FigureOf(info.Prefab()), group.Count(), hasBoss && group.EnemyType() == strongest,
                         info.ImmuneForAttack()});
    }
    return kinds;
}

void WavePreview::LateUpdate() {
    const auto* level = Core::Game::LevelController::Instance.Get();
    // Stays -1 when there is nothing to show: no level, the start button hidden, or no wave left.
    int wave = -1;
    if (level && level->CurrentLevelInfo() && startWave && startWave->ActiveInHierarchy() &&
        static_cast<size_t>(level->CurWaveIndex()) < level->CurrentLevelInfo()->WavesInfo().size())
        wave = level->CurWaveIndex();
    // `shownWave` begins at -2, so the first frame refreshes even when the wave is -1.
    if (wave != shownWave) Refresh(wave);
    // Decided every frame, because a menu can open or close while the wave stays the same.
    if (content) content->SetActive(wave >= 0 && !UnderAnOpenMenu());
}

void WavePreview::Refresh(int wave) {
    shownWave = wave;
    if (!cards) return;
    Engine::Transform& row = cards->GetTransform();
    for (size_t i = 0; i < row.ChildCount(); ++i)
        Engine::Destroy(&row.GetChild(i).GetGameObject());
    const auto* level = Core::Game::LevelController::Instance.Get();
    // The old cards are dealt with above, before this exit, so a wave of -1 gets no new ones.
    if (wave < 0 || !level || !level->CurrentLevelInfo()) return;
    const std::vector<WaveCard::Kind> kinds = KindsOf(*level->CurrentLevelInfo(), static_cast<size_t>(wave));
    // Centres the row on 0: three cards 104 wide stand at -104, 0 and 104.
    const float first = -(static_cast<float>(kinds.size()) - 1) / 2 * cardWidth;
    for (size_t i = 0; i < kinds.size(); ++i) {
        Engine::GameObject* card = Engine::Instantiate(cardTemplate, &row);
        if (auto* rect = card->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition({first + static_cast<float>(i) * cardWidth, 0});
        if (auto* shown = card->GetComponent<WaveCard>()) shown->Init(kinds[i]);
    }
    // The HUD's layout follows the new width.
    if (auto* rect = GetGameObject().GetComponent<Engine::RectTransform>())
        rect->SetSizeDelta({std::max(minWidth, static_cast<float>(kinds.size()) * cardWidth + 2 * padding),
                            rect->GetSizeDelta().y});
}

// A place's purchase menu, or the menu of the tower standing on it.
bool WavePreview::UnderAnOpenMenu() {
    if (!field) return false;
    // The places come with the road on the level's first frame and stay.
    if (places.empty())
        for (TowerPivot* place : field->GetComponentsInChildren<TowerPivot>())
            places.emplace_back(place);
    // Stays null when no menu is open, and the camera is then not asked for. A tower's menu is
    // checked after its place's, so it wins if both are open.
    const Engine::GameObject* open = nullptr;
    for (const auto& ref : places) {
        const TowerPivot* place = ref.Get();
        if (!place) continue;
        const Tower* tower = place->TowerGo();
        const LevelTowerBuildMenu* menu = tower ? tower->buildMenu.Get() : nullptr;
        if (place->IsOpen()) open = place->buildMenu.Get();
        if (menu && menu->IsOpen()) open = menu->towerBuildMenu.Get();
    }
    const Engine::Camera* camera = open ? Engine::Camera::Main() : nullptr;
    const auto* rect = GetGameObject().GetComponent<Engine::RectTransform>();
    // The box tested is this object's own, so the answer doesn't hang on whether `content` is
    // showing.
    return camera && rect && Overlap(rect->GetScreenRect(), ScreenBounds(*open, *camera));
}

} // namespace TD::Game::UI
