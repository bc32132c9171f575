#pragma once

#include <functional>
#include <optional>

namespace Platform::Eos {

// For tests and tools that drive platforms by ticking them: starts an
// operation that answers through a callback, then ticks with the caller's
// own tickUntil until the answer is in. The default info (an
// UnexpectedError) when no answer came before tickUntil gave up.
template <typename Info>
Info AwaitCallback(const std::function<void(std::function<void(const Info&)>)>& start,
                   const std::function<bool(const std::function<bool()>&)>& tickUntil) {
    std::optional<Info> answer;
    start([&answer](const Info& info) { answer = info; });
    tickUntil([&answer] { return answer.has_value(); });
    return answer.value_or(Info{});
}

}  // namespace Platform::Eos
