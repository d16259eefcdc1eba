/*
 * Parses small inline JSON texts into configuration objects and checks how they answer: the exact
 * error text when a key is missing, the limits on tier indexes, the values taken by fields left
 * out, and the conversion between enum values and names. Two fixtures, towers and upgrades, are
 * built once before the tests start and are shared read-only; the other configs are parsed inside
 * the test that needs them. Error wording is compared through ErrorOf, while the remaining
 * failures are checked by exception type.
 */
#include "configs/ConfigHolder.h"
#include "configs/TutorialStep.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Core::Configs;

namespace {

// Malformed text makes json::parse throw. For the two fixtures below that happens during static
// initialisation, so a typo there ends the program before a test can report it.
template <class C> C Parse(const char* text) { return ConfigJson::Parse<C>(nlohmann::json::parse(text)); }

// The gaps are deliberate, as the tests rely on them: ARCHER has a prefab but no towersDict entry,
// MAGIC has no prefab, BOMBS has no icon, KNIGHTS appears nowhere, and MAGIC's tier list exists
// but is empty. Adding an entry here can turn an expected miss into a hit.
const auto towers = Parse<TowersConfig>(R"({
    "prefabsDict": [{"key": "ARCHER", "value": "Towers/Archer"}],
    "iconDict": [{"key": "ARCHER", "value": "Art/Icons/Archer"}],
    "towersDict": [{"key": "MAGIC", "value": {"damage": 5, "speed": 1, "radius": 2, "openingLevelId": "000",
                                              "price": 75, "attackType": "FROST"}},
                   {"key": "BOMBS", "value": {"damage": 5, "speed": 1, "radius": 2, "openingLevelId": "000",
                                              "price": 1, "attackType": "BOMB"}}],
    "towerSpritesUpgrades": [{"key": "ARCHER", "value": {"tiers": ["a0", "a1", "a2"]}},
                             {"key": "MAGIC", "value": {"tiers": []}}],
    "attackTypeIconsDict": []})");

// ARCHER has a single tier, so index 0 is valid and index 1 is already past the end.
const auto upgrades = Parse<LevelTowerUpgradeConfig>(R"({"upgradeDict": [{"key": "ARCHER", "value":
    {"levelTowerUpgradeInfos": [{"price": 50, "addDamage": 25, "addSpeed": 10, "enemysForLevelUp": 3,
                                 "enemysCount": 0, "stanDuration": 0, "slowDuration": 0}]}}]})");

// Returns the message of whatever std::exception the call throws. A call that succeeds yields "no
// error", so a lookup that unexpectedly finds something fails the comparison with readable text.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(ConfigLookups, MissesNameTheKey) {
    const auto enemies = Parse<EnemysConfig>(R"({"enemysDict": [{"key": "VAR3_SNOWY", "value":
        {"prefab": "Enemies/Yeti", "immuneForAttack": []}}]})");
    const auto boosters = Parse<BoostersConfig>(R"({"boostersDict": []})");
    const auto scenes = Parse<ScenesConfig>(R"({"scenesDict": [{"key": "MAP", "value": "Map"}]})");
    const auto sounds = Parse<SoundsConfig>(R"({"hitClips": [], "soundsDict": []})");
    const auto windows = Parse<WindowsConfig>(R"({"windows": [{"WindowType": "SETTINGS", "Origin": "W"}]})");
    const auto levels = Parse<LevelsConfig>(R"({"roadPrefabsDict": [], "levelsList": []})");

    // The lambdas hold the local configs by reference and run before this test returns. EnemyType
    // 31 has no name, so its message carries the number instead. The id "1a" must be refused
    // whole, not read as 1, and an empty id leaves two spaces in its message.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { towers.GetTowerInfoByType(TowerType::KNIGHTS); }, "cant find tower info by type KNIGHTS"},
        {[&] { towers.GetTowerObjectByType(TowerType::MAGIC); }, "cant find view info by type MAGIC"},
        {[&] { towers.GetIconByType(TowerType::BOMBS); }, "cant find icon info by type BOMBS"},
        {[&] { towers.GetAttackTypeSprite(TowerType::ARCHER); }, "cant find attack sprite by type ARCHER"},
        {[&] { towers.GetTowerIconByTypeAndTierLevel(TowerType::KNIGHTS, 0); },
         "cant find tower towerSpritesUpgrades info by type KNIGHTS"},
        {[&] { enemies.GetEnemyInfoByType(EnemyType::VAR4_SNOWY); }, "cant find enemy by type VAR4_SNOWY"},
        {[&] { enemies.GetEnemyInfoByType(static_cast<EnemyType>(31)); }, "cant find enemy by type 31"},
        {[&] { boosters.GetBoosterInfoByType(BoosterType::PHYSICS); },
         "cant find booster info by type PHYSICS"},
        {[&] { upgrades.GetUpgradeInfoByLevelIndex(0, TowerType::MAGIC); },
         "cant find upgrade tower info by type MAGIC"},
        {[&] { scenes.GetSceneIdByType(SceneType::ENTRY_POINT); },
         "cant find scene by scene type ENTRY_POINT"},
        {[&] { sounds.GetClipByType(AudioClipType::METEOR_EXPl); },
         "cant find audio clip by type METEOR_EXPl"},
        {[&] { windows.GetWindowByType(WindowType::PAUSE_WINDOW); }, "cant find window by type PAUSE_WINDOW"},
        {[&] { levels.GetLevelInfoById("042"); }, "cant find levelinfo by id 042"},
        {[&] { levels.GetRoadByType(RoadType::VAR40); }, "cant find road by id VAR40"},
        {[&] { LevelsConfig::GetLevelIndexByLevelId("abc"); }, "cant parse level id string abc to int"},
        {[&] { LevelsConfig::GetLevelIndexByLevelId("1a"); }, "cant parse level id string 1a to int"},
        {[&] { LevelsConfig::GetLevelIndexByLevelId(""); }, "cant parse level id string  to int"},
    };
    for (const auto& [call, message] : cases)
        EXPECT_EQ(ErrorOf(call), message);
    // Authored keys are read by member name, so the odd value 41 is VAR3_SNOWY.
    EXPECT_EQ(enemies.GetEnemyInfoByType(static_cast<EnemyType>(41)).Prefab(), "Enemies/Yeti");
}

