#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Net::Session {

// The name, look and gender the local player shows in a room, from what is
// saved on this device.
class LocalPlayerIdentity {
public:
    static constexpr std::string_view DefaultCharacterId = "duck.default";

    // The saved name unless empty or "null"; in an isolated test instance
    // "Player <instance>"; else "Player " + the first 4 characters of the
    // product user id; "Player" without one.
    static std::string ResolveName(std::string_view savedName, std::string_view isolatedInstanceId,
                                   std::string_view productUserId);
    // The saved skin, or "duck.default" when unset.
    static std::string ResolveCharacterId(std::string_view savedSkin);
    static std::string ResolveGender() { return "Male"; }
};

}  // namespace Hobnook::Net::Session
