/*
 * These tests check that renting and returning through ResettableObjectPool runs OnRent and
 * OnReturn, and that storage is shared with the plain ObjectPool of the same type. Each test uses
 * its own element type, because pooled objects outlive a test and the storage counts are asserted
 * per type. The types record calls, return a nested object or throw on demand, so the tests can
 * follow an object from rent to return, or to its destruction when a reset fails.
 */
#include "net/transports/reliable_udp/kit/ResettableObjectPool.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Plumwise::Performance {
namespace {

struct Tracked : IPoolResettable {
    void OnReturn() override { ++Returns; }
    void OnRent() override { ++Rents; }
    int Returns = 0;
    int Rents = 0;
};

TEST(ResettableObjectPool, RentAndReturnCallTheResetsInOrder) {
    auto item = ResettableObjectPool<Tracked>::Rent();
    EXPECT_EQ(item->Rents, 1);
    EXPECT_EQ(item->Returns, 0);
    Tracked* address = item.get();
    ResettableObjectPool<Tracked>::ReturnAndNullifyReference(item);
    EXPECT_EQ(item, nullptr);

    auto again = ResettableObjectPool<Tracked>::Rent();
    // The same address proves that the stored object came back, so its counters carry over: two
    // rents by now and one return.
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->Rents, 2);
    EXPECT_EQ(again->Returns, 1);
    ResettableObjectPool<Tracked>::Return(std::move(again));
    // The plain pool of the same type shares the storage.
    auto plain = ObjectPool<Tracked>::Rent();
    EXPECT_EQ(plain.get(), address);
    // The plain pool hands out the same object without calling OnRent, so the count stays at 2.
    EXPECT_EQ(plain->Rents, 2);
    ObjectPool<Tracked>::Return(std::move(plain));
}

struct Quiet : IPoolResettable {
    void OnReturn() override {}
    void OnRent() override {}
};

TEST(ResettableObjectPool, NullCallsAndStoresNothing) {
    ResettableObjectPool<Quiet>::Return(nullptr);
    std::unique_ptr<Quiet> none;
    ResettableObjectPool<Quiet>::ReturnAndNullifyReference(none);
    EXPECT_EQ(ObjectPool<Quiet>::Storage::LocalCountForTesting(), 0u);
}

// Like a connection that gives back the splitter it rented: an OnReturn that returns another
// object of its own type.
struct Owner : IPoolResettable {
    // The recursion ends at the child: its own Child is null, and returning null does nothing.
    void OnReturn() override { ResettableObjectPool<Owner>::ReturnAndNullifyReference(Child); }
    void OnRent() override {}
    std::unique_ptr<Owner> Child;
};

TEST(ResettableObjectPool, OnReturnMayReturnAnotherOfItsTypeWithoutWaiting) {
    auto owner = ResettableObjectPool<Owner>::Rent();
    owner->Child = ResettableObjectPool<Owner>::Rent();
    // Fill this thread's stack so that both objects go through the global stack's lock.
    std::vector<std::unique_ptr<Owner>> filler;
    // The expected global count of 2 needs these 100 to fill this thread's stack exactly, with
    // none spilling over. Their Child is null, so returning them adds nothing further.
    for (int i = 0; i < 100; ++i) {
        filler.push_back(std::make_unique<Owner>());
    }
    for (auto& item : filler) {
        ResettableObjectPool<Owner>::Return(std::move(item));
    }
    // OnReturn gives the child back before the owner itself is stored. If it ran with the global
    // stack's lock held, the nested return would wait for that same lock.
    ResettableObjectPool<Owner>::Return(std::move(owner));
    EXPECT_EQ(ObjectPool<Owner>::Storage::GlobalCountForTesting(), 2u);
    ObjectPool<Owner>::Storage::ClearForTesting();
}

struct Failing : IPoolResettable {
    static inline int Alive = 0;
    Failing() { ++Alive; }
    ~Failing() override { --Alive; }
    void OnReturn() override {
        if (FailReturn) throw std::runtime_error("return failed");
    }
    void OnRent() override {
        // Static, unlike FailReturn, because Rent creates the object and calls OnRent before the
        // test can reach it. The flag drops before the throw, so a single rent fails.
        if (FailRentNext) {
            FailRentNext = false;
            throw std::runtime_error("rent failed");
        }
    }
    bool FailReturn = false;
    static inline bool FailRentNext = false;
};

TEST(ResettableObjectPool, ThrowingResetsReachTheCallerAndStoreNothing) {
    auto item = ResettableObjectPool<Failing>::Rent();
    item->FailReturn = true;
    EXPECT_THROW(ResettableObjectPool<Failing>::Return(std::move(item)), std::runtime_error);
    EXPECT_EQ(ObjectPool<Failing>::Storage::LocalCountForTesting(), 0u);
    // Return took ownership, so the object whose reset threw is destroyed, not leaked or pooled.
    EXPECT_EQ(Failing::Alive, 0);

    Failing::FailRentNext = true;
    // The pool is empty here, so Rent builds a new object, and its failing OnRent must destroy it
    // again.
    EXPECT_THROW(ResettableObjectPool<Failing>::Rent(), std::runtime_error);
    EXPECT_EQ(Failing::Alive, 0);
    EXPECT_EQ(ObjectPool<Failing>::Storage::LocalCountForTesting(), 0u);
}

}  // namespace
}  // namespace Plumwise::Performance
