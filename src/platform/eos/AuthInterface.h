#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/eos/EosTypes.h"
#include "platform/eos/EpicAccountId.h"
#include "platform/eos/Result.h"

namespace Platform::Eos {

class PlatformCore;

struct AuthCredentials {
    // For a developer login: the credential tool's "host:port" (informative
    // here) and the credential's name.
    std::string Id;
    std::string Token;
    LoginCredentialType Type = LoginCredentialType::Developer;
    ExternalCredentialType ExternalType = ExternalCredentialType::Epic;
};

struct AuthLoginOptions {
    AuthCredentials Credentials;
    AuthScopeFlags ScopeFlags = AuthScopeFlags::NoFlags;
};

struct AuthLoginCallbackInfo {
    Result ResultCode = Result::UnexpectedError;
    EpicAccountId LocalUserId;
};

struct AuthToken {
    EpicAccountId AccountId;
    std::string AccessToken;
};

struct CopyUserAuthTokenResult {
    Result ResultCode = Result::NotFound;
    std::optional<AuthToken> Token;
};

// Account logins. Only developer credentials are served: a credential
// name always gives the same account, whose access token then logs in
// through Connect with an Epic credential.
class AuthInterface {
public:
    explicit AuthInterface(PlatformCore& core);

    void Login(const AuthLoginOptions& options, std::function<void(const AuthLoginCallbackInfo&)> callback);
    CopyUserAuthTokenResult CopyUserAuthToken(const EpicAccountId& account) const;

private:
    PlatformCore& _core;
    std::optional<AuthToken> _token;
};

}  // namespace Platform::Eos
