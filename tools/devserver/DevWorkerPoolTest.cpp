/*
 * Checks the pool from outside: jobs run away from the posting thread, a throwing job does not
 * keep later ones from finishing, and a stopped pool refuses work.
 */
#include "DevWorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/engine/Log.h"

namespace Hobnook::DevServer {
namespace {

// Bounds the wait, so that a lost job fails the test instead of hanging it.
constexpr std::chrono::seconds Limit{10};

TEST(DevWorkerPool, RunsJobsOffTheCallersThreadAndSurvivesOneThatThrows) {
    Platform::Engine::LogCapture log;
    DevWorkerPool pool(2);
    std::mutex mutex;
    std::condition_variable done;
    int finished = 0;
    bool onCaller = false;
    const std::thread::id caller = std::this_thread::get_id();
    ASSERT_TRUE(pool.Post([] { throw std::runtime_error("a broken job"); }));
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(pool.Post([&] {
            std::lock_guard lock(mutex);
            onCaller = onCaller || std::this_thread::get_id() == caller;
            ++finished;
            done.notify_all();
        }));
    }
    std::unique_lock lock(mutex);
    // Eight counts the jobs of the loop; the throwing one never reaches the counter.
    ASSERT_TRUE(done.wait_for(lock, Limit, [&] { return finished == 8; }));
    EXPECT_FALSE(onCaller);
}

TEST(DevWorkerPool, AStoppedPoolTakesNoMoreJobs) {
    DevWorkerPool pool(1);
    pool.Stop();
    std::atomic<bool> ran{false};
    EXPECT_FALSE(pool.Post([&] { ran = true; }));
    // Stopping again must be harmless, and the destructor does it once more.
    pool.Stop();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace Hobnook::DevServer
