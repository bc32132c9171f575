// The achievement, administration and diagnostic senders of LambdaAPI.
#include <nlohmann/json.hpp>

#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaLog.h"
#include "backend/LambdaParams.h"

namespace Hobnook::Backend {

using Platform::Async::Task;

namespace {

Json UsernameParams(const LambdaAPI::NullableText& username) {
    Json params = Json::object();
    params["username"] = LambdaParams::Text(username);
    return params;
}

Json TargetUidParams(const LambdaAPI::NullableText& targetUid) {
    Json params = Json::object();
    params["uid"] = LambdaParams::Text(targetUid);
    return params;
}

}  // namespace

Task<ServerResponse> LambdaAPI::SyncAchievements(const std::vector<std::string>& unlockedIds,
                                                 const Json& stats, const Json* sessionContext) {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    Json list = Json::array();
    for (const std::string& id : unlockedIds) {
        list.push_back(id);
    }
    params["unlocked_achievements"] = std::move(list);
    params["achievement_stats"] = stats;
    if (LambdaParams::IsNonEmptyObject(sessionContext)) {
        params["session_context"] = *sessionContext;
    }
    return Send("syncAchievements", params, false);
}

Task<ServerResponse> LambdaAPI::UnlockAchievement(NullableText achievementId) {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    params["achievement_id"] = LambdaParams::Text(achievementId);
    return Send("unlockAchievement", params, false);
}

Task<ServerResponse> LambdaAPI::ClearAchievements() {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    return Send("clearAchievements", params, false);
}

Task<ServerResponse> LambdaAPI::GetUidByUsernameAdmin(NullableText username) {
    Json params = UsernameParams(username);
    params["adminKey"] = Session().GetAdminKey();
    return Send("adminGetUidByUsername", params, true);
}

Task<ServerResponse> LambdaAPI::AdminUnlockLevelByUsername(NullableText username, int level) {
    Json params = UsernameParams(username);
    params["level"] = level;
    params["adminKey"] = Session().GetAdminKey();
    return Send("adminUnlockLevelByUsername", params, true);
}

Task<ServerResponse> LambdaAPI::AdminResetAllLevelsByUsername(NullableText username) {
    Json params = UsernameParams(username);
    params["adminKey"] = Session().GetAdminKey();
    return Send("adminResetAllLevelsByUsername", params, true);
}

Task<ServerResponse> LambdaAPI::AdminResetLevelByUsername(NullableText username, int level) {
    Json params = UsernameParams(username);
    params["level"] = level;
    params["adminKey"] = Session().GetAdminKey();
    return Send("adminResetLevelByUsername", params, true);
}

Task<ServerResponse> LambdaAPI::AdminGetUserTokenByUid(NullableText targetUid) {
    Json params = TargetUidParams(targetUid);
    params["adminKey"] = Session().GetAdminKey();
    return Send("adminGetUserTokenByUid", params, true);
}

Task<ServerResponse> LambdaAPI::AdminGetWalletByUid(NullableText targetUid) {
    Json params = TargetUidParams(targetUid);
    params["adminKey"] = Session().GetAdminKey();
    return Send("adminGetWalletByUid", params, true);
}

Task<ServerResponse> LambdaAPI::AdminResetTutorialByUsername(NullableText username) {
    Json params = UsernameParams(username);
    params["adminKey"] = Session().GetAdminKey();
    return Send("adminResetTutorialByUsername", params, true);
}

Task<ServerResponse> LambdaAPI::AdminAddGemsByUsername(NullableText username, int gems) {
    Json params = UsernameParams(username);
    params["gems"] = gems;
    params["adminKey"] = Session().GetAdminKey();
    return Send("adminAddGemsByUsername", params, true);
}

Task<ServerResponse> LambdaAPI::AdminResetReferralCountByUsername(NullableText username) {
    Json params = UsernameParams(username);
    params["adminKey"] = Session().GetAdminKey();
    return Send("adminResetReferralCountByUsername", params, true);
}

Task<ServerResponse> LambdaAPI::HelloWorld() {
    LambdaLog::Green("Hello World Lambda Call");
    return CallLambdaBaseAsync("helloWorld", "", false);
}

Task<void> LambdaAPI::HelloWorldTest() {
    LambdaLog::Green("Hello World Test Button Action");
    const ServerResponse response = co_await HelloWorld();
    if (response.IsError()) {
        LambdaLog::Error("HelloWorldTest error: " + response.ErrorMessage());
    } else if (response.JsonData() != nullptr) {
        LambdaLog::Green("HelloWorldTest response: " + LambdaJson::Write(*response.JsonData()));
    } else {
        LambdaLog::Green("HelloWorldTest response: No JSON data received, but no error.");
    }
}

Task<ServerResponse> LambdaAPI::TestStream() {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    return Send("testStream", params, false);
}

Task<ServerResponse> LambdaAPI::SendTelegramError(NullableText errorMessage) {
    Json params = Json::object();
    params["message"] = LambdaParams::Text(errorMessage);
    return Send("sendTelegramMessage", params, false);
}

}  // namespace Hobnook::Backend
