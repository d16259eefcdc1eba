#include "engine/Input.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// What Input says about `key` on each tick after feeding it the keys of that tick.
std::vector<std::string> KeyTicks(const std::vector<std::vector<std::pair<const char*, bool>>>& fed,
                                  const char* key) {
    World world;
    std::vector<std::string> seen;
    for (const auto& keys : fed) {
        for (const auto& [name, pressed] : keys)
            Input::FeedKey(name, pressed);
        world.Tick();
        std::string tick;
        if (Input::GetKeyDown(key)) tick += "down ";
        if (Input::GetKey(key)) tick += "held ";
        if (Input::GetKeyUp(key)) tick += "up";
        seen.push_back(tick);
    }
    return seen;
}

TEST(InputTest, AKeyIsDownOnItsFirstTickHeldUntilReleasedAndUpOnTheTickItWentUp) {
    EXPECT_EQ(KeyTicks({{{"Space", true}}, {}, {{"Space", false}}, {}}, "Space"),
              (std::vector<std::string>{"down held ", "held ", "up", ""}));
    // Other keys, and the same name in another case, are other keys.
    EXPECT_EQ(KeyTicks({{{"P", true}}, {{"P", false}}}, "p"), (std::vector<std::string>{"", ""}));
}

TEST(InputTest, AKeyTappedWithinOneTickIsNotLostAndAPressWhileHeldIsNoSecondPress) {
    EXPECT_EQ(KeyTicks({{{"Escape", true}, {"Escape", false}}, {}}, "Escape"),
              (std::vector<std::string>{"down up", ""}));
    EXPECT_EQ(KeyTicks({{{"F", true}}, {{"F", true}}, {{"F", false}, {"F", false}}}, "F"),
              (std::vector<std::string>{"down held ", "held ", "up"}));
}

} // namespace
