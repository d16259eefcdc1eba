/*
 * Checks the tower formulas for damage, pause between attacks and number of targets as plain
 * functions of a tower's base values and an upgrade row. Both inputs are parsed from JSON like the
 * real configs, and no game is started.
 */
#include "configs/ConfigJson.h"
#include "towers/AttackTower.h"

#include <gtest/gtest.h>

namespace {

using TD::Game::AttackTower;

// Only the three arguments differ between cases; the other fields are filled in so that the entry
// is complete.
AttackTower::TowerInfo Info(int damage, float speed, int targetCounts) {
    return Core::Configs::ConfigJson::Parse<AttackTower::TowerInfo>({{"targetCounts", targetCounts},
                                                                     {"damage", damage},
                                                                     {"speed", speed},
                                                                     {"radius", 3.0},
                                                                     {"openingLevelId", "000"},
                                                                     {"price", 70},
                                                                     {"attackType", "NATURE"}});
}

// addDamage and addSpeed are percentages, while enemysCount is a number of targets added to the
// tower's own.
AttackTower::UpgradeRow Row(int addDamage, int addSpeed, int enemysCount) {
    return Core::Configs::ConfigJson::Parse<AttackTower::UpgradeRow>({{"price", 50},
                                                                      {"addDamage", addDamage},
                                                                      {"addSpeed", addSpeed},
                                                                      {"enemysForLevelUp", 4},
                                                                      {"enemysCount", enemysCount},
                                                                      {"stanDuration", 0.0},
                                                                      {"slowDuration", 0.0}});
}

TEST(AttackFormulasTest, DamagePauseAndTargetsFollowTheRowInUse) {
    struct Case {
        int damage, addDamage;
        float speed;
        int addSpeed, targetCounts, enemysCount;
        int wantDamage;
        float wantPause;
        int wantTargets;
    };
    // In the third row 30 plus 50% is 45, a pause of 2.0 cut by 15% is 1.7, and 1 target plus 1 is
    // 2. Damage drops its fraction, so 10 plus 25% is 12, not 13.
    const Case cases[] = {
        {10, 25, 1.5f, 20, 1, 0, 12, 1.2f, 1}, // the bonus 2.5 is truncated
        {10, 0, 1.5f, 0, 1, 0, 10, 1.5f, 1},
        {30, 50, 2.0f, 15, 1, 1, 45, 1.7f, 2},
        {7, 99, 1.0f, 100, 2, 0, 13, 0.0f, 2}, // 6.93 truncated; a full speed bonus leaves no pause
    };
    for (const Case& c : cases) {
        const auto info = Info(c.damage, c.speed, c.targetCounts);
        const auto row = Row(c.addDamage, c.addSpeed, c.enemysCount);
        EXPECT_EQ(AttackTower::Damage(info, row), c.wantDamage) << c.damage << " +" << c.addDamage << "%";
        // The pause is a float product, so it is compared within a tolerance, while damage and
        // targets are integers and must match exactly.
        EXPECT_NEAR(AttackTower::Pause(info, row), c.wantPause, 1e-5f)
            << c.speed << " -" << c.addSpeed << "%";
        EXPECT_EQ(AttackTower::TargetCount(info, row), c.wantTargets);
    }
}

} // namespace
