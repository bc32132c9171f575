#pragma once

#include <memory>
#include <string>

#include "net/transports/eos_p2p/AuthDataLogin.h"
#include "net/transports/eos_p2p/EosServices.h"
#include "platform/eos/EosTypes.h"

namespace Hobnook::Net::Transports {

// The settings of an online-services login. The transport keeps one; the
// lobby and start-up code build their own.
class AuthData {
public:
    Platform::Eos::LoginCredentialType loginCredentialType = Platform::Eos::LoginCredentialType::DeviceCode;
    Platform::Eos::ExternalCredentialType externalCredentialType =
        Platform::Eos::ExternalCredentialType::DeviceidAccessToken;
    std::string id;
    std::string token;
    std::string displayName = "Quillnet";
    bool automaticallyCreateDeviceId = true;
    bool automaticallyCreateConnectAccount = true;
    Platform::Eos::AuthScopeFlags authScopeFlags = Platform::Eos::AuthScopeFlags::NoFlags;
    float timeout = 30.0f;

    // Starts the login on the EOS utility's platform manager.
    std::shared_ptr<AuthDataLogin> Connect() const;
    // The same against given services.
    std::shared_ptr<AuthDataLogin> Connect(const EosServices& services) const;

    AuthDataLogin::Settings ToSettings() const;
};

}  // namespace Hobnook::Net::Transports
