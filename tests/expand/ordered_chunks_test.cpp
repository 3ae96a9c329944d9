// The chunked runs: whichever thread makes a chunk (a worker, or the consumer's own thread when no
// worker has taken the chunk it needs next), each chunk is made exactly once and the consumer takes
// them all in order, with what their maker put in them; a stop ends the run at a chunk boundary.
#include "expand/ordered_chunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct NumberedSlot {
    uint64_t Chunk = UINT64_MAX;
    uint64_t Value = 0;
};

struct Case {
    uint64_t Chunks;
    int Workers;
    OrderedChunkRoom Room;
};

class EveryChunkOnce : public testing::TestWithParam<Case> {};

TEST_P(EveryChunkOnce, MadeOnceAndTakenInOrder)
{
    const Case& p = GetParam();
    std::unique_ptr<std::atomic<int>[]> made(new std::atomic<int>[p.Chunks]);
    for (uint64_t c = 0; c < p.Chunks; ++c)
        made[c] = 0;
    const std::thread::id consumer = std::this_thread::get_id();
    std::atomic<uint64_t> madeHere{0};
    uint64_t taken = 0;
    bool inOrder = true;
    RunOrderedChunks<NumberedSlot>(
        p.Chunks, p.Workers,
        [&](uint64_t c, NumberedSlot& slot, auto) {
            made[c].fetch_add(1);
            if (std::this_thread::get_id() == consumer)
                madeHere.fetch_add(1);
            // Some chunks take longer, so that the workers finish out of order.
            if (c % 5 == 1)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            slot.Chunk = c;
            slot.Value = c * 7 + 1;
        },
        [&](uint64_t c, NumberedSlot& slot) {
            inOrder = inOrder && c == taken && slot.Chunk == c && slot.Value == c * 7 + 1;
            ++taken;
            return true;
        },
        [] { return false; }, p.Room, [](const NumberedSlot&) { return uint64_t(100); });
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(taken, p.Chunks);
    for (uint64_t c = 0; c < p.Chunks; ++c)
        EXPECT_EQ(made[c].load(), 1) << "chunk " << c;
    if (p.Workers <= 1) {
        EXPECT_EQ(madeHere.load(), p.Chunks);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, EveryChunkOnce,
                         testing::Values(Case{1, 8, {}}, Case{2, 2, {}}, Case{7, 3, {}}, Case{100, 1, {}},
                                         Case{100, 2, {}}, Case{100, 8, {}}, Case{300, 8, OrderedChunkRoom{8}},
                                         // A budget of one chunk's bytes: only the chunk the consumer
                                         // waits for may be begun.
                                         Case{60, 4, OrderedChunkRoom{32, 100}}));

// A stop seen by the consumer ends the run: nothing after the chunk where it was seen is taken, and
// the run returns although chunks were still to be made.
TEST(OrderedChunks, AStopEndsTheRunAtAChunk)
{
    for (int workers : {1, 4}) {
        std::atomic<bool> stop{false};
        uint64_t taken = 0;
        RunOrderedChunks<NumberedSlot>(
            1000, workers, [](uint64_t c, NumberedSlot& slot, auto) { slot.Chunk = c; },
            [&](uint64_t c, NumberedSlot& slot) {
                EXPECT_EQ(slot.Chunk, c);
                ++taken;
                if (c == 9)
                    stop = true;
                return true;
            },
            [&] { return stop.load(); });
        EXPECT_EQ(taken, 10u) << workers << " workers";
    }
}

}  // namespace
