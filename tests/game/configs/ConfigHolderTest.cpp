/*
 * Checks the config holder against the configs the game ships and against copies broken on
 * purpose. Loading reads the root file and the configs it names, and a malformed file is refused
 * there with a message giving file and field. A config absent from the root passes loading and is
 * reported by validation, while windows or levels listed twice come to light at the first lookup.
 * Tests that break something work in a temp copy and, where one test breaks several files in turn,
 * put the real file back after each case. The last test covers the single shared instance.
 */
#include "configs/ConfigHolder.h"

#include "engine/Assets.h"
#include "engine/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

using namespace Core::Configs;

namespace {

// The macro has to expand to a string literal, since the compiler joins it to the text after it.
const std::filesystem::path realAssets = PATHKEEP_SOURCE_DIR "/assets";

// Parses the file again on each call, so a caller can erase or change fields without touching
// another case.
nlohmann::json RealRoot() {
    return nlohmann::json::parse(TempFolder::Read(realAssets / "Configs/MainConfig.json"));
}

// Covers loading alone: validation and lookups are not called, so what they would throw doesn't
// show here. The text "no error" stands for success, which lets a test compare either outcome as a
// string. An exception not derived from runtime_error passes through and fails the test.
std::string LoadError(const std::string& path) {
    try {
        ConfigHolder::Load(path);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

// The real configs copied into a temp asset root, so single files can be broken.
class BrokenConfigs : public testing::Test {
protected:
    // Without the recursive option the copy takes the files directly in the folder and leaves out
    // the contents of any subfolder. The asset root is switched once the copy is complete.
    BrokenConfigs() {
        std::filesystem::copy(realAssets / "Configs", folder.Path() / "Configs");
        Engine::Assets::SetRoot(folder.Path());
    }

    TempFolder folder;
};

} // namespace

TEST(StarterConfigs, LoadValidateAndHoldTheStarterContent) {
    // This test doesn't use the temp copy, so it points the root at the real assets itself.
    Engine::Assets::SetRoot(realAssets);
    auto holder = ConfigHolder::Load("Configs/MainConfig");
    ASSERT_NE(holder, nullptr);
    // An exception here ends the test as a failure, so the checks below start from a root with its
    // configs present.
    holder->Validate();

    // The campaign: forty levels in four worlds of ten, each on a road of its own.
    const auto& levels = holder->LevelsConfig();
    ASSERT_EQ(levels.GetLevelsIds().size(), 40u);
    // Gathered over the whole campaign and checked after the loop, as a single level need not have
    // both kinds of wave or a third spawn point.
    bool queued = false, parallel = false;
    int thirdSpawn = 0;
    std::set<Core::Configs::RoadType> roads;
    for (const auto& id : levels.GetLevelsIds()) {
        const auto& level = levels.GetLevelInfoById(id);
        // The number of roads seen so far doubles as the level counter: for id 000 the set is
        // empty and the index must be 1, for 001 it holds one road and the index must be 2. This
        // works only while each level brings a new road; a repeated one makes the count lag, and
        // the following levels fail here too.
        EXPECT_EQ(LevelsConfig::GetLevelIndexByLevelId(id), static_cast<int>(roads.size()) + 1)
            << "ids run 000, 001, ...";
        EXPECT_GE(level.WavesInfo().size(), 3u) << id;
        EXPECT_LE(level.WavesInfo().size(), 10u) << id;
        EXPECT_NO_THROW(levels.GetRoadByType(level.RoadType())) << id;
        roads.insert(level.RoadType());
        // The conditional picks one of the two flags and the assignment sets it, so each wave
        // marks its own kind.
        for (const auto& wave : level.WavesInfo()) {
            (wave.IsQueue() ? queued : parallel) = true;
            for (const auto& group : wave.WavesInfo()) {
                EXPECT_NO_THROW(holder->EnemysConfig().GetEnemyInfoByType(group.EnemyType())) << id;
                // Road indexes start at zero, so 2 is the third spawn point. The comparison adds 1
                // or 0.
                thirdSpawn += group.RoadIndex() == 2;
            }
        }
    }
    EXPECT_EQ(roads.size(), 40u) << "a road of its own for every level";
    EXPECT_TRUE(queued && parallel);
    EXPECT_GT(thirdSpawn, 0) << "the later roads have three spawn points";

    // The loop runs over the members of the enum, so a tower type added without its price, object,
    // icon, attack sprite or upgrade entry fails here.
    for (const auto& [type, name] : EnumMembers<TowerType>::members) {
        const auto& info = holder->TowersConfig().GetTowerInfoByType(type);
        EXPECT_GT(info.Price(), 0) << name;
        EXPECT_NO_THROW(holder->TowersConfig().GetTowerObjectByType(type)) << name;
        EXPECT_NO_THROW(holder->TowersConfig().GetIconByType(type)) << name;
        EXPECT_NO_THROW(holder->TowersConfig().GetAttackTypeSprite(type)) << name;
        // Upgrade index 2 has to exist for each tower type.
        EXPECT_NO_THROW(holder->LevelTowerUpgradeConfig().GetUpgradeInfoByLevelIndex(2, type)) << name;
    }

    std::set<AttackType> immunities;
    int enemyKinds = 0;
    for (const auto& [type, name] : EnumMembers<EnemyType>::members) {
        // An enum member without a config entry throws and is passed over, so the count below is
        // what reveals a missing kind.
        try {
            const auto& immune = holder->EnemysConfig().GetEnemyInfoByType(type).ImmuneForAttack();
            immunities.insert(immune.begin(), immune.end());
            // Counted after the lookup has succeeded, so a kind that throws adds nothing.
            ++enemyKinds;
        } catch (const std::runtime_error&) {
        }
    }
    EXPECT_EQ(enemyKinds, 53) << "every kind of the data model is configured";
    // The set is the union over the enemies and is compared as a whole: an immunity nobody has any
    // more fails just as an additional one does.
    EXPECT_EQ(immunities, (std::set<AttackType>{AttackType::BOMB, AttackType::NATURE, AttackType::PHYSICAL,
                                                AttackType::FROST}));

    std::vector<int32_t> boosterPrices;
    for (const auto& [type, name] : EnumMembers<BoosterType>::members)
        boosterPrices.push_back(holder->BoostersConfig().GetBoosterInfoByType(type).HardCurrency());
    // Sorting puts the two cheapest first. With each booster at 50 crystals the starting balance
    // has to be at least 100.
    std::sort(boosterPrices.begin(), boosterPrices.end());
    EXPECT_GE(holder->CurrencyConfig().GetStartBalanceValue().HardCurrency,
              boosterPrices[0] + boosterPrices[1]);
    // Above the three-star threshold of 100, so three stars allow a small leak.
    EXPECT_GT(holder->LevelLivesConfig().TotalLives(), 100);

    for (const auto& [type, name] : EnumMembers<AudioClipType>::members) {
        // The clip path follows from the enum name, so OPEN_BUILD_MENU must map to
        // Sounds/open_build_menu. Going through unsigned char matters because tolower is undefined
        // for negative values other than EOF.
        std::string lower(name);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(holder->SoundsConfig().GetClipByType(type), "Sounds/" + lower);
    }
    EXPECT_EQ(holder->ScenesConfig().GetSceneIdByType(SceneType::MAP), "Map");
    // The entry point and the map are two types that lead to the same scene.
    EXPECT_EQ(holder->ScenesConfig().GetSceneIdByType(SceneType::ENTRY_POINT), "Map");
    EXPECT_EQ(holder->WindowsConfig().GetWindowByType(WindowType::PAUSE_WINDOW), "Windows/GamePauseWindow");
    EXPECT_EQ(holder->WindowsConfig().GetWindowByType(WindowType::SETTINGS), "Windows/SettingsWindow");
}

TEST_F(BrokenConfigs, RootWithoutAConfigFailsValidationWithItsMessage) {
    // Each call starts from the full root, so a case lacks only the fields it names.
    auto without = [](std::initializer_list<const char*> fields) {
        nlohmann::json root = RealRoot();
        for (const char* field : fields)
            root.erase(field);
        return root;
    };
    // A field present with the value null has to be reported just like an absent one.
    nlohmann::json nullScenes = RealRoot();
    nullScenes["scenesConfig"] = nullptr;
    // The case with two fields missing fixes the order of the checks: the windows config is
    // reported before the boosters config.
    const std::vector<std::pair<nlohmann::json, std::string>> cases = {
        {without({"windowsConfig"}), "windows config is null"},
        {without({"soundsConfig"}), "sounds Config is null"},
        {without({"levelsConfig"}), "levelsConfig is null"},
        {without({"currencyConfig"}), "currencyConfig is null"},
        {without({"towersConfig"}), "towersConfig is null"},
        {without({"scenesConfig"}), "scenesConfig is null"},
        {without({"enemysConfig"}), "enemysConfig is null"},
        {without({"levelLivesConfig"}), "levelLivesConfig is null"},
        {without({"levelTowerUpgradeConfig"}), "levelTowerUpgradeConfig is null"},
        {without({"boostersConfig"}), "boostersConfig is null"},
        {without({"boostersConfig", "windowsConfig"}), "windows config is null"},
        {nullScenes, "scenesConfig is null"},
    };
    for (const auto& [root, message] : cases) {
        folder.Write("Configs/Partial.json", root.dump());
        // Loading must succeed with a config absent, since it is validation that reports the gap.
        // A load that threw here would end the test at the first case.
        auto holder = ConfigHolder::Load("Configs/Partial");
        ASSERT_NE(holder, nullptr);
        try {
            holder->Validate();
            ADD_FAILURE() << "validated without the config of: " << message;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), message.c_str());
        }
    }
}