// A tier past the last image shows the last one, but a negative tier is an error and not a request
// for the first.
TEST(ConfigLookups, TierImagesClampHighAndRefuseNegative) {
    EXPECT_EQ(towers.GetTowerIconByTypeAndTierLevel(TowerType::ARCHER, 0), "a0");
    EXPECT_EQ(towers.GetTowerIconByTypeAndTierLevel(TowerType::ARCHER, 2), "a2");
    // Three images give a highest index of 2, so 5 is lowered to 2.
    EXPECT_EQ(towers.GetTowerIconByTypeAndTierLevel(TowerType::ARCHER, 5), "a2");
    EXPECT_THROW(towers.GetTowerIconByTypeAndTierLevel(TowerType::ARCHER, -1), std::out_of_range);
    // MAGIC has an entry with no images, so there is no last image to fall back on.
    EXPECT_THROW(towers.GetTowerIconByTypeAndTierLevel(TowerType::MAGIC, 0), std::out_of_range);
}

// Unlike the tier images, an upgrade index past the list throws instead of repeating the last
// tier.
TEST(ConfigLookups, UpgradeTiersAreNotClamped) {
    const auto& tier = upgrades.GetUpgradeInfoByLevelIndex(0, TowerType::ARCHER);
    // Authored bonuses are percentages and are read back as fractions: 25 becomes 0.25, and 10
    // becomes 0.1.
    EXPECT_FLOAT_EQ(tier.DamageFactor(), 0.25f);
    EXPECT_FLOAT_EQ(tier.SpeedFactor(), 0.1f);
    EXPECT_EQ(tier.EnemysForLevelUp(), 3);
    EXPECT_THROW(upgrades.GetUpgradeInfoByLevelIndex(1, TowerType::ARCHER), std::out_of_range);
    EXPECT_THROW(upgrades.GetUpgradeInfoByLevelIndex(-1, TowerType::ARCHER), std::out_of_range);
}

TEST(ConfigRecords, SellPriceTruncatesAndUnauthoredFieldsTakeTheirDefaults) {
    // Half of 75 is 37.5, and the fraction is dropped.
    EXPECT_EQ(towers.GetTowerInfoByType(TowerType::MAGIC).SellPrice(), 37);
    // Half of 1 truncates to 0; there is no minimum price of one.
    EXPECT_EQ(towers.GetTowerInfoByType(TowerType::BOMBS).SellPrice(), 0);
    // The fixture gives no target count, so this is the default.
    EXPECT_EQ(towers.GetTowerInfoByType(TowerType::MAGIC).TargetCounts(), 1);

    const auto booster =
        Parse<BoostersConfig::BoostersInfo>(R"({"damage": 1, "cooldown": 1, "boosterOrigin": "B",
        "radius": 1, "attackType": "FROST", "duration": 2, "attackTypeSprite": "S"})");
    EXPECT_EQ(booster.HardCurrency(), 50);
    EXPECT_EQ(booster.UnlockOnLevel(), "000");

    // Health, speed and damage are left out and take their defaults, while the immunity list is
    // read by member name.
    const auto enemy = Parse<EnemysConfig::EnemyInfo>(R"({"prefab": "E", "immuneForAttack": ["NATURE"]})");
    EXPECT_EQ(enemy.HealthBase(), 100);
    EXPECT_FLOAT_EQ(enemy.SpeedBase(), 1.0f);
    EXPECT_EQ(enemy.Damage(), 1);
    EXPECT_EQ(enemy.ImmuneForAttack(), std::vector<AttackType>{AttackType::NATURE});

    const auto level = Parse<LevelsConfig::LevelInfo>(R"({"id": "000", "reward": {"HardCurrency": 5,
        "SoftCurrency": 0}, "wavesInfo": [], "roadType": "VAR2"})");
    EXPECT_EQ(level.StartBalance(), 90);
    // An empty object is accepted, since the total has a default.
    EXPECT_EQ(Parse<LevelLivesConfig>("{}").TotalLives(), 100);
    EXPECT_EQ(
        Parse<LevelsConfig>(R"({"roadPrefabsDict": [], "levelsList": []})").StartLevelWindowActiveOnLevel(),
        "003");
}

