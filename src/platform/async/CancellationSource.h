#pragma once

#include <chrono>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/async/CancellationToken.h"

namespace Platform::Async {

// Owns a cancellation: hands out tokens and cancels them all at once.
// Destroying a source does not cancel its tokens; it only drops its links
// and its pending cancel-after. To start over after a cancel, make a new
// source.
class CancellationSource {
public:
    CancellationSource();
    // A source that is also cancelled as soon as any of the given tokens is.
    explicit CancellationSource(std::initializer_list<CancellationToken> links);
    explicit CancellationSource(const std::vector<CancellationToken>& links);
    ~CancellationSource();
    CancellationSource(CancellationSource&&) noexcept;
    CancellationSource& operator=(CancellationSource&&) noexcept;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    CancellationToken Token() const;
    bool IsCancellationRequested() const;

    // Runs the registered callbacks once; later calls do nothing.
    void Cancel();
    // Cancels when the main dispatcher's clock has moved on by the delay. A
    // second call replaces the first deadline.
    void CancelAfter(std::chrono::milliseconds delay);

private:
    void Link(const CancellationToken& token);

    std::shared_ptr<Detail::CancellationState> _state;
    std::vector<CancellationRegistration> _links;
    std::shared_ptr<std::uint64_t> _cancelAfterGeneration;
};

}  // namespace Platform::Async
