#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/eos/ConnectInterface.h"

namespace Hobnook::Net::Transports {

// Makes the Connect account for a credential that has none yet.
class ConnectCreateUser {
public:
    std::optional<Platform::Eos::CreateUserCallbackInfo> createUserCallbackInfo;

    // Fills the record with the answer, or TimedOut once the time-out passed
    // first (a later answer is then ignored). co_await the routine to wait.
    static Platform::Engine::Routine CreateUser(Platform::Eos::ConnectInterface* connect,
                                                std::shared_ptr<ConnectCreateUser> out,
                                                std::string continuanceToken, float timeout);

private:
    bool _ended = false;
};

}  // namespace Hobnook::Net::Transports
