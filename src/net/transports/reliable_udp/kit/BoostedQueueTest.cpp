#include "net/transports/reliable_udp/kit/BoostedQueue.h"

#include "net/transports/reliable_udp/kit/RecordingLogger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Plumwise::Types {
namespace {

template <typename T>
std::vector<T> Contents(const BoostedQueue<T>& queue) {
    std::vector<T> values;
    for (int i = 0; i < queue.Count(); ++i) {
        values.push_back(queue[i]);
    }
    return values;
}

TEST(BoostedQueue, GrowsByDoublingAndKeepsOrderAcrossTheWrap) {
    BoostedQueue<int> queue;
    EXPECT_EQ(queue.Capacity(), 4);
    for (int v = 1; v <= 5; ++v) {
        queue.Enqueue(v);
    }
    EXPECT_EQ(queue.Capacity(), 8);
    EXPECT_EQ(Contents(queue), (std::vector<int>{1, 2, 3, 4, 5}));

    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_EQ(queue.Dequeue(), 2);
    for (int v = 6; v <= 9; ++v) {
        queue.Enqueue(v);
    }
    // Eight slots, the write index has wrapped past the end: position 0 is still the oldest.
    EXPECT_EQ(queue.Capacity(), 8);
    EXPECT_EQ(queue.WriteIndex(), 1);
    EXPECT_EQ(Contents(queue), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(queue.Peek(), 3);

    // Growing from a wrapped state keeps the order too.
    queue.Enqueue(10);
    queue.Enqueue(11);
    EXPECT_EQ(queue.Capacity(), 16);
    EXPECT_EQ(Contents(queue), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(BoostedQueue, EmptyQueueGivesDefaultsAndPeekFailsWithItsText) {
    BoostedQueue<int> queue;
    EXPECT_EQ(queue.Dequeue(), 0);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_FALSE(queue.TryDequeue().has_value());
    EXPECT_FALSE(queue.TryPeek().has_value());
    try {
        queue.Peek();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Queue of type Int32 is empty.");
    }
}

TEST(BoostedQueue, DequeueWithoutResetLeavesTheValueInItsSlot) {
    // The slot's own reference shows in the use count once the dequeued copy is gone.
    auto kept = std::make_shared<int>(1);
    auto cleared = std::make_shared<int>(2);
    BoostedQueue<std::shared_ptr<int>> queue;
    queue.Enqueue(kept);
    queue.Enqueue(cleared);
    EXPECT_EQ(*queue.Dequeue(false), 1);
    EXPECT_EQ(*queue.Dequeue(), 2);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(kept.use_count(), 2);
    EXPECT_EQ(cleared.use_count(), 1);
    queue.Clear();
    EXPECT_EQ(kept.use_count(), 1);
}

TEST(BoostedQueue, IndexOutOfRangeLogsAndFails) {
    Logging::ScopedRecordingLogger recording;
    BoostedQueue<int> queue;
    queue.Enqueue(7);
    EXPECT_EQ(queue.GetIndexOrDefault(1), 0);
    EXPECT_TRUE(recording.Lines().empty());
    EXPECT_THROW(queue[1], std::out_of_range);
    EXPECT_THROW(queue[-1] = 3, std::out_of_range);
    EXPECT_THAT(recording.Lines(),
                ::testing::ElementsAre(
                    "Error|[BoostedQueue`1::GetRealIndex]: Index 1 is out of range. Collection count is 1, Capacity is 4",
                    "Error|[BoostedQueue`1::GetRealIndex]: Index -1 is out of range. Collection count is 1, Capacity is 4"));
}

TEST(BoostedQueue, ClearEmptiesAndKeepsCapacity) {
    BoostedQueue<int> queue;
    for (int v = 0; v < 6; ++v) {
        queue.Enqueue(v);
    }
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Capacity(), 8);
    EXPECT_EQ(queue.WriteIndex(), 0);
    queue.Enqueue(42);
    EXPECT_EQ(queue.Peek(), 42);
}

}  // namespace
}  // namespace Plumwise::Types
