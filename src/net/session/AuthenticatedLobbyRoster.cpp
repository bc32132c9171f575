#include "net/session/AuthenticatedLobbyRoster.h"

#include <algorithm>

#include "net/session/intent/SessionText.h"

namespace Hobnook::Net::Session {

std::optional<std::vector<std::string>> AuthenticatedLobbyRoster::TryResolve(
    const std::vector<Lobby::LobbyMemberSnapshot>& rows, bool requireReady) {
    std::vector<std::string> ids;
    for (const Lobby::LobbyMemberSnapshot& row : rows) {
        if (SessionText::IsBlank(row.Member.Value) || (requireReady && !row.IsReady)) {
            return std::nullopt;
        }
        ids.push_back(row.Member.Value);
    }
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) {
        return std::nullopt;
    }
    return ids;
}

}  // namespace Hobnook::Net::Session
