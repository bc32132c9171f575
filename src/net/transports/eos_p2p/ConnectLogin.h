#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/eos/ConnectInterface.h"

namespace Hobnook::Net::Transports {

// One Connect login. When the services answer InvalidUser and account
// creation is allowed, it creates the account and logs in once more
// (without creating again); that login's answer becomes this one's.
class ConnectLogin {
public:
    std::optional<Platform::Eos::ConnectLoginCallbackInfo> loginCallbackInfo;

    static Platform::Eos::ConnectLoginOptions OptionsFor(const std::string& token,
                                                         Platform::Eos::ExternalCredentialType type,
                                                         const std::string& displayName);

    // Fills the record with the final answer, or TimedOut when the login
    // itself had no answer by its time-out (a later answer is ignored).
    static Platform::Engine::Routine Login(Platform::Eos::ConnectInterface* connect,
                                           std::shared_ptr<ConnectLogin> out, std::string token,
                                           Platform::Eos::ExternalCredentialType type, std::string displayName,
                                           bool createConnectAccount, float timeout);

private:
    bool _ended = false;
};

}  // namespace Hobnook::Net::Transports
