/*
 * Picks the local player's display name and character id by trying the given values in order and
 * falling back to constants, without keeping any state.
 */
#include "net/session/LocalPlayerIdentity.h"

#include "net/session/intent/SessionText.h"

namespace Hobnook::Net::Session {

std::string LocalPlayerIdentity::ResolveName(std::string_view savedName, std::string_view isolatedInstanceId,
                                             std::string_view productUserId) {
    if (!savedName.empty() && savedName != "null") {
        return std::string(savedName);
    }
    if (!isolatedInstanceId.empty()) {
        return "Player " + std::string(isolatedInstanceId);
    }
    if (!productUserId.empty()) {
        // substr stops at the end of a short id, so "ab" gives "Player ab" and "0002abcd" gives
        // "Player 0002".
        return "Player " + std::string(productUserId.substr(0, 4));
    }
    return "Player";
}

std::string LocalPlayerIdentity::ResolveCharacterId(std::string_view savedSkin) {
    return SessionText::IsBlank(savedSkin) ? std::string(DefaultCharacterId) : std::string(savedSkin);
}

}  // namespace Hobnook::Net::Session
