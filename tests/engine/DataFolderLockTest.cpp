/*
 * Checks that a data folder has one lock holder at a time, and that a refused attempt throws.
 */
#include "engine/DataFolderLock.h"

#include "engine/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(DataFolderLockTest, OneHolderAtATime) {
    TempFolder folder;
    const auto data = folder.Path() / "data";
    {
        Engine::DataFolderLock first(data);
        EXPECT_TRUE(first.Held());
        try {
            Engine::DataFolderLock second(data);
            ADD_FAILURE() << "a second holder got the lock";
        } catch (const Engine::DataFolderBusy& busy) {
            EXPECT_EQ(std::string(busy.what()), "another Pathkeep is using " + data.string());
        }
    }
    // The first lock ended with its scope, and the failed second attempt must not have left the
    // folder locked.
    Engine::DataFolderLock after(data);
    EXPECT_TRUE(after.Held());
}

} // namespace