// An absent root file gives a null pointer and not an exception, so a caller has to check the
// result before using it.
TEST_F(BrokenConfigs, NoRootAssetLoadsNothing) { EXPECT_EQ(ConfigHolder::Load("Configs/Absent"), nullptr); }

TEST_F(BrokenConfigs, UnreadableFilesNameTheFileAndTheField) {
    // The text breaks off inside an array, so it isn't valid JSON. The rest of the message isn't
    // fixed here, and only the file name is looked for.
    folder.Write("Configs/EnemysConfig.json", "{\"enemysDict\": [");
    EXPECT_NE(LoadError("Configs/MainConfig").find("EnemysConfig"), std::string::npos);

    // Each case holds a file, its whole replacement text and the exact message. They cover a
    // missing field, a fraction and an unknown enum name deep inside a list, a misspelt extra
    // field, a root that isn't an object, and a wrong type in the main config. With a wrong root
    // the message has no field part.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"TowersConfig",
         R"({"prefabsDict": [], "iconDict": [], "towersDict": [], "towerSpritesUpgrades": []})",
         "config Configs/TowersConfig, field attackTypeIconsDict: is missing"},
        {"EnemysConfig",
         R"({"enemysDict": [{"key": "VAR1", "value": {"prefab": "Enemies/Goblin", "health": 1.5,
          "immuneForAttack": []}}]})",
         "config Configs/EnemysConfig, field enemysDict[0].value.health: expected a 32-bit integer, found "
         "1.5"},
        {"EnemysConfig", R"({"enemysDict": [{"key": "VAR1", "value": {"prefab": "Enemies/Goblin",
          "immuneForAttack": ["PHYSICS"]}}]})",
         "config Configs/EnemysConfig, field enemysDict[0].value.immuneForAttack[0]: expected a member name "
         "of "
         "AttackType, found \"PHYSICS\""},
        {"ScenesConfig", R"({"scenesDict": [{"key": "MAP", "value": "Map", "valu": "Game"}]})",
         "config Configs/ScenesConfig, field scenesDict[0].valu: is not a field of this record"},
        {"LevelLivesConfig", R"([100])", "config Configs/LevelLivesConfig: expected an object, found [100]"},
        {"MainConfig", R"({"windowsConfig": 7})",
         "config Configs/MainConfig, field windowsConfig: expected a string, "
         "found 7"},
    };
    // The real file goes back after each case, so the next message can come only from its own
    // break. Overwriting has to be asked for, because copy_file reports an error when the target
    // exists.
    for (const auto& [file, text, message] : cases) {
        folder.Write("Configs/" + file + ".json", text);
        EXPECT_EQ(LoadError("Configs/MainConfig"), message);
        std::filesystem::copy_file(realAssets / "Configs" / (file + ".json"),
                                   folder.Path() / "Configs" / (file + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(BrokenConfigs, ValuesOutOfTheirRangeNameTheFileAndTheField) {
    // The pointer says where the value goes, and the message gives the same place in another
    // notation: /levelsList/1/reward/SoftCurrency becomes levelsList[1].reward.SoftCurrency. Most
    // values lie just outside their range by sign or by zero. 18446744073709551615 is the largest
    // unsigned 64-bit number, so it must be refused and not cut down to 32 bits, and 1e39 is
    // beyond what a float can hold.
    const struct {
        const char* file;
        const char* pointer;
        nlohmann::json value;
        const char* message;
    } cases[] = {
        {"CurrencyConfig", "/startBalance/HardCurrency", -1,
         "config Configs/CurrencyConfig, field startBalance.HardCurrency: must be at least 0, found -1"},
        {"LevelLivesConfig", "/totalLives", 0,
         "config Configs/LevelLivesConfig, field totalLives: must be at least 1, found 0"},
        {"LevelLivesConfig", "/totalLives", nlohmann::json(18446744073709551615u),
         "config Configs/LevelLivesConfig, field totalLives: expected a 32-bit integer, found "
         "18446744073709551615"},
        {"LevelsConfig", "/levelsList/1/reward/SoftCurrency", -5,
         "config Configs/LevelsConfig, field levelsList[1].reward.SoftCurrency: must be at least 0, found "
         "-5"},
        {"LevelsConfig", "/levelsList/0/startBalance", -90,
         "config Configs/LevelsConfig, field levelsList[0].startBalance: must be at least 0, found -90"},
        {"LevelsConfig", "/levelsList/0/wavesInfo/1/wavesInfo/0/count", -3,
         "config Configs/LevelsConfig, field levelsList[0].wavesInfo[1].wavesInfo[0].count: must be at least "
         "0, "
         "found -3"},
        {"LevelsConfig", "/levelsList/0/wavesInfo/0/wavesInfo/0/roadIndex", -1,
         "config Configs/LevelsConfig, field levelsList[0].wavesInfo[0].wavesInfo[0].roadIndex: must be at "
         "least "
         "0, found -1"},
        {"EnemysConfig", "/enemysDict/2/value/health", 0,
         "config Configs/EnemysConfig, field enemysDict[2].value.health: must be at least 1, found 0"},
        {"TowersConfig", "/towersDict/0/value/price", -10,
         "config Configs/TowersConfig, field towersDict[0].value.price: must be at least 0, found -10"},
        {"TowersConfig", "/towersDict/1/value/radius", 1e39,
         "config Configs/TowersConfig, field towersDict[1].value.radius: expected a number, found 1e+39"},
        {"BoostersConfig", "/boostersDict/3/value/hardCurrency", -50,
         "config Configs/BoostersConfig, field boostersDict[3].value.hardCurrency: must be at least 0, found "
         "-50"},
        {"LevelTowerUpgradeConfig", "/upgradeDict/0/value/levelTowerUpgradeInfos/1/slowDuration", -0.5,
         "config Configs/LevelTowerUpgradeConfig, field upgradeDict[0].value.levelTowerUpgradeInfos[1]"
         ".slowDuration: must be at least 0.0, found -0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const auto file = folder.Path() / "Configs" / (std::string(c.file) + ".json");
        nlohmann::json config = nlohmann::json::parse(TempFolder::Read(file));
        // Writing through a JSON pointer creates what isn't there, so a mistyped path would
        // quietly add a field. The assert makes sure that an existing value is replaced.
        ASSERT_TRUE(config.contains(nlohmann::json::json_pointer(c.pointer)));
        config[nlohmann::json::json_pointer(c.pointer)] = c.value;
        folder.Write("Configs/" + std::string(c.file) + ".json", config.dump());
        EXPECT_EQ(LoadError("Configs/MainConfig"), c.message);
        std::filesystem::copy_file(realAssets / "Configs" / (std::string(c.file) + ".json"), file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // With every file put back the load must pass again, which shows that each failure above came
    // from its one changed value.
    EXPECT_EQ(LoadError("Configs/MainConfig"), "no error");
}

TEST_F(BrokenConfigs, KeyListedTwiceFails) {
    // In an authored map the second entry could never be reached, so the file is refused.
    nlohmann::json towers =
        nlohmann::json::parse(TempFolder::Read(folder.Path() / "Configs/TowersConfig.json"));
    // The first icon is appended again behind the four real ones, hence index 4 in the message.
    towers["iconDict"].push_back(towers["iconDict"][0]);
    folder.Write("Configs/TowersConfig.json", towers.dump());
    EXPECT_EQ(LoadError("Configs/MainConfig"),
              "config Configs/TowersConfig, field iconDict[4].key: ARCHER is listed twice");
    std::filesystem::copy_file(realAssets / "Configs/TowersConfig.json",
                               folder.Path() / "Configs/TowersConfig.json",
                               std::filesystem::copy_options::overwrite_existing);

    // Windows and levels fail on use, every time, and keep no half-built lookup.
    nlohmann::json windows =
        nlohmann::json::parse(TempFolder::Read(folder.Path() / "Configs/WindowsConfig.json"));
    // The repeated window has another origin, so a lookup that took either entry would silently
    // hide the other.
    windows["windows"].push_back({{"WindowType", "WIN_WINDOW"}, {"Origin", "Windows/Other"}});
    folder.Write("Configs/WindowsConfig.json", windows.dump());
    nlohmann::json levels =
        nlohmann::json::parse(TempFolder::Read(folder.Path() / "Configs/LevelsConfig.json"));
    // The third level takes the id of the second, so 001 occurs twice and 002 is gone.
    levels["levelsList"][2]["id"] = "001";
    folder.Write("Configs/LevelsConfig.json", levels.dump());

    // Both files still load, as their duplicates are looked for only when a lookup is made.
    auto holder = ConfigHolder::Load("Configs/MainConfig");
    // The second round matters: a lookup table kept after the first failure would let the same
    // call succeed or fail with other words.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // The window asked for is not the one listed twice, so one duplicate blocks the lookup
            // of every window. The level lookup below asks for 000 for the same reason.
            holder->WindowsConfig().GetWindowByType(WindowType::SETTINGS);
            ADD_FAILURE() << "windows listed twice were accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "window type WIN_WINDOW is listed twice");
        }
        try {
            holder->LevelsConfig().GetLevelInfoById("000");
            ADD_FAILURE() << "a level id listed twice was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "level id 001 is listed twice");
        }
        EXPECT_THROW(holder->LevelsConfig().GetLevelsIds(), std::runtime_error);
    }
}

TEST_F(BrokenConfigs, OnlyOneInstance) {
    auto first = ConfigHolder::Load("Configs/MainConfig");
    auto second = ConfigHolder::Load("Configs/MainConfig");
    // Loading alone installs nothing; the shared pointer is set by this call and doesn't own the
    // holder, which still belongs to the local variable.
    first->CreateInstance();
    EXPECT_EQ(ConfigHolder::Instance, first.get());
    try {
        second->CreateInstance();
        ADD_FAILURE() << "a second instance was installed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "config instance already created");
    }
    // The refused call must leave the installed instance in place.
    EXPECT_EQ(ConfigHolder::Instance, first.get());
    // Destroying the installed holder clears the shared pointer, so it doesn't dangle and another
    // holder can be installed later. The second holder is still alive here but was not installed.
    first.reset();
    EXPECT_EQ(ConfigHolder::Instance, nullptr);
}
