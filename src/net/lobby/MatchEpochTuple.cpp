#include "net/lobby/MatchEpochTuple.h"

#include <limits>

namespace Hobnook::Net::Lobby {

using Schema = LobbyAttributeSchema;

std::vector<LobbyAttributeEntry> MatchEpochTuple::OpenAttributes(std::int32_t epoch) {
    return {
        {std::string(Schema::MatchStarted), std::string(Schema::FlagOn)},
        {std::string(Schema::MatchPhase), std::string(Schema::PhaseInMatch)},
        {std::string(Schema::MatchEpoch), Schema::FormatInvariantInt(epoch)},
    };
}

std::vector<LobbyAttributeEntry> MatchEpochTuple::CloseAttributes() {
    return {
        {std::string(Schema::MatchStarted), std::string(Schema::FlagOff)},
        {std::string(Schema::MatchPhase), std::string(Schema::PhaseLobby)},
    };
}

bool MatchEpochTuple::IsOpen(const std::optional<std::string>& started,
                             const std::optional<std::string>& phase) {
    return Schema::ReadFlag(started) && phase.has_value() && *phase == Schema::PhaseInMatch;
}

std::optional<std::int32_t> MatchEpochTuple::NextEpoch(const std::optional<std::string>& currentEpoch) {
    const std::int32_t current = Schema::ReadEpoch(currentEpoch);
    if (current == std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return current + 1;
}

std::vector<LobbyAttributeEntry> MatchEpochTuple::InitialAttributes() {
    std::vector<LobbyAttributeEntry> attributes = CloseAttributes();
    attributes.push_back({std::string(Schema::MatchEpoch), Schema::FormatInvariantInt(0)});
    return attributes;
}

}  // namespace Hobnook::Net::Lobby
