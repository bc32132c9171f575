#pragma once

#include "net/transports/reliable_udp/kit/ThreadLocalStackWrapper.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Plumwise::Performance {

// The two tiers behind one pool: a stack of idle instances per thread, used without a lock, and
// one global stack under the pool's lock, which takes the overflow and a thread's instances when
// the thread ends. `TPool` keys the storage, so two pools of the same object type never share.
//
// No caller code runs under the lock: instances are reset before they are stored, created after
// the lock is released, and a surplus instance is destroyed after it.
template <typename TPool, typename TObject>
class PoolStorage {
public:
    static constexpr std::size_t MaximumThreadLocalStackSize = 100;
    static constexpr std::size_t MaximumGlobalStackSize = 200;

    // An idle instance (this thread's newest, else the global stack's), or a new one.
    static std::unique_ptr<TObject> Rent() {
        if (!ThreadTornDown()) {
            typename Wrapper::Stack& local = ThreadWrapper().LocalStack;
            if (!local.empty()) {
                std::unique_ptr<TObject> instance = std::move(local.back());
                local.pop_back();
                return instance;
            }
        }
        {
            Global& global = GlobalState();
            std::lock_guard lock(global.Lock);
            if (!global.Stack.empty()) {
                std::unique_ptr<TObject> instance = std::move(global.Stack.back());
                global.Stack.pop_back();
                return instance;
            }
        }
        return std::make_unique<TObject>();
    }

    // Keeps an already reset instance for reuse, or destroys it when both stacks are full.
    static void Store(std::unique_ptr<TObject> instance) {
        if (!instance) {
            return;
        }
        if (!ThreadTornDown()) {
            typename Wrapper::Stack& local = ThreadWrapper().LocalStack;
            if (local.size() < MaximumThreadLocalStackSize) {
                local.push_back(std::move(instance));
                return;
            }
        }
        Global& global = GlobalState();
        std::lock_guard lock(global.Lock);
        if (global.Stack.size() < MaximumGlobalStackSize) {
            global.Stack.push_back(std::move(instance));
        }
        // A surplus instance is destroyed as it leaves scope, after the lock (declared later)
        // has been released.
    }

    static std::size_t LocalCountForTesting() {
        return ThreadTornDown() ? 0 : ThreadWrapper().LocalStack.size();
    }

    static std::size_t GlobalCountForTesting() {
        Global& global = GlobalState();
        std::lock_guard lock(global.Lock);
        return global.Stack.size();
    }

    // Destroys every idle instance of the calling thread and of the global stack.
    static void ClearForTesting() {
        typename Wrapper::Stack local = std::move(ThreadWrapper().LocalStack);
        ThreadWrapper().LocalStack.clear();
        std::vector<std::unique_ptr<TObject>> global;
        {
            Global& state = GlobalState();
            std::lock_guard lock(state.Lock);
            global.swap(state.Stack);
            state.Stack.reserve(MaximumGlobalStackSize);
        }
    }

private:
    using Wrapper = ThreadLocalStackWrapper<TObject>;

    struct Global {
        Global() { Stack.reserve(MaximumGlobalStackSize); }
        std::mutex Lock;
        std::vector<std::unique_ptr<TObject>> Stack;
    };

    // Never destroyed: threads that end after the process's statics were torn down still flush.
    static Global& GlobalState() {
        static Global* global = new Global();
        return *global;
    }

    // Set once this thread's wrapper has been flushed at thread exit: an instance given back
    // later on the same thread (by another thread-local's destructor) goes straight to the
    // global stack instead of touching the destroyed wrapper. A plain bool outlives every
    // thread-local object that has a destructor.
    static bool& ThreadTornDown() {
        thread_local bool tornDown = false;
        return tornDown;
    }

    static Wrapper& ThreadWrapper() {
        thread_local Wrapper wrapper(&Flush, MaximumThreadLocalStackSize);
        return wrapper;
    }

    // A thread's clean-up: moves its idle instances into the global stack until it is full.
    static void Flush(typename Wrapper::Stack& localStack) {
        ThreadTornDown() = true;
        if (localStack.empty()) {
            return;
        }
        Global& global = GlobalState();
        std::lock_guard lock(global.Lock);
        while (!localStack.empty() && global.Stack.size() < MaximumGlobalStackSize) {
            global.Stack.push_back(std::move(localStack.back()));
            localStack.pop_back();
        }
    }
};

}  // namespace Plumwise::Performance
