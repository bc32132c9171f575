/*
 * These tests pin down how a ring's positions map to its slots as it fills, wraps, shifts and
 * shrinks, and what it returns and logs on misuse. Most start from a ring of capacity 3, change it
 * and read it back through its enumerator. Where misuse is expected, a recording logger is set up
 * before the ring, and its lines are compared with the exact text. The last test covers
 * ResettableRingBuffer, which gives up its storage on return and takes new storage on its next
 * use.
 */
#include "net/transports/reliable_udp/kit/RingBuffer.h"

#include "net/transports/reliable_udp/kit/RecordingLogger.h"
#include "net/transports/reliable_udp/kit/ResettableRingBuffer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace Plumwise::Types {
namespace {

using ::testing::ElementsAre;

// Reads a ring oldest first through its enumerator, so it also checks the wrap from the last slot
// to the first. An empty ring gives an empty vector.
template <typename TRing>
std::vector<int> Contents(TRing& ring) {
    std::vector<int> values;
    auto entries = ring.GetEnumerator();
    while (entries.MoveNext()) {
        values.push_back(entries.Current());
    }
    return values;
}

// Expects an empty ring of capacity 3. The fourth Add wraps around, so the slots end up as 4, 2, 3
// with the write index at 1 and the oldest entry in slot 1.
RingBuffer<int>* FullRingOfThree(RingBuffer<int>& ring) {
    for (int v = 1; v <= 3; ++v) {
        ring.Add(v);
    }
    EXPECT_EQ(ring.Add(4), 1);  // the oldest is evicted and handed back
    return &ring;
}

TEST(RingBuffer, FullRingOverwritesItsOldest) {
    RingBuffer<int> ring(3);
    FullRingOfThree(ring);
    EXPECT_EQ(Contents(ring), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(ring.Count(), 3);
    EXPECT_EQ(ring.Get(0), 2);
    // Three adds bring the index back to 0; writing 4 into slot 0 moves it to 1.
    EXPECT_EQ(ring.WriteIndex(), 1);
}

TEST(RingBuffer, RemoveRangeFromEitherEnd) {
    RingBuffer<int> newest(3);
    FullRingOfThree(newest);
    // Removing the newest moves the write index back from 1 to 0 and leaves 4 in slot 0.
    newest.RemoveRange(false, 1);
    EXPECT_EQ(Contents(newest), (std::vector<int>{2, 3}));
    // The next Add writes where 4 was, and hands back what the slot still held.
    EXPECT_EQ(newest.Add(9), 4);
    EXPECT_EQ(Contents(newest), (std::vector<int>{2, 3, 9}));

    RingBuffer<int> oldest(3);
    FullRingOfThree(oldest);
    // Dropping the oldest lowers Count alone. With write index 1 and Count 2, position 0 is now
    // slot 1 + 3 - 2 = 2, which holds 3.
    oldest.RemoveRange(true, 1);
    EXPECT_EQ(Contents(oldest), (std::vector<int>{3, 4}));

    RingBuffer<int> all(3);
    FullRingOfThree(all);
    all.RemoveRange(true, 0);
    EXPECT_EQ(all.Count(), 3);
    // A length above Count clears the ring, which also resets the write index to 0.
    all.RemoveRange(false, 5);
    EXPECT_EQ(all.Count(), 0);
    EXPECT_EQ(all.WriteIndex(), 0);
}

TEST(RingBuffer, NegativeRemoveRangeIsLoggedAndIgnored) {
    Logging::ScopedRecordingLogger recording;
    RingBuffer<int> ring(3);
    FullRingOfThree(ring);
    ring.RemoveRange(true, -1);
    EXPECT_EQ(ring.Count(), 3);
    EXPECT_THAT(recording.Lines(),
                ElementsAre("Error|[RingBuffer`1::RemoveRange]: Negative values cannot be removed."));
}

TEST(RingBuffer, InsertShiftsLaterEntriesAndAFullRingDropsItsNewest) {
    struct Case {
        std::vector<int> start;  // added in order to a ring of capacity 3
        int position;
        std::vector<int> expected;
        // The entry that stood at the position before the insert, which is not the one a full ring
        // drops. In the first case 3 moves to position 2 over the 4, and 99 replaces the 3 at
        // position 1, so 3 is returned and 4 is lost.
        int returned;
    };
    const Case cases[] = {
        {{2, 3, 4}, 1, {2, 99, 3}, 3},
        {{2, 3, 4}, 0, {99, 2, 3}, 2},
        {{2, 3, 4}, 2, {2, 3, 99}, 4},  // full: before the last, which drops out
        {{2, 3}, 0, {99, 2, 3}, 2},
        {{2, 3}, 1, {2, 99, 3}, 3},     // at Count - 1: before the last entry, not after it
        {{5}, 0, {99, 5}, 5},           // a single entry: position 0 is Count - 1
        {{}, 0, {99}, 0},
    };
    for (const Case& c : cases) {
        RingBuffer<int> ring(3);
        for (int v : c.start) {
            ring.Add(v);
        }
        // Rings with room shift one slot further: with 2, 3 and position 0, 3 goes to position 2,
        // 2 to position 1, and Count grows to 3. The empty ring takes the Add path and returns the
        // default 0.
        EXPECT_EQ(ring.Insert(c.position, 99), c.returned) << "position " << c.position;
        EXPECT_EQ(Contents(ring), c.expected) << "position " << c.position;
    }
}

TEST(RingBuffer, InsertOutOfRangeLogsAndInsertsNothing) {
    Logging::ScopedRecordingLogger recording;
    RingBuffer<int> ring(3);
    ring.Add(1);
    // Position 1 equals Count, and Insert does not append there; position 0 of an empty ring is
    // the one exception.
    EXPECT_EQ(ring.Insert(1, 5), 0);
    EXPECT_EQ(Contents(ring), (std::vector<int>{1}));
    EXPECT_THAT(recording.Lines(),
                ElementsAre("Error|[RingBuffer`1::GetRealIndex]: Index [1] is out of range. "
                            "Collection Count [1] Capacity [3]."));
}

TEST(RingBuffer, IndexAtCountLogsAndChangesNothing) {
    Logging::ScopedRecordingLogger recording;
    RingBuffer<int> ring(3);
    ring.Add(1);
    ring.Add(2);
    // Slot 2 exists within the capacity but holds no entry yet, so the check is against Count, not
    // Capacity.
    EXPECT_EQ(ring.Get(2), 0);
    ring.Set(2, 7);
    ring.Set(1, 8);
    EXPECT_EQ(Contents(ring), (std::vector<int>{1, 8}));
    // One line from Get and one from Set; the valid Set at position 1 logs nothing.
    EXPECT_EQ(recording.Lines().size(), 2u);
    EXPECT_EQ(recording.Lines()[0],
              "Error|[RingBuffer`1::GetRealIndex]: Index [2] is out of range. Collection Count [2] "
              "Capacity [3].");
}

TEST(RingBuffer, InitializeZeroLogsAndLeavesTheRing) {
    Logging::ScopedRecordingLogger recording;
    RingBuffer<int> ring(3);
    ring.Add(1);
    // The capacity is checked before anything is touched, so the entry survives as well as the old
    // capacity.
    ring.Initialize(0);
    EXPECT_EQ(ring.Capacity(), 3);
    EXPECT_EQ(Contents(ring), (std::vector<int>{1}));
    EXPECT_THAT(recording.Lines(),
                ElementsAre("Error|[RingBuffer`1::Initialize]: Collection length must be larger than 0."));
}

TEST(RingBuffer, ReinitializingKeepsStorageThatIsLongEnough) {
    RingBuffer<int> ring(40);
    // The pool may hand out an array longer than asked for, so the test measures the length
    // instead of assuming 40.
    const int storage = ring.StorageLength();
    EXPECT_GE(storage, 40);
    ring.Add(1);
    ring.Initialize(10);
    EXPECT_EQ(ring.Count(), 0);
    EXPECT_EQ(ring.Capacity(), 10);
    EXPECT_EQ(ring.StorageLength(), storage);
    // One slot more than the storage has is the smallest capacity that forces a new rental.
    ring.Initialize(storage + 1);
    EXPECT_GT(ring.StorageLength(), storage);
}

TEST(RingBuffer, ChangeOfCountDuringEnumerationEndsTheWalk) {
    Logging::ScopedRecordingLogger recording;
    RingBuffer<int> ring(5);
    ring.Add(1);
    ring.Add(2);
    ring.Add(3);
    auto entries = ring.GetEnumerator();
    ASSERT_TRUE(entries.MoveNext());
    EXPECT_EQ(entries.Current(), 1);
    // With capacity 5 this Add raises Count from 3 to 4, which the walk notices. In a full ring
    // Count would stay the same and the walk would go on.
    ring.Add(4);
    EXPECT_FALSE(entries.MoveNext());
    EXPECT_THAT(recording.Lines(),
                ElementsAre("Error|[RingBuffer`1::MoveNext]: Collection was modified during enumeration."));
    // The failed step detached the enumerator from the ring, so further calls just return false.
    EXPECT_FALSE(entries.MoveNext());

    // A ring that was cleared under an enumeration is not read through it.
    auto stale = ring.GetEnumerator();
    // Clear resets the ring's own enumerator, not this copy. The copy ends because Count is now 0
    // and no longer matches the 4 it started with.
    ring.Clear();
    EXPECT_FALSE(stale.MoveNext());
}

TEST(RingBuffer, DequeueTakesTheOldest) {
    RingBuffer<int> ring(3);
    FullRingOfThree(ring);
    EXPECT_EQ(ring.Dequeue(), 2);
    EXPECT_EQ(ring.TryDequeue(), 3);
    EXPECT_EQ(ring.Dequeue(), 4);
    // The default 0 looks like a stored 0; TryDequeue tells the two apart by returning no value.
    EXPECT_EQ(ring.Dequeue(), 0);
    EXPECT_FALSE(ring.TryDequeue().has_value());
}

TEST(ResettableRingBuffer, ReturnGivesStorageBackAndNextUseInitializesAgain) {
    Logging::ScopedRecordingLogger recording;
    ResettableRingBuffer<int> ring(3);
    ring.Add(1);
    ring.OnReturn();
    EXPECT_FALSE(ring.Initialized());
    EXPECT_EQ(ring.StorageLength(), 0);
    EXPECT_EQ(ring.Capacity(), 3);
    EXPECT_EQ(ring.Count(), 0);
    // With no storage this clears nothing, logs nothing and does not initialise the ring.
    ring.RemoveRange(true, 2);
    // Reading does not initialise either: without storage the position counts as out of range.
    EXPECT_EQ(ring.Get(0), 0);

    // Writing does initialise, with the default capacity of 60 and not the earlier 3.
    ring.Add(5);
    EXPECT_TRUE(ring.Initialized());
    EXPECT_EQ(ring.Capacity(), ResettableRingBuffer<int>::DefaultCapacity);
    EXPECT_EQ(Contents(ring), (std::vector<int>{5}));
    const auto lines = recording.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Error|[ResettableRingBuffer`1::GetRealIndex]: Index [0] is out of range. "
                        "Collection Count [0] Capacity [3].");
    EXPECT_EQ(lines[1], "Information|[ResettableRingBuffer`1::Initialize]: Instance has been "
                        "initialized with a default capacity of [60].");
}

}  // namespace
}  // namespace Plumwise::Types
