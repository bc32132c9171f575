/*
 * Turns the stored login fields into a settings value and starts a login with it, on either the
 * EOS utility's services or given ones. The returned object receives the answer later.
 */
#include "net/transports/eos_p2p/AuthData.h"

#include "net/transports/eos_p2p/EOS.h"

namespace Hobnook::Net::Transports {

std::shared_ptr<AuthDataLogin> AuthData::Connect() const {
    return Connect(EOS::Services());
}

std::shared_ptr<AuthDataLogin> AuthData::Connect(const EosServices& services) const {
    return AuthDataLogin::Login(services, ToSettings());
}

// Copies field by field, so a field added to both types must be added here too, or the login runs
// with its default. Later changes to this object do not reach a login already started.
AuthDataLogin::Settings AuthData::ToSettings() const {
    AuthDataLogin::Settings settings;
    settings.LoginCredentialType = loginCredentialType;
    settings.ExternalCredentialType = externalCredentialType;
    settings.Id = id;
    settings.Token = token;
    settings.DisplayName = displayName;
    settings.AutomaticallyCreateDeviceId = automaticallyCreateDeviceId;
    settings.AutomaticallyCreateConnectAccount = automaticallyCreateConnectAccount;
    settings.AuthScopeFlags = authScopeFlags;
    settings.Timeout = timeout;
    return settings;
}

}  // namespace Hobnook::Net::Transports
