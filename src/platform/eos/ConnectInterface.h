#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/eos/EosTypes.h"
#include "platform/eos/ProductUserId.h"
#include "platform/eos/Result.h"

namespace Platform::Eos {

class PlatformCore;

struct ConnectCredentials {
    // Empty for a device-id login: the platform's device key is used.
    std::string Token;
    ExternalCredentialType Type = ExternalCredentialType::DeviceidAccessToken;
};

struct ConnectUserLoginInfo {
    std::string DisplayName;
};

struct ConnectLoginOptions {
    ConnectCredentials Credentials;
    std::optional<ConnectUserLoginInfo> UserLoginInfo;
};

struct ConnectLoginCallbackInfo {
    Result ResultCode = Result::UnexpectedError;
    ProductUserId LocalUserId;
    // Set with InvalidUser: the credential has no user yet; CreateUser makes one.
    std::string ContinuanceToken;
};

struct CreateDeviceIdOptions {
    std::string DeviceModel;
};

struct CreateDeviceIdCallbackInfo {
    Result ResultCode = Result::UnexpectedError;
};

struct CreateUserOptions {
    std::string ContinuanceToken;
};

struct CreateUserCallbackInfo {
    Result ResultCode = Result::UnexpectedError;
    ProductUserId LocalUserId;
};

// Product logins. A device logs in by its device key: first Login answers
// NotFound until CreateDeviceId registered the device, then InvalidUser
// with a continuance token until CreateUser made the product user, then
// Success. An Epic login takes the access token of an Auth login.
class ConnectInterface {
public:
    explicit ConnectInterface(PlatformCore& core);

    void Login(const ConnectLoginOptions& options,
               std::function<void(const ConnectLoginCallbackInfo&)> callback);
    void CreateDeviceId(const CreateDeviceIdOptions& options,
                        std::function<void(const CreateDeviceIdCallbackInfo&)> callback);
    void CreateUser(const CreateUserOptions& options,
                    std::function<void(const CreateUserCallbackInfo&)> callback);

    int GetLoggedInUsersCount() const { return static_cast<int>(_loggedIn.size()); }
    // An invalid id when there is no user at that index.
    ProductUserId GetLoggedInUserByIndex(int index) const;
    LoginStatus GetLoginStatus(const ProductUserId& user) const;

private:
    void MarkLoggedIn(const ProductUserId& user);

    PlatformCore& _core;
    std::vector<ProductUserId> _loggedIn;
};

}  // namespace Platform::Eos
