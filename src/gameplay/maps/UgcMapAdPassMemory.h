#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Hobnook::Gameplay::Maps {

// The ad passes one signed-in player won during this run of the app: map id
// (ignoring ASCII letter case) to the pass's end in UTC Unix seconds. Bound
// to one user id: binding another forgets every pass. Main thread only.
class UgcMapAdPassMemory {
public:
    static void BindUid(std::string_view uid);
    static const std::string& BoundUid();
    // Refused for another user, a blank map id or an expiry of 0 or less; a newer pass replaces an older one.
    static bool Record(std::string_view expectedUid, std::string_view mapId, std::int64_t expiresAtUtc);
    static bool HasActivePass(std::string_view mapId, std::int64_t nowUtc);
    // Bound to uid first, so another player's passes are forgotten and never
    // answer for this one.
    static bool HasActivePassFor(std::string_view uid, std::string_view mapId, std::int64_t nowUtc);
    static int PassCount();
    static void ResetStatics();
};

}  // namespace Hobnook::Gameplay::Maps
