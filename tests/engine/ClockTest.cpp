/*
 * Checks that the game clock follows the world's tick count and not its time scale, and that
 * another clock can replace it and be removed again.
 */
#include "engine/Clock.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Engine;

namespace {

TEST(ClockTest, TheGameClockGoesOnTickLengthPerTickAtAnyTimeScale) {
    for (float scale : {0.0f, 1.0f, 6.0f}) {
        World world;
        world.timeScale = scale;
        const Clock::TimePoint start = Clock::Game().Now();
        EXPECT_EQ(start, Clock::TimePoint{}) << "a new world's clock starts at the epoch";
        world.Run(60);
        EXPECT_EQ(Clock::Game().Now() - start, std::chrono::seconds(1)) << "time scale " << scale;
        // The 61st tick gives 61/60 s cut to whole nanoseconds. Adding up a rounded tick length
        // would drift: 61 * 16'666'666 is 1'016'666'626.
        world.Run(1);
        EXPECT_EQ(Clock::Game().Now() - start, std::chrono::nanoseconds(1'016'666'666))
            << "time scale " << scale;
    }
}

TEST(ClockTest, AnInstalledClockStandsInForTheTickSourceUntilRemoved) {
    World world;
    FakeClock fake(Clock::TimePoint{} + std::chrono::hours(5));
    Clock::SetGame(&fake);
    world.Run(10);
    EXPECT_EQ(Clock::Game().Now(), fake.Now());
    // The ten ticks run under the fake still count.
    Clock::SetGame(nullptr);
    EXPECT_EQ(Clock::Game().Now(), TickClock::AtTick(10));
}

} // namespace
