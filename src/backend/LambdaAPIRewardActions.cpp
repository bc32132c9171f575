// The daily reward, mission, referral and ad-reward senders of LambdaAPI.
#include <memory>

#include <nlohmann/json.hpp>

#include "ads/rules/AdsRewardClaimPolicy.h"
#include "backend/ILambdaSessionProvider.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaParams.h"
#include "backend/TextRules.h"

namespace Hobnook::Backend {

using Platform::Async::Task;

namespace {

constexpr const char* MatchCompletedEventType = "MATCH_COMPLETED";
// Upper bound given to DrawRandom for the tail of a generated event id.
constexpr int EventIdRandomMax = 999999;

Json UidOnly(const std::string& uid) {
    Json params = Json::object();
    params["uid"] = uid;
    return params;
}

// Compares whole codes, so it has to be given the result of NormalizeClaimError and not the raw
// text of a reply.
bool IsBusinessRefusal(const std::string& code) {
    return code == Config::AdsRewardClaimPolicy::CooldownMessage ||
           code == Config::AdsRewardClaimPolicy::DailyLimitMessage ||
           code == Config::AdsRewardClaimPolicy::ClickRecoveryLimitMessage;
}

}  // namespace

Task<ServerResponse> LambdaAPI::CanReceiveDailyReward() {
    // The saved id goes as it is stored, "null" included: the backend
    // answers a signed-out device with its own refusal.
    return Send("canReceiveDailyReward", UidOnly(Session().GetSavedUserId()), false);
}

// Takes the saved id, as CanReceiveDailyReward does, so that the check and the claim name the same
// user. GetCurrentUid could differ: with current u1 and saved s1 it gives u1.
Task<ServerResponse> LambdaAPI::ClaimDailyLoginReward() {
    return Send("claimDailyReward", UidOnly(Session().GetSavedUserId()), false);
}

Task<ServerResponse> LambdaAPI::GetDailyMissions() {
    return Send("getDailyMissions", UidOnly(GetCurrentUid()), false);
}

Task<ServerResponse> LambdaAPI::ClaimDailyMissionReward(NullableText missionId) {
    Json params = UidOnly(GetCurrentUid());
    params["missionId"] = LambdaParams::Text(missionId);
    return Send("claimDailyMissionReward", params, false);
}

Task<ServerResponse> LambdaAPI::ClaimDailyMissionAllBonus() {
    return Send("claimDailyMissionAllBonus", UidOnly(GetCurrentUid()), false);
}

// Places the payload under "event" as it is, beside the uid. Nothing is checked or filled in here,
// so the caller has to shape the payload first.
Task<ServerResponse> LambdaAPI::ReportDailyMissionEvent(const Json& eventPayload) {
    Json params = UidOnly(GetCurrentUid());
    params["event"] = eventPayload;
    return Send("reportDailyMissionEvent", params, false);
}

// Cleans up the values before ReportDailyMissionEvent adds the uid and sends them: blank ids are
// generated, negative counts become 0 and a missing end time becomes the current one.
Task<ServerResponse> LambdaAPI::ReportDailyMissionMatchCompleted(int totalPlayers, NullableText matchId,
                                                                 std::int64_t endedAt, NullableText eventId,
                                                                 NullableText gameMode, bool isWin,
                                                                 int score) {
    // Read once so that the generated ids and the fallback end time agree. With a clock of 5000
    // and nothing given, match_id is match_5000 and ended_at is 5000.
    const std::int64_t now = UtcNow();
    std::string event = TextRules::Trim(eventId.value_or(""));
    if (event.empty()) {
        // The random tail makes a clash unlikely between events of the same clock value, as in
        // dm_5000_1234. Each call draws a new id, so a caller that repeats a report under the same
        // id has to pass that id.
        event = "dm_" + std::to_string(now) + "_" + std::to_string(DrawRandom(0, EventIdRandomMax));
    }
    std::string match = TextRules::Trim(matchId.value_or(""));
    if (match.empty()) {
        match = "match_" + std::to_string(now);
    }
    Json payload = Json::object();
    payload["event_type"] = MatchCompletedEventType;
    payload["event_id"] = event;
    payload["match_id"] = match;
    payload["total_players"] = totalPlayers < 0 ? 0 : totalPlayers;
    // Trimmed and lower-cased so that " Ranked " and "ranked" are sent alike; a missing mode
    // becomes an empty string.
    payload["game_mode"] = TextRules::ToLowerAscii(TextRules::Trim(gameMode.value_or("")));
    payload["is_win"] = isWin;
    payload["score"] = score < 0 ? 0 : score;
    // Zero and negative times count as not given.
    payload["ended_at"] = endedAt >= 1 ? endedAt : now;
    return ReportDailyMissionEvent(payload);
}

Task<ServerResponse> LambdaAPI::GetReferralStatus() {
    return Send("getReferralStatus", UidOnly(GetCurrentUid()), false);
}

Task<ServerResponse> LambdaAPI::ClaimReferralRewards() {
    return Send("claimReferralRewards", UidOnly(GetCurrentUid()), false);
}

// Writes optional fields only when they have a value, and matchBonus only when it is true, so an
// absent key means not given. The uid is written even when empty. It comes in as an argument,
// which makes the text depend on the arguments alone.
std::string LambdaAPI::BuildClaimAdRewardPayload(const std::string& uid, const std::string& skinId,
                                                 const std::string& claimId, const std::string& claimSource,
                                                 const std::string& mapId, bool matchBonus) {
    Json params = UidOnly(uid);
    if (!skinId.empty()) {
        params["skinId"] = skinId;
    }
    if (!claimId.empty()) {
        params["claimId"] = claimId;
    }
    // The key is "source", not the parameter's name.
    if (!claimSource.empty()) {
        params["source"] = claimSource;
    }
    if (!mapId.empty()) {
        params["mapId"] = mapId;
    }
    if (matchBonus) {
        params["matchBonus"] = true;
    }
    return LambdaJson::Write(params);
}

// Looks for a refusal inside an answer that counts as a success, and if it finds one returns a new
// response made from the data and the normalised code. Responses that are already errors, and
// codes outside the three known ones, pass through unchanged.
ServerResponse LambdaAPI::NormalizeAdRewardBusinessResponse(const ServerResponse& response) {
    if (response.IsError()) {
        return response;
    }
    const std::string code =
        Config::AdsRewardClaimPolicy::NormalizeClaimError(response.ErrorMessage(), response.JsonData());
    if (!IsBusinessRefusal(code)) {
        return response;
    }
    std::shared_ptr<const Json> kept;
    // The new response gets its own copy of the data; an answer without data stays without, and
    // the null pointer is not followed.
    if (response.JsonData() != nullptr) {
        kept = std::make_shared<const Json>(*response.JsonData());
    }
    return ServerResponse(std::move(kept), code);
}

// Both ad-reward calls go through here, so they report refusals in the same way. The text is taken
// by value so that the coroutine owns it and does not depend on the callers' temporaries.
Task<ServerResponse> LambdaAPI::ClaimAdRewardFiltered(std::string parametersJson) {
    const ServerResponse response =
        co_await CallLambdaBaseAsync("claimAdReward", std::move(parametersJson), false);
    co_return NormalizeAdRewardBusinessResponse(response);
}

// Not a coroutine itself: the uid is read and the payload built during the call, before
// ClaimAdRewardFiltered takes over.
Task<ServerResponse> LambdaAPI::ClaimAdReward(std::string skinId, std::string claimId,
                                              std::string claimSource, std::string mapId, bool matchBonus) {
    return ClaimAdRewardFiltered(
        BuildClaimAdRewardPayload(GetCurrentUid(), skinId, claimId, claimSource, mapId, matchBonus));
}

Task<ServerResponse> LambdaAPI::CanClaimAdReward(std::string skinId, std::string mapId, bool matchBonus) {
    Json params = UidOnly(GetCurrentUid());
    // Only this key sets the question apart from a real claim, since the action name is the same.
    // Without it the call would go out as an ordinary claim.
    params["checkOnly"] = true;
    if (!skinId.empty()) {
        params["skinId"] = skinId;
    }
    if (!mapId.empty()) {
        params["mapId"] = mapId;
    }
    if (matchBonus) {
        params["matchBonus"] = true;
    }
    return ClaimAdRewardFiltered(LambdaJson::Write(params));
}

Task<ServerResponse> LambdaAPI::GetAdWatchCount() {
    return Send("getAdWatchCount", UidOnly(GetCurrentUid()), false);
}

}  // namespace Hobnook::Backend
