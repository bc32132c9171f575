/*
 * Turns product logins into PlatformCore requests and keeps the list of users logged in over the
 * current link. Login and CreateUser both add the user on success, through MarkLoggedIn, before
 * they call back; CreateDeviceId leaves the list alone. The getters read that list without asking
 * the backend.
 */
#include "platform/eos/ConnectInterface.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/eos/PlatformCore.h"

namespace Platform::Eos {

using nlohmann::json;

ConnectInterface::ConnectInterface(PlatformCore& core) : _core(core) {
    // Logins do not outlast the link: once it is lost the list is empty, and a user has to log in
    // again to be listed.
    _core.OnEvent("backend.lost", [this](const json&) { _loggedIn.clear(); });
}

void ConnectInterface::Login(const ConnectLoginOptions& options,
                             std::function<void(const ConnectLoginCallbackInfo&)> callback) {
    json body = json::object();
    if (options.Credentials.Type == ExternalCredentialType::DeviceidAccessToken) {
        body["credentialType"] = "device";
        body["deviceKey"] = _core.Options().DeviceKey;
    } else if (options.Credentials.Type == ExternalCredentialType::Epic) {
        body["credentialType"] = "epic";
        body["token"] = options.Credentials.Token;
    } else {
        _core.Defer([callback] { callback({Result::NotImplemented, {}, {}}); });
        return;
    }
    // Without login info the field is left out of the request instead of being sent empty.
    if (options.UserLoginInfo) {
        body["displayName"] = options.UserLoginInfo->DisplayName;
    }
    _core.Request("connect.login", std::move(body), [this, callback](const json& reply) {
        ConnectLoginCallbackInfo info;
        info.ResultCode = PlatformCore::ReplyResult(reply);
        info.LocalUserId = ProductUserId::FromString(reply.value("localUserId", std::string()));
        // A missing field reads as an empty string, so a reply without a token needs no case of
        // its own.
        info.ContinuanceToken = reply.value("continuanceToken", std::string());
        if (info.ResultCode == Result::Success) {
            // Marked before the callback runs, so that the callback already sees the user through
            // the getters.
            MarkLoggedIn(info.LocalUserId);
        }
        callback(info);
    });
}

void ConnectInterface::CreateDeviceId(const CreateDeviceIdOptions& options,
                                      std::function<void(const CreateDeviceIdCallbackInfo&)> callback) {
    json body = {{"deviceKey", _core.Options().DeviceKey}, {"deviceModel", options.DeviceModel}};
    _core.Request("connect.createDeviceId", std::move(body),
                  [callback](const json& reply) { callback({PlatformCore::ReplyResult(reply)}); });
}

void ConnectInterface::CreateUser(const CreateUserOptions& options,
                                  std::function<void(const CreateUserCallbackInfo&)> callback) {
    _core.Request("connect.createUser", {{"continuanceToken", options.ContinuanceToken}},
                  [this, callback](const json& reply) {
                      CreateUserCallbackInfo info;
                      info.ResultCode = PlatformCore::ReplyResult(reply);
                      info.LocalUserId = ProductUserId::FromString(reply.value("localUserId", std::string()));
                      // A newly created user counts as logged in at once, with no second Login.
                      if (info.ResultCode == Result::Success) {
                          MarkLoggedIn(info.LocalUserId);
                      }
                      callback(info);
                  });
}

ProductUserId ConnectInterface::GetLoggedInUserByIndex(int index) const {
    // A negative index must be caught before the cast below, which would turn -1 into a huge
    // position.
    if (index < 0 || index >= static_cast<int>(_loggedIn.size())) {
        return {};
    }
    return _loggedIn[static_cast<std::size_t>(index)];
}

LoginStatus ConnectInterface::GetLoginStatus(const ProductUserId& user) const {
    const bool loggedIn = std::find(_loggedIn.begin(), _loggedIn.end(), user) != _loggedIn.end();
    return loggedIn ? LoginStatus::LoggedIn : LoginStatus::NotLoggedIn;
}

void ConnectInterface::MarkLoggedIn(const ProductUserId& user) {
    // A repeated login keeps the single entry, so the count and the other users' indexes do not
    // change; an invalid id is not listed.
    if (user.IsValid() && GetLoginStatus(user) != LoginStatus::LoggedIn) {
        _loggedIn.push_back(user);
    }
}

}  // namespace Platform::Eos
