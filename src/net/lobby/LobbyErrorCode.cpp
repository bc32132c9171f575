/*
 * Turns an online service result into error text, with empty text meaning no error.
 */
#include "net/lobby/LobbyErrorCode.h"

namespace Hobnook::Net::Lobby {

std::string LobbyErrorCode::FromResult(Platform::Eos::Result result) {
    if (result == Platform::Eos::Result::Success) {
        return {};
    }
    return std::string(Platform::Eos::ToString(result));
}

}  // namespace Hobnook::Net::Lobby
