#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Platform::Async {

namespace Detail {
class CancellationState;
}

// Keeps a cancellation callback registered for as long as it lives.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, std::uint64_t id)
        : _state(std::move(state)), _id(id) {}
    ~CancellationRegistration() { Dispose(); }
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;

    // Removes the callback; it will not run after this returns (unless it
    // is running right now on another thread).
    void Dispose();

private:
    std::weak_ptr<Detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

// What an operation looks at to learn that its caller gave up. A token made
// with the default constructor is never cancelled. Cheap to copy.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : _state(std::move(state)) {}

    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return _state != nullptr; }
    // Throws CanceledError once cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // The callback runs on the cancelling thread when Cancel is called, or
    // at once when cancellation was already requested. A callback that throws
    // is logged. Never runs for a token that cannot be cancelled.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

}  // namespace Platform::Async
