/*
 * Exercises the pools through rent and return, then checks where idle instances ended up, using
 * object addresses, the storage's testing counts and a live-instance counter per pooled type. An
 * instance goes to the returning thread's stack first, then to the global stack, and is destroyed
 * when neither has room. The stacks outlive a single test, so tests that fill the storage of a
 * counted type empty it at the end. Tests with workers join them before counting, because a
 * worker's idle instances reach the global stack only as that thread ends.
 */
#include "net/transports/reliable_udp/kit/PoolStorage.h"

#include "net/transports/reliable_udp/kit/BoostedQueuePool.h"
#include "net/transports/reliable_udp/kit/DictionaryPool.h"
#include "net/transports/reliable_udp/kit/HashSetPool.h"
#include "net/transports/reliable_udp/kit/ListPool.h"
#include "net/transports/reliable_udp/kit/ObjectPool.h"
#include "net/transports/reliable_udp/kit/QueuePool.h"
#include "net/transports/reliable_udp/kit/RingBufferPool.h"
#include "net/transports/reliable_udp/kit/SortedListPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

namespace Plumwise::Performance {
namespace {

// Each test pools its own type (the tag), so the process-wide stacks start empty for it.
template <int Tag>
struct Counted {
    // Atomic because the threaded tests construct and destroy instances on several threads. As a
    // static member of a template it is separate for each tag, so one test's instances don't show
    // in another's count.
    static inline std::atomic<int> Alive{0};
    Counted() { ++Alive; }
    ~Counted() { --Alive; }
    // ObjectPool leaves this value as it was, which lets a test tell a reused object from a
    // freshly constructed one holding 0.
    int State = 0;
};

// Builds the instances directly instead of renting them, so returning them gives the pool exactly
// `count` distinct objects. Renting and returning in turn would keep reusing a single one.
template <typename TObject>
std::vector<std::unique_ptr<TObject>> MakeMany(int count) {
    std::vector<std::unique_ptr<TObject>> made;
    for (int i = 0; i < count; ++i) {
        made.push_back(std::make_unique<TObject>());
    }
    return made;
}

TEST(ObjectPool, SameThreadGetsTheSameObjectBackWithItsState) {
    using Item = Counted<1>;
    std::unique_ptr<Item> first = ObjectPool<Item>::Rent();
    // Kept before the return, since `first` is null afterwards. The raw pointer serves only as an
    // identity to compare with the next rental.
    Item* address = first.get();
    first->State = 42;
    ObjectPool<Item>::ReturnAndNullifyReference(first);
    EXPECT_EQ(first, nullptr);

    // The storage hands out this thread's newest idle instance first, so the object just returned
    // must come back.
    std::unique_ptr<Item> again = ObjectPool<Item>::Rent();
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->State, 42);
    ObjectPool<Item>::Return(std::move(again));
}

TEST(ListPool, ReturnedListComesBackEmptyWithItsCapacity) {
    auto list = ListPool<int>::Rent();
    EXPECT_TRUE(list->empty());
    list->reserve(64);
    list->assign(10, 7);
    const auto* address = list.get();
    // Read after the reserve and the assign, so it is at least 64; ten elements fit and cause no
    // further growth. The value is compared instead of 64 because a vector may reserve more than
    // it was asked for.
    const std::size_t capacity = list->capacity();
    ListPool<int>::Return(std::move(list));

    auto again = ListPool<int>::Rent();
    EXPECT_EQ(again.get(), address);
    EXPECT_TRUE(again->empty());
    EXPECT_EQ(again->capacity(), capacity);
    ListPool<int>::Return(std::move(again));
}

TEST(PoolStorage, HundredPerThreadTwoHundredGlobalThenDropped) {
    using Item = Counted<2>;
    using Storage = ObjectPool<Item>::Storage;
    // The first 100 returns fill this thread's stack, the next 200 fill the global one, and the
    // last finds both full: 100 + 200 + 1 = 301.
    for (auto& item : MakeMany<Item>(301)) {
        ObjectPool<Item>::Return(std::move(item));
    }
    EXPECT_EQ(Storage::LocalCountForTesting(), 100u);
    EXPECT_EQ(Storage::GlobalCountForTesting(), 200u);
    EXPECT_EQ(Item::Alive.load(), 300);  // the 301st was destroyed, never to be rented again

    // The thread's own stack is used before the global one.
    auto rented = ObjectPool<Item>::Rent();
    EXPECT_EQ(Storage::LocalCountForTesting(), 99u);
    EXPECT_EQ(Storage::GlobalCountForTesting(), 200u);
    ObjectPool<Item>::Return(std::move(rented));
    // Clearing reaches the calling thread's stack and the global one. That covers this type
    // completely, as no other thread has pooled it, so the live count must drop to 0.
    Storage::ClearForTesting();
    EXPECT_EQ(Item::Alive.load(), 0);
}

TEST(PoolStorage, NullIsIgnored) {
    using Item = Counted<3>;
    using Storage = ObjectPool<Item>::Storage;
    ObjectPool<Item>::Return(nullptr);
    // The by-reference form must also accept a pointer that is already null and leave it null.
    std::unique_ptr<Item> empty;
    ObjectPool<Item>::ReturnAndNullifyReference(empty);
    EXPECT_EQ(empty, nullptr);
    std::unique_ptr<std::vector<int>> noList;
    ListPool<int>::ReturnAndNullifyReference(noList);
    // These counts belong to Counted<3> alone; a stored null would have raised one of them and
    // later been handed out by a rent.
    EXPECT_EQ(Storage::LocalCountForTesting(), 0u);
    EXPECT_EQ(Storage::GlobalCountForTesting(), 0u);
}

TEST(PoolStorage, ThreadExitMovesWhatFitsIntoTheGlobalStack) {
    using Item = Counted<4>;
    using Storage = ObjectPool<Item>::Storage;
    // 100 stay on this thread, 150 go to the global stack.
    for (auto& item : MakeMany<Item>(250)) {
        ObjectPool<Item>::Return(std::move(item));
    }
    ASSERT_EQ(Storage::GlobalCountForTesting(), 150u);

    // The worker starts with an empty stack of its own, so its 100 returns stay there and leave
    // the global count at 150 while it runs. At its exit the flush has room for 200 - 150 = 50.
    std::thread worker([] {
        for (auto& item : MakeMany<Item>(100)) {
            ObjectPool<Item>::Return(std::move(item));
        }
        EXPECT_EQ(Storage::LocalCountForTesting(), 100u);
    });
    // Joining also waits for the worker's thread-local destructors, so the flush is complete
    // before the counts are read.
    worker.join();

    EXPECT_EQ(Storage::GlobalCountForTesting(), 200u);
    // The survivors are 100 on this thread and 200 in the global stack.
    EXPECT_EQ(Item::Alive.load(), 300);  // 50 moved, 50 destroyed with the thread
    Storage::ClearForTesting();
}

TEST(PoolStorage, ReturnAfterTheThreadsFlushGoesToTheGlobalStack) {
    using Item = Counted<7>;
    using Storage = ObjectPool<Item>::Storage;
    // Made before the thread first uses the pool, so destroyed after the pool's wrapper.
    struct ReturnsAtExit {
        std::unique_ptr<Item> Held;
        ~ReturnsAtExit() { ObjectPool<Item>::Return(std::move(Held)); }
    };
    std::thread worker([] {
        // Thread-locals are destroyed in reverse order of construction. Constructing the holder
        // here, ahead of the first pool call, is what makes it outlast the wrapper; with these
        // steps swapped, its instance would land in the local stack and the late path would go
        // untested.
        thread_local ReturnsAtExit holder;
        holder.Held = std::make_unique<Item>();
        ObjectPool<Item>::Return(std::make_unique<Item>());
    });
    worker.join();
    // One instance arrives through the wrapper's flush, and the other through the holder's
    // destructor, which by then bypasses the local stack.
    EXPECT_EQ(Storage::GlobalCountForTesting(), 2u);
    Storage::ClearForTesting();
    EXPECT_EQ(Item::Alive.load(), 0);
}

TEST(PoolStorage, ReturnedOnAnotherThreadIsRentedThere) {
    using Item = Counted<5>;
    using Storage = ObjectPool<Item>::Storage;
    std::unique_ptr<Item> item = ObjectPool<Item>::Rent();
    Item* address = item.get();
    // The lambda captures `item` by reference, so this thread must leave it alone until the join.
    std::thread other([&item, address] {
        ObjectPool<Item>::Return(std::move(item));
        auto again = ObjectPool<Item>::Rent();
        EXPECT_EQ(again.get(), address);
        ObjectPool<Item>::Return(std::move(again));
        // This thread ends holding it; the flush moves it to the global stack.
    });
    other.join();
    // Counts are taken on the calling thread, which has rented but not yet returned an instance of
    // this type.
    EXPECT_EQ(Storage::LocalCountForTesting(), 0u);
    EXPECT_EQ(Storage::GlobalCountForTesting(), 1u);
    // With this thread's own stack empty, the rent falls through to the global stack, where the
    // worker's flush put the instance.
    auto fromGlobal = ObjectPool<Item>::Rent();
    EXPECT_EQ(fromGlobal.get(), address);
    ObjectPool<Item>::Return(std::move(fromGlobal));
    Storage::ClearForTesting();
}

TEST(PoolStorage, ElementTypesAndPoolKindsNeverMix) {
    auto shorts = ListPool<short>::Rent();
    auto* shortsAddress = shorts.get();
    ListPool<short>::Return(std::move(shorts));
    auto ints = ListPool<int>::Rent();
    // This pool holds the same object type as ListPool<short>, whose list is idle at this point.
    // Getting a different object shows that storage is keyed by the pool and not just by the type
    // stored.
    auto asObject = ObjectPool<std::vector<short>>::Rent();
    // Pointers to different vector types can't be compared directly, hence the casts to void*.
    EXPECT_NE(static_cast<void*>(ints.get()), static_cast<void*>(shortsAddress));
    EXPECT_NE(asObject.get(), shortsAddress);
    EXPECT_EQ(ListPool<short>::Storage::LocalCountForTesting(), 1u);
    ListPool<int>::Return(std::move(ints));
    ObjectPool<std::vector<short>>::Return(std::move(asObject));
}

TEST(PoolStorage, EveryCollectionPoolClearsAndKeepsItsInstance) {
    {
        auto set = HashSetPool<int>::Rent();
        set->insert({1, 2, 3});
        auto* address = set.get();
        HashSetPool<int>::Return(std::move(set));
        auto again = HashSetPool<int>::Rent();
        EXPECT_EQ(again.get(), address);
        EXPECT_TRUE(again->empty());
        HashSetPool<int>::Return(std::move(again));
    }
    {
        auto queue = QueuePool<int>::Rent();
        queue->push_back(1);
        QueuePool<int>::Return(std::move(queue));
        // The rented queue is a temporary, so it is destroyed at the end of the statement and does
        // not go back to the pool.
        EXPECT_TRUE(QueuePool<int>::Rent()->empty());
    }
    {
        auto map = DictionaryPool<int, int>::Rent();
        (*map)[1] = 2;
        DictionaryPool<int, int>::Return(std::move(map));
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's argument.
        EXPECT_TRUE((DictionaryPool<int, int>::Rent()->empty()));
    }
    {
        auto sorted = SortedListPool<int, int>::Rent();
        // Added with the larger key first, so finding key 1 at the front shows ordering by key and
        // not by insertion.
        sorted->Add(2, 20);
        sorted->Add(1, 10);
        EXPECT_EQ(sorted->begin()->first, 1);
        SortedListPool<int, int>::Return(std::move(sorted));
        EXPECT_EQ((SortedListPool<int, int>::Rent()->Count()), 0);
    }
    {
        auto queue = BoostedQueuePool<int>::Rent();
        EXPECT_EQ(queue->Capacity(), 4);
        // The fifth element outgrows the capacity of 4 and takes it to 8. Seeing 8 with a count of
        // 0 after the next rent shows that the return cleared the elements but kept the buffer.
        for (int i = 0; i < 5; ++i) {
            queue->Enqueue(i);
        }
        BoostedQueuePool<int>::Return(std::move(queue));
        auto again = BoostedQueuePool<int>::Rent();
        EXPECT_EQ(again->Count(), 0);
        EXPECT_EQ(again->Capacity(), 8);
        BoostedQueuePool<int>::Return(std::move(again));
    }
    {
        auto ring = RingBufferPool<int>::Rent();
        EXPECT_EQ(ring->Capacity(), 60);
        ring->Add(1);
        RingBufferPool<int>::Return(std::move(ring));
        EXPECT_EQ(RingBufferPool<int>::Rent()->Count(), 0);
    }
}

TEST(PoolStorage, EightThreadsRentAndReturnAcrossThreads) {
    using Item = Counted<6>;
    using Storage = ObjectPool<Item>::Storage;
    constexpr int ThreadCount = 8;
    constexpr int Rounds = 2000;
    // Each thread hands half of what it rents to its neighbour, which returns it: the global
    // stack and the per-thread stacks are exercised together, and each thread exits holding
    // idle instances that its flush moves under the lock while others still run.
    std::vector<std::mutex> handoffLocks(ThreadCount);
    std::vector<std::vector<std::unique_ptr<Item>>> handoff(ThreadCount);
    // Holds the workers until all eight have started, so they compete for the pool from the first
    // round.
    std::barrier start(ThreadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < ThreadCount; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < Rounds; ++round) {
                std::vector<std::unique_ptr<Item>> batch;
                for (int i = 0; i < 4; ++i) {
                    batch.push_back(ObjectPool<Item>::Rent());
                    // No assertion reads this back. It writes to an instance that the rent must
                    // have given to this thread alone.
                    batch.back()->State = t;
                }
                {
                    // The modulo closes the ring: thread 7 hands over to thread 0.
                    const int neighbour = (t + 1) % ThreadCount;
                    // Released before the thread locks its own slot below. No thread holds two of
                    // these locks at once, so the ring of neighbours can't deadlock.
                    std::lock_guard lock(handoffLocks[neighbour]);
                    handoff[neighbour].push_back(std::move(batch[0]));
                    handoff[neighbour].push_back(std::move(batch[1]));
                }
                ObjectPool<Item>::Return(std::move(batch[2]));
                ObjectPool<Item>::Return(std::move(batch[3]));
                std::vector<std::unique_ptr<Item>> received;
                {
                    std::lock_guard lock(handoffLocks[t]);
                    // Takes the whole inbox in one swap, which keeps the pool calls outside the
                    // handoff lock.
                    received.swap(handoff[t]);
                }
                for (auto& item : received) {
                    ObjectPool<Item>::Return(std::move(item));
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // A worker may finish its last round before its neighbour makes its last handover, so
    // instances can be left here. With the workers joined, the slots need no lock.
    for (auto& pending : handoff) {
        for (auto& item : pending) {
            ObjectPool<Item>::Return(std::move(item));
        }
    }
    // Idle memory stays bounded: this thread's stack plus the global stack.
    EXPECT_LE(Storage::GlobalCountForTesting(), 200u);
    // The joined workers' stacks are gone, leaving at most 100 + 200 idle instances. It is an
    // upper bound because the exact number depends on how the threads interleaved.
    EXPECT_LE(Item::Alive.load(), 300);
    Storage::ClearForTesting();
    EXPECT_EQ(Item::Alive.load(), 0);
}

}  // namespace
}  // namespace Plumwise::Performance