TEST(ConfigLookups, LevelIdsKeepAuthoredOrderAndNumberFromTheId) {
    const auto levels = Parse<LevelsConfig>(R"({"roadPrefabsDict": [], "levelsList": [
        {"id": "002", "reward": {"HardCurrency": 0, "SoftCurrency": 0}, "wavesInfo": [], "roadType": "VAR1"},
        {"id": "000", "reward": {"HardCurrency": 0, "SoftCurrency": 0}, "wavesInfo": [], "roadType": "VAR1"},
        {"id": "001", "reward": {"HardCurrency": 7, "SoftCurrency": 0}, "wavesInfo": [], "roadType": "VAR1"}]})");
    // The ids come back as authored, not sorted.
    EXPECT_EQ(levels.GetLevelsIds(), (std::vector<std::string>{"002", "000", "001"}));
    EXPECT_EQ(levels.GetLevelInfoById("001").Reward().HardCurrency, 7);

    // The level number is the id read as a decimal plus one, so "009" gives 10 despite its leading
    // zeros. The way back subtracts one and pads to three digits: 42 gives "041".
    const std::vector<std::pair<std::string, int>> numbers = {
        {"000", 1}, {"009", 10}, {"007", 8}, {"041", 42}};
    for (const auto& [id, number] : numbers) {
        EXPECT_EQ(LevelsConfig::GetLevelIndexByLevelId(id), number) << id;
        EXPECT_EQ(LevelsConfig::GetLevelIdByLevelIndex(number), id) << number;
    }
}

TEST(ConfigLookups, HitClipsRotateAndStarsUseFixedThresholds) {
    auto sounds = Parse<SoundsConfig>(R"({"hitClips": ["h0", "h1", "h2"], "soundsDict": []})");
    std::vector<std::string> played;
    // Five calls over three clips show the order wrapping round to the start after h2.
    for (int i = 0; i < 5; ++i)
        played.push_back(sounds.GetRandomHitClip());
    EXPECT_EQ(played, (std::vector<std::string>{"h0", "h1", "h2", "h0", "h1"}));
    auto silent = Parse<SoundsConfig>(R"({"hitClips": [], "soundsDict": []})");
    EXPECT_THROW(silent.GetRandomHitClip(), std::out_of_range);

    // The values sit on both sides of each threshold: 100 and above gives 2, 50 to 99 gives 1, and
    // below 50 gives 0.
    const std::vector<std::pair<int32_t, int32_t>> stars = {{100, 2}, {150, 2}, {99, 1},
                                                            {50, 1},  {49, 0},  {0, 0}};
    for (const auto& [lives, index] : stars)
        EXPECT_EQ(LevelLivesConfig::GetStarsByLives(lives), index) << lives;
    // A level with only 20 lives to lose never reaches the fixed thresholds.
    EXPECT_EQ(
        LevelLivesConfig::GetStarsByLives(Parse<LevelLivesConfig>(R"({"totalLives": 20})").TotalLives()), 0);
}

TEST(EnumNames, NamesParseAndUnlistedValues) {
    EXPECT_STREQ(EnumName(static_cast<EnemyType>(41)), "VAR3_SNOWY");
    EXPECT_STREQ(EnumName(WindowType::none), "none");
    EXPECT_STREQ(EnumName(AudioClipType::METEOR_EXPl), "METEOR_EXPl");
    // EnumName throws for a value without a name, whereas ParseEnum answers an unknown name with
    // nullopt.
    EXPECT_THROW(EnumName(static_cast<EnemyType>(31)), std::invalid_argument);
    EXPECT_THROW(EnumName(static_cast<AttackType>(3)), std::invalid_argument);
    EXPECT_EQ(ParseEnum<EnemyType>("VAR10_DEATH"), EnemyType::VAR10_DEATH);
    // The digits in a member name are not its value: VAR40 is 39.
    EXPECT_EQ(ParseEnum<RoadType>("VAR40"), static_cast<RoadType>(39));
    // Matching is case-sensitive; the member ends in a lower-case l.
    EXPECT_EQ(ParseEnum<AudioClipType>("METEOR_EXPL"), std::nullopt);
    EXPECT_EQ(ParseEnum<TutorialStep>(""), std::nullopt);
}
