/*
 * Sends developer logins through PlatformCore and keeps the token of the latest successful one,
 * which CopyUserAuthToken hands out for the matching account.
 */
#include "platform/eos/AuthInterface.h"

#include <nlohmann/json.hpp>

#include "platform/eos/PlatformCore.h"

namespace Platform::Eos {

using nlohmann::json;

AuthInterface::AuthInterface(PlatformCore& core) : _core(core) {}

void AuthInterface::Login(const AuthLoginOptions& options,
                          std::function<void(const AuthLoginCallbackInfo&)> callback) {
    if (options.Credentials.Type != LoginCredentialType::Developer) {
        // The refusal goes through Defer instead of calling the callback from within Login.
        _core.Defer([callback] { callback({Result::NotImplemented, {}}); });
        return;
    }
    json body = {{"type", "developer"}, {"id", options.Credentials.Id}, {"token", options.Credentials.Token}};
    _core.Request("auth.login", std::move(body), [this, callback](const json& reply) {
        AuthLoginCallbackInfo info;
        info.ResultCode = PlatformCore::ReplyResult(reply);
        info.LocalUserId = EpicAccountId::FromString(reply.value("accountId", std::string()));
        // A failed login leaves an earlier token in place; a success replaces it, so one account's
        // token is held at a time.
        if (info.ResultCode == Result::Success) {
            _token = AuthToken{info.LocalUserId, reply.value("accessToken", std::string())};
        }
        // Runs after the token is stored, so the callback can already copy it.
        callback(info);
    });
}

CopyUserAuthTokenResult AuthInterface::CopyUserAuthToken(const EpicAccountId& account) const {
    if (!account.IsValid()) {
        return {Result::InvalidParameters, std::nullopt};
    }
    if (!_token || !(_token->AccountId == account)) {
        return {Result::NotFound, std::nullopt};
    }
    return {Result::Success, _token};
}

}  // namespace Platform::Eos
