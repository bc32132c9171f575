#pragma once

#include <optional>

namespace Hobnook::Net::Transports {

enum class AdmissionVerdict : int { Admit = 0, NotAdmitted = 1, ServerFull = 2 };

// Whether the server accepts a player's connection request. The session
// layer may supply a predicate (the room's members); without one every
// player is admitted. A full server refuses whoever asks next; a stranger
// hears "not admitted" whatever the room's size.
class ServerAdmissionRules {
public:
    // predicateAccepts is empty when no predicate is set. connectionCount
    // counts the table's records (the host's own client has none).
    static AdmissionVerdict Decide(std::optional<bool> predicateAccepts, int connectionCount, int maximumClients);
    static const char* Describe(AdmissionVerdict verdict);
};

}  // namespace Hobnook::Net::Transports
