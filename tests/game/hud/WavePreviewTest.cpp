/*
 * Checks the preview of the coming wave, first as data worked out from a level description and
 * then as cards in the running scene. The data part needs only a level and a wave index counted
 * from zero. The scene part starts a wave, kills its enemies, and reads the cards again between
 * waves. The preview changes on a tick, so the test steps before it looks.
 */
#include "game/level/LevelFixture.h"

#include "hud/WavePreview.h"
#include "towers/Tower.h"
#include "towers/TowerPivot.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"

#include <string>
#include <vector>

namespace {

using Core::Configs::AttackType;
using nlohmann::json;
using TD::Game::UI::WaveCard;
using TD::Game::UI::WavePreview;

// Two waves: goblins in two groups with an armoured orc, then the troll, the level's strongest kind.
class WavePreviewTest : public LevelFixture {
protected:
    void SetUp() override {
        // The first wave names VAR1 in two entries, 3 and 2, with another kind between them, so
        // the merged count must be 5 and the order that of first appearance.
        Load(MakeLevel(json::array(
            {{{"isQueue", true},
              {"wavesInfo", {Entry("VAR1", 3), Entry("VAR7_ARMORED", 1), Entry("VAR1", 2, 0, 7)}}},
             {{"isQueue", false}, {"wavesInfo", {Entry("VAR9_BOSS", 1)}}}})));
    }
    static WavePreview& Preview() { return *Engine::Find("WavePreview")->GetComponent<WavePreview>(); }
    static std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        const Engine::Transform& row = Preview().cards->GetTransform();
        // Reads each card as its count, with a mark if the crown is on, such as "x1 boss".
        // Children of the row that are not cards are passed over.
        for (size_t i = 0; i < row.ChildCount(); ++i)
            if (auto* card = row.GetChild(i).GetGameObject().GetComponent<WaveCard>())
                shown.push_back(card->countText->GetText() + (card->crown->ActiveSelf() ? " boss" : ""));
        return shown;
    }
};

TEST_F(WavePreviewTest, EachKindOfTheNextWaveWithItsCountTheBossAndItsImmunities) {
    const auto& level = *Level().CurrentLevelInfo();
    const std::vector<WaveCard::Kind> first = WavePreview::KindsOf(level, 0);
    ASSERT_EQ(first.size(), 2u) << "goblins once, however many groups";
    EXPECT_EQ(first[0].count, 5);
    EXPECT_EQ(first[1].count, 1);
    EXPECT_FALSE(first[0].boss || first[1].boss);
    EXPECT_TRUE(first[0].immune.empty());
    EXPECT_EQ(first[1].immune, std::vector<AttackType>{AttackType::PHYSICAL});
    EXPECT_NE(first[0].figure.find("Art/Enemies/"), std::string::npos) << "the kind's own figure";
    const std::vector<WaveCard::Kind> second = WavePreview::KindsOf(level, 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(second[0].boss);
    // The strongest kind is a boss only if it stands out: not when it is the only kind, and not
    // when it is merely somewhat stronger, as in the next case.
    const auto oneKind = MakeLevel(json::array({{{"isQueue", true}, {"wavesInfo", {Entry("VAR1", 2)}}}}));
    EXPECT_FALSE(WavePreview::KindsOf(oneKind, 0).front().boss) << "a level of one kind has no boss";
    const auto noStandout = MakeLevel(
        json::array({{{"isQueue", true}, {"wavesInfo", {Entry("VAR1", 2), Entry("VAR7_ARMORED", 1)}}}}));
    for (const WaveCard::Kind& kind : WavePreview::KindsOf(noStandout, 0))
        EXPECT_FALSE(kind.boss) << "an armoured orc is stronger than goblins, but no boss";
}

// It shows while the start-wave button does, follows the waves, and steps aside from an open menu under it.
TEST_F(WavePreviewTest, ItShowsBetweenWavesAndStepsAsideFromAnOpenMenu) {
    Step();
    EXPECT_TRUE(Preview().content->ActiveSelf());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"x5", "x1"}));
    Engine::Find("PlayPauseButton")->GetComponent<Engine::Button>()->Press();
    Step();
    EXPECT_FALSE(Preview().content->ActiveSelf()) << "during the wave";
    // Enemies appear over time, so the killing is repeated every tick until the wave completes,
    // for 3600 ticks at most.
    for (int i = 0; i < 3600 && completeWaves.empty(); ++i) {
        // A radius of 1000 round the origin takes in the whole field, and the damage is large
        // enough to kill at one blow.
        for (TD::Game::Enemy* enemy : Enemies().GetNearestEnemies({}, 1000))
            enemy->TryKill(100000, AttackType::NATURE);
        Step();
    }
    Step();
    ASSERT_FALSE(completeWaves.empty());
    EXPECT_TRUE(Preview().content->ActiveSelf());
    EXPECT_EQ(Shown(), std::vector<std::string>{"x1 boss"});

    TD::Game::TowerPivot* place =
        Engine::Find("Environment")->GetComponentsInChildren<TD::Game::TowerPivot>().front();
    place->Click();
    const Engine::Vector2 menu =
        Engine::Camera::Main()->WorldToScreenPoint(place->buildMenu->GetTransform().GetPosition());
    auto* rect = Preview().GetGameObject().GetComponent<Engine::RectTransform>();
    // The camera gives pixels while the anchored position is in canvas units, hence the division:
    // at a scale of 1.5, pixel 960 becomes 640.
    rect->SetAnchoredPosition(menu / Engine::Canvas::ScaleFactor());
    Step();
    EXPECT_FALSE(Preview().content->ActiveSelf()) << "over the open menu";
    // A click on nothing closes the menu. The preview has not been moved back, so it is the
    // closing alone that lets it show again.
    Core::Events::EventManager::Fire(Core::Events::EmptyClick());
    Step();
    EXPECT_TRUE(Preview().content->ActiveSelf());
}

} // namespace
