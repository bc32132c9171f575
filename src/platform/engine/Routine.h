#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace Platform::Engine {

class RoutineRunner;

// Names a started routine; 0 names none. Stop it through its host component
// or the runner.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle& other) const { return id == other.id; }
};

// A routine: a coroutine that runs across frames. Write it as a function that
// returns Routine and uses co_await on the waits below, or on another Routine
// to run it nested and wait for its end. The runner resumes routines once per
// frame, after the updates; every wait lasts at least until the next frame.
// Stopping a routine destroys it, so the destructors of its locals (its
// cleanup) run; an exception it lets escape is logged and ends it.
class Routine {
public:
    enum class WaitKind { None, NextFrame, GameTime, RealTime, Nested, Until, OtherRoutine };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        int yieldFrame = 0;
        double until = 0.0;
        std::function<bool()> predicate;
        std::uint64_t otherRoutine = 0;
        std::coroutine_handle<promise_type> nested;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(CoroutineHandle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    CoroutineHandle Coroutine() const { return _handle; }

    // Awaiting a routine runs it nested: at once up to its first wait, then
    // alongside until it ends. Its exception comes out of the co_await.
    struct NestedAwaiter {
        CoroutineHandle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(CoroutineHandle parent);
        void await_resume();
    };
    NestedAwaiter operator co_await() & { return {_handle}; }
    NestedAwaiter operator co_await() && { return {_handle}; }

private:
    CoroutineHandle _handle;
};

// co_await NextFrame{}: resume next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

// co_await WaitForSeconds{s}: s seconds of game time, which the time scale slows or stops.
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

// co_await WaitForSecondsRealtime{s}: s seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

// co_await WaitUntil{predicate}: checked once per frame from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine);
    void await_resume() const noexcept {}
};

// co_await WaitForRoutine{handle}: until another started routine has ended or been stopped.
struct WaitForRoutine {
    RoutineHandle other;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle routine) const;
    void await_resume() const noexcept {}
};

}  // namespace Platform::Engine
