#pragma once

#include <string>
#include <utility>

namespace Hobnook::Net::Lobby {

// A player's online-services product user id: the key of rosters, join
// orders and voice. Two ids are equal when their texts are equal, exactly.
struct PlayerId {
    std::string Value;

    PlayerId() = default;
    explicit PlayerId(std::string value) : Value(std::move(value)) {}

    bool IsValid() const { return !Value.empty(); }
    // For log lines: the value, or "<none>" when there is none.
    std::string ToString() const { return Value.empty() ? std::string("<none>") : Value; }

    bool operator==(const PlayerId&) const = default;
};

}  // namespace Hobnook::Net::Lobby
