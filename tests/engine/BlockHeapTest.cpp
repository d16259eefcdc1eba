#include "BlockHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

using namespace Engine::Detail;

namespace {

struct Taken {
    unsigned char* at;
    std::size_t size;
};

bool Aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0; }

} // namespace

// Every block is aligned and its own, whatever its size: filling each with its own byte leaves every other
// block's bytes as they were, also once blocks were given back and taken again.
TEST(BlockHeapTest, BlocksAreAlignedAndNeverShareAByte) {
    const std::vector<std::size_t> sizes = {
        1, 15, 16, 17, 48, 100, 256, 1000, BlockHeap::LargestBlock, BlockHeap::LargestBlock + 1, 20000};
    std::vector<Taken> taken;
    for (int round = 0; round < 3; ++round)
        for (std::size_t size : sizes)
            taken.push_back(
                {static_cast<unsigned char*>(BlockHeap::Take(BlockHeap::Kind::SceneObject, size)), size});
    for (size_t i = 0; i < taken.size(); i += 2)
        BlockHeap::Give(BlockHeap::Kind::SceneObject, taken[i].at, taken[i].size);
    for (size_t i = 0; i < taken.size(); i += 2)
        taken[i].at =
            static_cast<unsigned char*>(BlockHeap::Take(BlockHeap::Kind::SceneObject, taken[i].size));
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_TRUE(Aligned(taken[i].at)) << "block " << i << " of " << taken[i].size << " bytes";
        std::memset(taken[i].at, static_cast<int>(i + 1), taken[i].size);
    }
    for (size_t i = 0; i < taken.size(); ++i) {
        for (std::size_t b = 0; b < taken[i].size; ++b)
            ASSERT_EQ(taken[i].at[b], static_cast<unsigned char>(i + 1)) << "block " << i << ", byte " << b;
        BlockHeap::Give(BlockHeap::Kind::SceneObject, taken[i].at, taken[i].size);
    }
}

// What an enemy is made of lies together, one piece after the other, whatever frames are taken meanwhile;
// and a piece given back is the next one taken of its size. A thread of its own starts with no blocks.
TEST(BlockHeapTest, BlocksOfAKindTakenTogetherLieTogetherAndAGivenBackOneComesBackFirst) {
    if (!BlockHeap::Pooled) GTEST_SKIP() << "every block is the heap's own under AddressSanitizer";
    std::thread([] {
        using BlockHeap::Kind;
        const auto take = [](Kind kind, std::size_t size) {
            return static_cast<char*>(BlockHeap::Take(kind, size));
        };
        char* object = take(Kind::SceneObject, 48);
        char* frame = take(Kind::RoutineFrame, 48);
        char* component = take(Kind::SceneObject, 80);
        char* another = take(Kind::SceneObject, 40);
        char* nextFrame = take(Kind::RoutineFrame, 200);
        EXPECT_EQ(component, object + 48);
        EXPECT_EQ(another, component + 80);
        EXPECT_EQ(nextFrame, frame + 48);
        BlockHeap::Give(Kind::SceneObject, component, 80);
        EXPECT_EQ(take(Kind::RoutineFrame, 80), nextFrame + 208)
            << "a block given back waits for its own kind";
        EXPECT_EQ(take(Kind::SceneObject, 70), component) << "a block of the same size class";
        EXPECT_EQ(take(Kind::SceneObject, 80), another + 48) << "nothing of that class waits any more";
    }).join();
}
