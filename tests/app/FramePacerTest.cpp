#include "FramePacer.h"

#include <gtest/gtest.h>

namespace {

using App::FramePacer;
using Clock = FramePacer::Clock;

const Clock::time_point Start{std::chrono::seconds(100)};

Clock::time_point AfterTicks(double ticks) {
    return Start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(ticks / 60.0));
}

TEST(FramePacerTest, RunsTheTicksThatFellDueAndWaitsForTheNext) {
    FramePacer pacer(Start);
    EXPECT_EQ(pacer.DueTicks(Start - std::chrono::milliseconds(1)), 0);
    EXPECT_EQ(pacer.DueTicks(Start), 1);
    EXPECT_EQ(pacer.DueTicks(AfterTicks(0.5)), 0);
    EXPECT_EQ(pacer.NextTick(), AfterTicks(1));
    // Two and a half tick lengths later: the ticks due at 1 and 2 run; 3 is not due yet.
    EXPECT_EQ(pacer.DueTicks(AfterTicks(2.5)), 2);
    EXPECT_EQ(pacer.DueTicks(AfterTicks(2.9)), 0);
    EXPECT_EQ(pacer.DueTicks(AfterTicks(3)), 1);
}

TEST(FramePacerTest, ASlowTurnCatchesUpAFewTicksThenLetsTheRestGo) {
    FramePacer pacer(Start);
    // A second lost (a stalled machine, a hidden browser tab): not sixty ticks at once.
    EXPECT_EQ(pacer.DueTicks(AfterTicks(60)), FramePacer::MaxCatchUpTicks);
    EXPECT_EQ(pacer.NextTick(), AfterTicks(61));
    EXPECT_EQ(pacer.DueTicks(AfterTicks(60.5)), 0);
    EXPECT_EQ(pacer.DueTicks(AfterTicks(61)), 1);
}

TEST(FramePacerTest, OnlyTheLastTickOfATurnDrawsAndNoFasterThanTheTargetRate) {
    FramePacer pacer(Start);
    EXPECT_FALSE(pacer.Draws(false, Start, 60));
    EXPECT_TRUE(pacer.Draws(true, Start, 60));
    // A display a hair faster than 60 Hz still gets every frame; one at twice the rate every other.
    EXPECT_TRUE(pacer.Draws(true, Start + std::chrono::microseconds(16000), 60));
    EXPECT_FALSE(pacer.Draws(true, Start + std::chrono::microseconds(24000), 60));
    EXPECT_TRUE(pacer.Draws(true, Start + std::chrono::microseconds(32500), 60));
    // At a target of 30 frames a second, a frame 20 ms after the last one is skipped.
    EXPECT_FALSE(pacer.Draws(true, Start + std::chrono::microseconds(52500), 30));
    EXPECT_TRUE(pacer.Draws(true, Start + std::chrono::microseconds(66000), 30));
}

} // namespace
