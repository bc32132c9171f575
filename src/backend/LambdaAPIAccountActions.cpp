// The account and device senders of LambdaAPI.
#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/LambdaLog.h"
#include "backend/LambdaParams.h"
#include "platform/async/DetachedTask.h"
#include "save/DeviceTimezoneFormat.h"

namespace Hobnook::Backend {

using Platform::Async::Task;

Task<ServerResponse> LambdaAPI::TryLogin(NullableText uid, NullableText token) {
    // The given token is sent as it is: the road adds the saved one only to
    // parameters without a "token".
    Json params = Json::object();
    params["uid"] = LambdaParams::Text(uid);
    params["token"] = LambdaParams::Text(token);
    return Send("login", params, false);
}

Task<ServerResponse> LambdaAPI::LoginWithPassword(NullableText username, NullableText password) {
    Json params = Json::object();
    params["username"] = LambdaParams::Text(LambdaParams::Trimmed(username));
    params["password"] = LambdaParams::Text(password);
    return Send("loginWithPassword", params, false);
}

Task<ServerResponse> LambdaAPI::TryLoginUsingAuth(NullableText authToken, NullableText gmail,
                                                  NullableText fuid) {
    Json params = Json::object();
    params["authToken"] = LambdaParams::Text(authToken);
    params["gmail"] = LambdaParams::Text(gmail);
    params["fuid"] = LambdaParams::Text(fuid);
    return Send("loginAuth", params, false);
}

Task<ServerResponse> LambdaAPI::CreateUser(NullableText userName, NullableText gender,
                                           NullableText referralCode, NullableText password) {
    Json params = Json::object();
    params["username"] = LambdaParams::Text(userName);
    params["gender"] = LambdaParams::Text(gender);
    params["timezone"] = GetCurrentTimezoneOffset();
    if (!LambdaParams::IsBlank(referralCode)) {
        params["referralCode"] = *LambdaParams::Trimmed(referralCode);
    }
    if (!LambdaParams::IsBlank(password)) {
        params["password"] = *LambdaParams::Trimmed(password);
    }
    return Send(CreateUserFunction, params, false);
}

Task<ServerResponse> LambdaAPI::SetPassword(NullableText newPassword) {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    params["newPassword"] = LambdaParams::Text(newPassword);
    return Send("setPassword", params, false);
}

Task<ServerResponse> LambdaAPI::ChangePassword(NullableText oldPassword, NullableText newPassword) {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    params["oldPassword"] = LambdaParams::Text(oldPassword);
    params["newPassword"] = LambdaParams::Text(newPassword);
    return Send("changePassword", params, false);
}

Task<ServerResponse> LambdaAPI::DeleteAccount(NullableText currentPassword) {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    params["currentPassword"] = LambdaParams::Text(currentPassword);
    return Send("deleteAccount", params, false);
}

Task<ServerResponse> LambdaAPI::UpdateDeviceInfo(NullableText platform, NullableText deviceName) {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    params["platform"] = LambdaParams::Text(platform);
    params["deviceName"] = LambdaParams::Text(deviceName);
    return Send("updateDeviceInfo", params, false);
}

Task<void> LambdaAPI::UpdateDeviceInfoTaskAsync(NullableText platform, NullableText deviceName) {
    const ServerResponse response = co_await UpdateDeviceInfo(std::move(platform), std::move(deviceName));
    if (response.IsError()) {
        LambdaLog::Error("LambdaAPI: Failed to update device info: " + response.ErrorMessage());
    } else {
        LambdaLog::Green("LambdaAPI: Device info updated successfully.");
    }
}

void LambdaAPI::UpdateDeviceInfoAsyncNoWait(NullableText platform, NullableText deviceName) {
    Platform::Async::DetachedTask::Start("LambdaAPI.UpdateDeviceInfo", [this, platform, deviceName] {
        return UpdateDeviceInfoTaskAsync(platform, deviceName);
    });
}

Task<ServerResponse> LambdaAPI::SetUserLocationData(NullableText platform, NullableText country,
                                                    NullableText continent) {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    params["platform"] = LambdaParams::Text(platform);
    params["country"] = LambdaParams::Text(country);
    params["continent"] = LambdaParams::Text(continent);
    return Send("setUserLocationData", params, true);
}

std::string LambdaAPI::GetCurrentTimezoneOffset() const {
    return Save::DeviceTimezoneFormat::FormatDeviceLocalNow(*_localTimeZone);
}

}  // namespace Hobnook::Backend
