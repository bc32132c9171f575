#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace Platform::Async::Detail {

// The shared state behind a source and its tokens.
class CancellationState {
public:
    bool IsCanceled() const;
    // Returns 0 when the callback ran at once because cancellation was already requested.
    std::uint64_t Add(std::function<void()> callback);
    void Remove(std::uint64_t id);
    void Cancel();

private:
    mutable std::mutex _mutex;
    bool _canceled = false;
    std::uint64_t _nextId = 1;
    std::map<std::uint64_t, std::function<void()>> _callbacks;
};

}  // namespace Platform::Async::Detail
