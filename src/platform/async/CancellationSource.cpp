/*
 * Lets the owner of an operation cancel it, directly, through a parent token or after a delay. A
 * source and its tokens share one CancellationState, and all three routes end in that state's
 * Cancel, which acts only once. Parent callbacks and timers refer to the state weakly, so neither
 * keeps it alive.
 */
#include "platform/async/CancellationSource.h"

#include "platform/async/CancellationState.h"
#include "platform/async/Dispatcher.h"

namespace Platform::Async {

CancellationSource::CancellationSource()
    : _state(std::make_shared<Detail::CancellationState>()),
      _cancelAfterGeneration(std::make_shared<std::uint64_t>(0)) {}

// Delegating first matters: Link needs the state that the default constructor makes. An empty list
// gives an ordinary, unlinked source.
CancellationSource::CancellationSource(std::initializer_list<CancellationToken> links)
    : CancellationSource() {
    for (const CancellationToken& token : links) {
        Link(token);
    }
}

CancellationSource::CancellationSource(const std::vector<CancellationToken>& links) : CancellationSource() {
    for (const CancellationToken& token : links) {
        Link(token);
    }
}

CancellationSource::~CancellationSource() = default;
// A move leaves the other source without a state, so afterwards it may only be destroyed or
// assigned to.
CancellationSource::CancellationSource(CancellationSource&&) noexcept = default;
CancellationSource& CancellationSource::operator=(CancellationSource&&) noexcept = default;

// If the token is already cancelled, Register runs the callback at once and this source starts out
// cancelled. Nothing is registered in the other direction, so cancelling this source leaves the
// parent alone.
void CancellationSource::Link(const CancellationToken& token) {
    std::weak_ptr<Detail::CancellationState> weak = _state;
    _links.push_back(token.Register([weak] {
        if (std::shared_ptr<Detail::CancellationState> state = weak.lock()) {
            state->Cancel();
        }
    }));
}

CancellationToken CancellationSource::Token() const {
    return CancellationToken(_state);
}

bool CancellationSource::IsCancellationRequested() const {
    return _state->IsCanceled();
}

void CancellationSource::Cancel() {
    _state->Cancel();
}

void CancellationSource::CancelAfter(std::chrono::milliseconds delay) {
    // The timer holds only weak references, so a source that is gone or a
    // deadline that was replaced makes it do nothing when it fires.
    const std::uint64_t generation = ++*_cancelAfterGeneration;
    std::weak_ptr<Detail::CancellationState> weakState = _state;
    // Tokens can keep the state alive after the source is gone, so the state alone cannot tell.
    // The counter is not shared with tokens, and its expiry shows that the source went.
    std::weak_ptr<std::uint64_t> weakGeneration = _cancelAfterGeneration;
    Dispatcher::Main().PostAfter(delay, [weakState, weakGeneration, generation] {
        std::shared_ptr<std::uint64_t> current = weakGeneration.lock();
        std::shared_ptr<Detail::CancellationState> state = weakState.lock();
        // After CancelAfter(100) and then CancelAfter(500) the counter is 2; the first timer still
        // fires at 100, but carries 1 and does nothing.
        if (current && state && *current == generation) {
            state->Cancel();
        }
    });
}

}  // namespace Platform::Async
