#include "net/transports/reliable_udp/LoopThread.h"

#include "net/transports/reliable_udp/QuorvelTestSupport.h"

#include <gtest/gtest.h>

#include <future>

namespace QuorvelSocket::Core {
namespace {

using namespace std::chrono_literals;
using Testing::WaitUntil;

TEST(LoopThread, StopAllJoinsLoopsThatEndAndLetsGoOfOneStillBlockedAtTheBound) {
    auto endingState = std::make_shared<int>(0);
    auto blockedState = std::make_shared<int>(0);
    const std::weak_ptr<int> endingAlive = endingState;
    const std::weak_ptr<int> blockedAlive = blockedState;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> blockedEntered;

    LoopThread ending;
    LoopThread blocked;
    ending.Start(std::move(endingState), [](std::stop_token stopToken) {
        while (!stopToken.stop_requested()) {
            std::this_thread::yield();
        }
    });
    blocked.Start(std::move(blockedState), [released, &blockedEntered](std::stop_token) {
        blockedEntered.set_value();
        released.wait();
    });
    ASSERT_EQ(blockedEntered.get_future().wait_for(5s), std::future_status::ready);

    LoopThread* loops[] = {&ending, &blocked};
    LoopThread::StopAll(loops, 20ms);
    EXPECT_TRUE(endingAlive.expired()) << "joined: what it held is gone";
    EXPECT_FALSE(blockedAlive.expired()) << "let go: it still holds what it uses";
    EXPECT_FALSE(ending.IsStarted());
    EXPECT_FALSE(blocked.IsStarted());

    release.set_value();
    EXPECT_TRUE(WaitUntil([&] { return blockedAlive.expired(); }));
}

// The loop's owner lives in what the loop holds; the loop stops itself and the outside lets go.
TEST(LoopThread, ALoopThatStopsItselfKeepsWhatItUsesUntilItReturns) {
    struct Owner {
        LoopThread Loop;
    };
    auto owner = std::make_shared<Owner>();
    const std::weak_ptr<Owner> ownerAlive = owner;
    std::promise<void> stopped;
    std::promise<void> dropped;
    std::shared_future<void> droppedSeen = dropped.get_future().share();
    Owner& state = *owner;
    state.Loop.Start(owner, [&state, &stopped, droppedSeen](std::stop_token) {
        LoopThread* self[] = {&state.Loop};
        LoopThread::StopAll(self, 5000ms);
        stopped.set_value();
        droppedSeen.wait();
    });
    ASSERT_EQ(stopped.get_future().wait_for(5s), std::future_status::ready) << "never waits for itself";
    owner.reset();
    EXPECT_FALSE(ownerAlive.expired());
    dropped.set_value();
    EXPECT_TRUE(WaitUntil([&] { return ownerAlive.expired(); }));
}

}  // namespace
}  // namespace QuorvelSocket::Core
