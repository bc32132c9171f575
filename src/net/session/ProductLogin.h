#pragma once

#include <chrono>

#include "net/lobby/PlayerId.h"
#include "platform/async/Task.h"

namespace Platform::Eos {
class PlatformInterface;
}

namespace Hobnook::Net::Session {

// The online login by device id: reuses a user already logged in on the
// platform, else registers the device and creates the product user as
// needed. An invalid id means the login failed or no answer came in time.
class ProductLogin {
public:
    static constexpr std::chrono::milliseconds Watchdog{45000};

    static Platform::Async::Task<Lobby::PlayerId> LoginAsync(Platform::Eos::PlatformInterface& platform);
    // The user already logged in; invalid for none.
    static Lobby::PlayerId LoggedInUser(Platform::Eos::PlatformInterface& platform);
};

}  // namespace Hobnook::Net::Session
