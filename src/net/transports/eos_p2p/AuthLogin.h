#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/eos/AuthInterface.h"

namespace Hobnook::Net::Transports {

// The Epic account login that a developer credential goes through first.
class AuthLogin {
public:
    std::optional<Platform::Eos::AuthLoginCallbackInfo> loginCallbackInfo;

    // Fills the record with the answer, or TimedOut after the time-out.
    static Platform::Engine::Routine Login(Platform::Eos::AuthInterface* auth, std::shared_ptr<AuthLogin> out,
                                           std::string id, std::string token,
                                           Platform::Eos::LoginCredentialType loginCredentialType,
                                           Platform::Eos::ExternalCredentialType externalCredentialType,
                                           Platform::Eos::AuthScopeFlags scopeFlags, float timeout);

private:
    bool _ended = false;
};

}  // namespace Hobnook::Net::Transports
