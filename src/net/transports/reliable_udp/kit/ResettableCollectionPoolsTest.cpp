/*
 * Checks which elements a resettable pool resets, in what order, and who holds the collection
 * afterwards. Elements append their names to a journal when reset, so one comparison shows both
 * coverage and order. The fixture owns the elements and the collections hold raw pointers, so
 * clearing or destroying a collection leaves the elements alive. Some checks go through the plain
 * pool, because the resettable pool shares its storage.
 */
#include "net/transports/reliable_udp/kit/IPoolResettable.h"
#include "net/transports/reliable_udp/kit/ResettableBoostedQueuePool.h"
#include "net/transports/reliable_udp/kit/ResettableHashSetPool.h"
#include "net/transports/reliable_udp/kit/ResettableListPool.h"
#include "net/transports/reliable_udp/kit/ResettableQueuePool.h"
#include "net/transports/reliable_udp/kit/ResettableRingBufferPool.h"
#include "net/transports/reliable_udp/kit/ResettableT0DictionaryPool.h"
#include "net/transports/reliable_udp/kit/ResettableT0SortedListPool.h"
#include "net/transports/reliable_udp/kit/ResettableT0T1DictionaryPool.h"
#include "net/transports/reliable_udp/kit/ResettableT0T1SortedListPool.h"
#include "net/transports/reliable_udp/kit/ResettableT1DictionaryPool.h"
#include "net/transports/reliable_udp/kit/ResettableT1SortedListPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Plumwise::Performance {
namespace {

// Writes its name to a shared journal when it is reset, so a test sees order and coverage.
struct Named : IPoolResettable {
    Named(std::string name, std::vector<std::string>* journal)
        : Name(std::move(name)), Journal(journal) {}
    void OnReturn() override {
        // Throws before writing to the journal, so the journal ends with the last element that was
        // reset successfully.
        if (Name == "throws") throw std::runtime_error("reset failed");
        Journal->push_back(Name);
    }
    void OnRent() override {}
    std::string Name;
    std::vector<std::string>* Journal;
};

// A new fixture is built for each test, so the journal starts empty, while the pools' stacks carry
// over between tests in the same process. Elements live until the fixture is destroyed, whatever
// happens to the collections holding them.
class ResettableCollectionPools : public ::testing::Test {
protected:
    Named* Make(const std::string& name) {
        _owned.push_back(std::make_unique<Named>(name, &Journal));
        return _owned.back().get();
    }
    std::vector<std::string> Journal;

private:
    // Growing this vector moves the owning pointers and not the elements, so addresses handed out
    // by Make stay valid.
    std::vector<std::unique_ptr<Named>> _owned;
};

TEST_F(ResettableCollectionPools, ListWithANullElementReturnedOrKept) {
    auto list = ResettableListPool<Named*>::Rent();
    auto* address = list.get();
    list->assign({Make("a"), nullptr, Make("c")});
    ResettableListPool<Named*>::Return(list, PoolReturnType::Return);
    EXPECT_EQ(Journal, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(list, nullptr);
    // Rented from the plain pool on purpose: getting the same address back shows that both pools
    // use one storage, and the empty list shows that it was cleared on the way in.
    auto again = ListPool<Named*>::Rent();
    EXPECT_EQ(again.get(), address);
    EXPECT_TRUE(again->empty());

    Journal.clear();
    again->assign({Make("a"), nullptr, Make("c")});
    ResettableListPool<Named*>::Return(again, PoolReturnType::None);
    EXPECT_EQ(Journal, (std::vector<std::string>{"a", "c"}));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->size(), 3u);
    // The only idle list was taken out by the rent above, and None stores nothing, so the stack
    // stays empty.
    EXPECT_EQ(ListPool<Named*>::Storage::LocalCountForTesting(), 0u);

    // With None the list is reset and then destroyed instead of pooled, so the idle count is still
    // 0.
    ResettableListPool<Named*>::ReturnAndNullifyReference(again, PoolReturnType::None);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(ListPool<Named*>::Storage::LocalCountForTesting(), 0u);
}

TEST_F(ResettableCollectionPools, BoostedQueueIsLeftEmptyEvenWhenKept) {
    auto queue = ResettableBoostedQueuePool<Named*>::Rent();
    queue->Enqueue(Make("first"));
    queue->Enqueue(nullptr);
    queue->Enqueue(Make("last"));
    ResettableBoostedQueuePool<Named*>::Return(queue, PoolReturnType::None);
    EXPECT_EQ(Journal, (std::vector<std::string>{"first", "last"}));
    ASSERT_NE(queue, nullptr);
    // The queue's reset step removes elements as it goes, so None keeps the queue object but not
    // its contents, unlike the list above with its 3 elements.
    EXPECT_EQ(queue->Count(), 0);
}

TEST_F(ResettableCollectionPools, DictionaryResetsKeyBeforeValueAndSkipsNulls) {
    auto map = ResettableT0T1DictionaryPool<Named*, Named*>::Rent();
    (*map)[Make("key")] = Make("value");
    (*map)[Make("lonely key")] = nullptr;
    ResettableT0T1DictionaryPool<Named*, Named*>::Return(map, PoolReturnType::Return);
    // Two keys and one value: the null value adds no entry.
    ASSERT_EQ(Journal.size(), 3u);
    // The test doesn't rely on which entry the map visits first, only on a value coming directly
    // after its own key. The assertions stop the test before an end iterator could be
    // dereferenced.
    const auto key = std::find(Journal.begin(), Journal.end(), "key");
    ASSERT_NE(key, Journal.end());
    ASSERT_NE(key + 1, Journal.end());
    EXPECT_EQ(*(key + 1), "value");
    EXPECT_NE(std::find(Journal.begin(), Journal.end(), "lonely key"), Journal.end());

    Journal.clear();
    auto keys = ResettableT0DictionaryPool<Named*, Named*>::Rent();
    (*keys)[Make("k")] = Make("v");
    ResettableT0DictionaryPool<Named*, Named*>::Return(keys, PoolReturnType::Return);
    auto values = ResettableT1DictionaryPool<Named*, Named*>::Rent();
    (*values)[Make("k")] = Make("v");
    ResettableT1DictionaryPool<Named*, Named*>::Return(values, PoolReturnType::Return);
    // The journal spans both returns. The key-only pool adds just "k" and the value-only pool just
    // "v", so the untouched halves leave no trace.
    EXPECT_EQ(Journal, (std::vector<std::string>{"k", "v"}));
}

TEST_F(ResettableCollectionPools, SortedListResetsInKeyOrder) {
    auto sorted = ResettableT1SortedListPool<int, Named*>::Rent();
    // Added as 3, 1, 2, so a journal in key order can't be mistaken for insertion order.
    sorted->Add(3, Make("three"));
    sorted->Add(1, Make("one"));
    sorted->Add(2, Make("two"));
    ResettableT1SortedListPool<int, Named*>::Return(sorted, PoolReturnType::Return);
    EXPECT_EQ(Journal, (std::vector<std::string>{"one", "two", "three"}));

    Journal.clear();
    Named* b = Make("b");
    Named* a = Make("a");
    auto both = ResettableT0T1SortedListPool<Named*, Named*>::Rent();
    both->Add(b, Make("b value"));
    both->Add(a, Make("a value"));
    // The keys are pointers and sort by address, not by name. Which one is lower depends on the
    // allocator, so the expected journal is chosen at run time.
    const bool aFirst = a < b;
    ResettableT0T1SortedListPool<Named*, Named*>::Return(both, PoolReturnType::Return);
    EXPECT_EQ(Journal, aFirst ? (std::vector<std::string>{"a", "a value", "b", "b value"})
                              : (std::vector<std::string>{"b", "b value", "a", "a value"}));

    Journal.clear();
    // Only keys are reset here, so the value type can be a plain int with no OnReturn.
    auto keys = ResettableT0SortedListPool<Named*, int>::Rent();
    keys->Add(Make("only"), 1);
    ResettableT0SortedListPool<Named*, int>::Return(keys, PoolReturnType::Return);
    EXPECT_EQ(Journal, (std::vector<std::string>{"only"}));
}

TEST_F(ResettableCollectionPools, OtherCollectionsResetEveryElement) {
    auto set = ResettableHashSetPool<Named*>::Rent();
    // A single element, because a hash set's iteration order isn't fixed and the journal below is
    // compared exactly.
    set->insert(Make("s"));
    ResettableHashSetPool<Named*>::Return(set, PoolReturnType::Return);
    auto queue = ResettableQueuePool<Named*>::Rent();
    queue->push_back(Make("q1"));
    queue->push_back(Make("q2"));
    ResettableQueuePool<Named*>::Return(queue, PoolReturnType::None);
    EXPECT_EQ(queue->size(), 2u);  // left in the queue
    auto ring = ResettableRingBufferPool<Named*>::Rent();
    ring->Add(Make("r1"));
    ring->Add(Make("r2"));
    ResettableRingBufferPool<Named*>::Return(ring, PoolReturnType::Return);
    // Follows the order of the three Return calls, and within the queue and the ring the order of
    // insertion.
    EXPECT_EQ(Journal, (std::vector<std::string>{"s", "q1", "q2", "r1", "r2"}));
}

TEST_F(ResettableCollectionPools, ThrowingElementEndsTheWalkAndKeepsTheCollection) {
    auto list = ResettableListPool<Named*>::Rent();
    list->assign({Make("a"), Make("throws"), Make("c")});
    // The walk resets "a", fails on the second element and doesn't reach "c". The exception leaves
    // before the list is handed to the plain pool, so the caller still holds it with its 3
    // elements.
    EXPECT_THROW(ResettableListPool<Named*>::Return(list, PoolReturnType::Return),
                 std::runtime_error);
    EXPECT_EQ(Journal, (std::vector<std::string>{"a"}));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 3u);

    Journal.clear();
    auto queue = ResettableBoostedQueuePool<Named*>::Rent();
    queue->Enqueue(Make("a"));
    queue->Enqueue(Make("throws"));
    queue->Enqueue(Make("c"));
    // An element is dequeued before its reset, so the failing one is already out when the
    // exception leaves: 3 - 2 = 1 remains, and that is "c".
    EXPECT_THROW(ResettableBoostedQueuePool<Named*>::Return(queue, PoolReturnType::Return),
                 std::runtime_error);
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->Count(), 1);  // the two dequeued so far are out
}

}  // namespace
}  // namespace Plumwise::Performance
