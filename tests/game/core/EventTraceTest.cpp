/*
 * Opens an event trace on a file, fires events of different kinds and compares the whole file with
 * the expected text. It covers an enumeration, a boolean, a duration, integers and a null pointer,
 * each written as its own JSON form.
 */
#include "core/EventTrace.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include "engine/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(EventTraceTest, WritesOneLinePerFiringWithEveryFieldAndEnumerationsByName) {
    TempFolder folder;
    Engine::World world;
    // One tick before the trace opens, which gives the lines their tick number of 1.
    world.Tick();
    Core::Events::EventTrace::Open(folder.Path() / "trace.jsonl");
    using namespace Core::Events;
    EventManager::Fire(ShowWindow(Core::Configs::WindowType::PAUSE_WINDOW));
    EventManager::Fire(FinishedLevel(true));
    EventManager::Fire(TimeTickSec(std::chrono::duration<double>(1.5)));
    EventManager::Fire(LevelLivesChange(40, 0));
    EventManager::Fire(SellTower(nullptr));
    Core::Events::EventTrace::Close();
    // Fired after the trace is closed, so it must leave no line in the file.
    EventManager::Fire(StartWave());
    EventManager::Shutdown();
    EXPECT_EQ(TempFolder::Read(folder.Path() / "trace.jsonl"),
              "{\"tick\":1,\"event\":\"ShowWindow\",\"Type\":\"PAUSE_WINDOW\"}\n"
              "{\"tick\":1,\"event\":\"FinishedLevel\",\"winResult\":true}\n"
              "{\"tick\":1,\"event\":\"TimeTickSec\",\"diff\":1.5}\n"
              "{\"tick\":1,\"event\":\"LevelLivesChange\",\"Lives\":40,\"Stars\":0}\n"
              "{\"tick\":1,\"event\":\"SellTower\",\"Tower\":null}\n");
}

} // namespace
