/*
 * Gives the tween tests a world, one object to move, small components that keep a colour or a fill
 * in a plain field, and a list of the error lines logged. Time passes through Ticks and RunTo,
 * which advance the runner directly and not through the world.
 */
#pragma once

// The runner is driven by hand here, so every test controls each tick's deltas exactly.
#include "TweenRunner.h"

#include "engine/Filled.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tinted.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TweenTesting {

class FakeSprite final : public Engine::Component, public Engine::Tinted {
public:
    Engine::Color GetColor() const override { return color; }
    void SetColor(Engine::Color c) override { color = c; }
    Engine::Color color = Engine::Color::White();
};

class FakeGauge final : public Engine::Component, public Engine::Filled {
public:
    float GetFillAmount() const override { return fill; }
    void SetFillAmount(float amount) override { fill = amount; }
    float fill = 1;
};

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown replaces it before the fixture is gone.
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override { Engine::Log::SetSink({}); }

    /// Runs `count` ticks of 1/60 s at `timeScale`.
    void Ticks(int count, float timeScale = 1) {
        const auto tickLength = static_cast<float>(Engine::Time::TickLength);
        // A count of zero or less runs nothing, as when RunTo is given a target already reached.
        for (int i = 0; i < count; ++i) {
            runner.Advance(tickLength * timeScale, tickLength);
            // Counted after Advance returns, so a callback running inside it still sees the
            // previous number and records tick + 1.
            ++tick;
        }
    }
    /// Runs ticks until tick number `target` (counted from 1) has run.
    void RunTo(int target, float timeScale = 1) { Ticks(target - tick, timeScale); }

    float X() const { return transform.GetLocalPosition().x; }

    Engine::World world;
    Engine::TweenRunner runner;
    // Made after world and before the reference that reads it; members initialise in this order.
    Engine::GameObject* object = Engine::GameObject::Create("target");
    Engine::Transform& transform = object->GetTransform();
    int tick = 0;
    std::vector<std::string> errors;
};

} // namespace TweenTesting
