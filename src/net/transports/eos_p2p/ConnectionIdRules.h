#pragma once

#include <cstdint>
#include <optional>

namespace Hobnook::Net::Transports {

// Which connection id the server hands to a player it has not seen yet.
// Ids count up from 1 for the whole process; 32767 always names the host's
// own in-process client, so the counter steps over it, and once the id
// range is spent no more ids are given rather than wrapping into ids that
// are still in use.
class ConnectionIdRules {
public:
    static constexpr int ClientHostId = 32767;
    static constexpr std::int64_t FirstId = 1;

    struct Taken {
        int Id = 0;
        std::int64_t NextLatestId = 0;
    };

    // The id for the counter's value and the counter's next value; empty
    // when no id is left.
    static std::optional<Taken> Take(std::int64_t latestId);
};

}  // namespace Hobnook::Net::Transports
