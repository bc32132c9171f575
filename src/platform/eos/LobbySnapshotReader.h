#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>

#include "platform/eos/LobbySnapshot.h"

namespace Platform::Eos {

// Reads a lobby description from the services. Refuses (empty) anything
// without a lobby id or whose owner or members are not valid user ids, so
// a damaged message never becomes a half-filled lobby.
class LobbySnapshotReader {
public:
    static std::optional<LobbySnapshot> Read(const nlohmann::json& lobby);
};

}  // namespace Platform::Eos
