// The profile, wallet, purchase, configuration and progress senders of LambdaAPI.
#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/LambdaParams.h"

namespace Hobnook::Backend {

using Platform::Async::Task;

namespace {

// Builds the parameters that the senders below start from. An empty uid is still written, as an
// empty string, so the key is present in each request built on it.
Json UidOnly(const std::string& uid) {
    Json params = Json::object();
    params["uid"] = uid;
    return params;
}

}  // namespace

// The otherUid key is written even when the caller gives no value; LambdaParams::Text decides what
// then stands in it.
Task<ServerResponse> LambdaAPI::GetUser(NullableText otherUid) {
    Json params = UidOnly(GetCurrentUid());
    params["otherUid"] = LambdaParams::Text(otherUid);
    return Send("getUser", params, true);
}

Task<ServerResponse> LambdaAPI::GetWallet(bool stronglyConsistent) {
    Json params = UidOnly(GetCurrentUid());
    // The key is left out rather than sent as false, so a plain read for u1 carries the uid alone.
    if (stronglyConsistent) {
        params["consistentRead"] = true;
    }
    return Send("getWallet", params, false);
}

Task<ServerResponse> LambdaAPI::GetInventory() {
    return Send("getInventory", UidOnly(GetCurrentUid()), false);
}

Task<ServerResponse> LambdaAPI::GetUserLevels() {
    return Send("getUserLevels", UidOnly(GetCurrentUid()), false);
}

// This action name is in snake case, unlike its neighbours. The string itself goes to the server,
// so bringing it into line would ask for a different action.
Task<ServerResponse> LambdaAPI::GetUserLevel() {
    return Send("get_user_level", UidOnly(GetCurrentUid()), false);
}

Task<ServerResponse> LambdaAPI::GetUserAchievements() {
    return Send("getUserAchievements", UidOnly(GetCurrentUid()), false);
}

// Sends the same parameters as BuySkin; only the action name tells the two apart.
Task<ServerResponse> LambdaAPI::SetSkin(NullableText skinId) {
    Json params = UidOnly(GetCurrentUid());
    params["skinId"] = LambdaParams::Text(skinId);
    return Send("setSkin", params, false);
}

Task<ServerResponse> LambdaAPI::SetAccessory(NullableText category, NullableText item) {
    Json params = UidOnly(GetCurrentUid());
    params["category"] = LambdaParams::Text(category);
    params["item"] = LambdaParams::Text(item);
    return Send("setAccessory", params, false);
}

Task<ServerResponse> LambdaAPI::BuySkin(NullableText skinId) {
    Json params = UidOnly(GetCurrentUid());
    params["skinId"] = LambdaParams::Text(skinId);
    return Send("buySkin", params, false);
}

// The level goes out as a JSON number, exactly as given.
Task<ServerResponse> LambdaAPI::BuyLevel(int level) {
    Json params = UidOnly(GetCurrentUid());
    params["level"] = level;
    return Send("buyLevel", params, false);
}

Task<ServerResponse> LambdaAPI::BuyBeginnerBundle(const std::vector<int>& levels) {
    Json params = UidOnly(GetCurrentUid());
    // Created as an array up front, because a default Json is null and an empty levels list would
    // then be sent as null instead of [].
    Json list = Json::array();
    for (const int level : levels) {
        list.push_back(level);
    }
    params["levels"] = std::move(list);
    return Send("buyBeginnerBundle", params, false);
}

Task<ServerResponse> LambdaAPI::BuyOtherItem(NullableText item) {
    Json params = UidOnly(GetCurrentUid());
    params["item"] = LambdaParams::Text(item);
    return Send("buyOtherItem", params, false);
}

Task<ServerResponse> LambdaAPI::GetOtherItemPrices() {
    return Send("getOtherItemPrices", UidOnly(GetCurrentUid()), false);
}

Task<ServerResponse> LambdaAPI::GetItemPrices() {
    return Send("getItemPrices", UidOnly(GetCurrentUid()), false);
}

Task<ServerResponse> LambdaAPI::SetPassTutorial() {
    return Send("setPassTutorial", UidOnly(GetCurrentUid()), false);
}

Task<ServerResponse> LambdaAPI::ResetPassTutorial() {
    return Send("resetPassTutorial", UidOnly(GetCurrentUid()), false);
}

// Sends the uid along, which GetLevelConfig leaves out for the same action.
Task<ServerResponse> LambdaAPI::GetServerConfig() {
    return Send("getServerConfig", UidOnly(GetCurrentUid()), false);
}

// Asks for the same action as GetServerConfig but with empty parameters. It does not call
// GetCurrentUid, so a device without a uid gets no warning about it in the log.
Task<ServerResponse> LambdaAPI::GetLevelConfig() {
    return CallLambdaBaseAsync("getServerConfig", "{}", false);
}

// Needs no uid either, so the ready-made text goes straight to CallLambdaBaseAsync without
// building a Json object.
Task<ServerResponse> LambdaAPI::GetLevelScoreOverride() {
    return CallLambdaBaseAsync("getLevelScoreOverride", "{}", false);
}

// Passes true as the last argument of Send, as GetUser does; the other senders here that use Send
// pass false.
Task<ServerResponse> LambdaAPI::AddScoreLevel(int stars, int level) {
    Json params = UidOnly(GetCurrentUid());
    params["stars"] = stars;
    params["level"] = level;
    return Send("addScoreLevel", params, true);
}

}  // namespace Hobnook::Backend
