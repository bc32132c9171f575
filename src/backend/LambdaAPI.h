#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/PresignedUploadResult.h"
#include "backend/ServerResponse.h"
#include "platform/async/AsyncSemaphore.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/Task.h"
#include "platform/engine/EngineEvent.h"
#include "platform/http/IHttpClient.h"

namespace Hobnook::Save {
class ILocalTimeZone;
}

namespace Hobnook::Backend {

class ILambdaAnalytics;
class ILambdaSessionProvider;
class ISessionGuard;

// The game's one client of its backend's action endpoint. Every action is
// one POST of a JSON envelope; every reply, success or failure, comes back
// as one ServerResponse, never as an exception for an ordinary failure. At
// most 15 exchanges are in flight; later ones wait their turn in order.
// While the backend seems out of reach it probes the endpoint every 6 s.
//
// One per process, made by the app shell and kept until the process ends;
// requests still in flight when it goes end with an error instead of
// touching it. Main thread only. The HTTP client must outlive it.
class LambdaAPI {
public:
    static constexpr int HttpRequestPoolSize = 15;
    static constexpr int HttpDefaultTimeoutSeconds = 20;
    static constexpr int HttpCreateUserTimeoutSeconds = 8;
    static constexpr int HttpCreateUserMaxRetries = 1;
    static constexpr std::chrono::milliseconds HttpCreateUserRetryDelay{350};
    static constexpr std::chrono::seconds OfflineReprobeInterval{6};
    static constexpr std::chrono::seconds ReprobeTimeout{8};
    static constexpr int MaxMessageLength = 100;
    static constexpr const char* CreateUserFunction = "createUser";
    // A stalled upload must give its request slot back some day.
    static constexpr std::chrono::seconds PresignedUploadTimeout{120};

    // A text a caller may pass as missing; a missing text is sent as JSON null.
    using NullableText = std::optional<std::string>;
    // Whole unix seconds, UTC.
    using UtcClock = std::function<std::int64_t()>;
    // A uniformly drawn integer of [minInclusive, maxInclusive].
    using RandomInt = std::function<int(int minInclusive, int maxInclusive)>;
    // Whether map files may be sent to the host (lower-case).
    using UploadHostPredicate = std::function<bool(const std::string& host)>;

    explicit LambdaAPI(Platform::Http::IHttpClient& http);
    ~LambdaAPI();
    LambdaAPI(const LambdaAPI&) = delete;
    LambdaAPI& operator=(const LambdaAPI&) = delete;

    // The live client, or null.
    static LambdaAPI* Instance();

    // Takes the endpoint and becomes the live client. False (and nothing
    // changes) when another client is live: the caller then discards this one.
    bool Start(std::string serverUrl);
    // The same with LambdaConfig's endpoint.
    bool Start();
    // The engine's enable state: re-probing runs only while enabled;
    // enabling while offline starts it.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return _enabled; }

    const std::string& ServerUrlEndpoint() const { return _serverUrlEndpoint; }
    bool IsOnline() const { return _isOnline; }
    bool IsReprobing() const { return _reprobe != nullptr; }
    int FreeRequestSlots() const { return _httpSlots->CurrentCount(); }

    // Hooks, read when needed. Null restores the doing-nothing default
    // (for the guard: none).
    void SetSessionProvider(ILambdaSessionProvider* provider);
    void SetSessionGuard(ISessionGuard* guard) { _sessionGuard = guard; }
    // The installed hooks (the push client reads identity and the guard here).
    const ILambdaSessionProvider& SessionProvider() const { return *_sessionProvider; }
    ISessionGuard* SessionGuard() const { return _sessionGuard; }
    void SetAnalytics(ILambdaAnalytics* analytics);
    // Turns a toast text into the player's language; the app's table by default.
    void SetTranslator(std::function<std::string(std::string_view)> translator);
    // The system clock and a seeded generator by default; the match report's
    // fallback ids take them.
    void SetUtcClock(UtcClock clock);
    void SetRandomSource(RandomInt random);
    // The device's zone by default; sign-up sends its offset.
    void SetLocalTimeZone(const Save::ILocalTimeZone* zone);
    // Which storage hosts may receive map files. Until one is installed (and
    // again after a null one) every host is refused.
    void SetUploadHostAllowed(UploadHostPredicate allowed);

    // (message, isError): a toast request, the text already localised.
    Platform::Engine::EngineEvent<const std::string&, bool> NotificationRequested;
    // Raised once each time IsOnline flips, with the new value.
    Platform::Engine::EngineEvent<bool> ConnectivityChanged;
    // (action, error): a request the backend refused, never answered or answered unreadably;
    // the error as the caller's reply carries it (already redacted for the log).
    Platform::Engine::EngineEvent<const std::string&, const std::string&> RequestFailed;

    // The one request road. parametersJson is compact JSON text (normally an
    // object; empty text stands for {}); showNoti asks for a toast on failure.
    // Only an unexpected fault fails the task.
    Platform::Async::Task<ServerResponse> CallLambdaBaseAsync(std::string funcName,
                                                              std::string parametersJson, bool showNoti);
    // Fire and forget: nothing the road does, not even an unexpected fault,
    // reaches the caller or ends the process; faults are logged.
    void CallLambdaDetached(std::string funcName, std::string parametersJson, bool showNoti);

    // The signed-in player's id, else the saved one (trimmed, never "null");
    // empty, with an error line, when neither is usable.
    std::string GetCurrentUid() const;
    // The saved token as the provider gives it.
    std::string GetToken() const;

    // The action catalogue: one sender per backend action, each building the
    // action's parameters in the backend's member order. "uid" is
    // GetCurrentUid unless said otherwise; a member said to be sent "only
    // when" is otherwise absent. Level numbers are the backend's 0-based
    // indices; the callers convert. Defined in the LambdaAPI*Actions files.

    // Account and device.
    Platform::Async::Task<ServerResponse> TryLogin(NullableText uid, NullableText token);
    Platform::Async::Task<ServerResponse> LoginWithPassword(NullableText username, NullableText password);
    Platform::Async::Task<ServerResponse> TryLoginUsingAuth(NullableText authToken, NullableText gmail,
                                                            NullableText fuid);
    Platform::Async::Task<ServerResponse> CreateUser(NullableText userName, NullableText gender,
                                                     NullableText referralCode, NullableText password);
    Platform::Async::Task<ServerResponse> SetPassword(NullableText newPassword);
    Platform::Async::Task<ServerResponse> ChangePassword(NullableText oldPassword, NullableText newPassword);
    Platform::Async::Task<ServerResponse> DeleteAccount(NullableText currentPassword);
    Platform::Async::Task<ServerResponse> UpdateDeviceInfo(NullableText platform, NullableText deviceName);
    Platform::Async::Task<void> UpdateDeviceInfoTaskAsync(NullableText platform, NullableText deviceName);
    void UpdateDeviceInfoAsyncNoWait(NullableText platform, NullableText deviceName);
    Platform::Async::Task<ServerResponse> SetUserLocationData(NullableText platform, NullableText country,
                                                              NullableText continent);
    // "+hh:mm" of the device's zone now.
    std::string GetCurrentTimezoneOffset() const;

    // Profile, wallet, inventory and purchases.
    Platform::Async::Task<ServerResponse> GetUser(NullableText otherUid);
    Platform::Async::Task<ServerResponse> GetWallet(bool stronglyConsistent);
    Platform::Async::Task<ServerResponse> GetInventory();
    Platform::Async::Task<ServerResponse> GetUserLevels();
    Platform::Async::Task<ServerResponse> GetUserLevel();
    Platform::Async::Task<ServerResponse> GetUserAchievements();
    Platform::Async::Task<ServerResponse> SetSkin(NullableText skinId);
    Platform::Async::Task<ServerResponse> SetAccessory(NullableText category, NullableText item);
    Platform::Async::Task<ServerResponse> BuySkin(NullableText skinId);
    Platform::Async::Task<ServerResponse> BuyLevel(int level);
    Platform::Async::Task<ServerResponse> BuyBeginnerBundle(const std::vector<int>& levels);
    Platform::Async::Task<ServerResponse> BuyOtherItem(NullableText item);
    Platform::Async::Task<ServerResponse> GetOtherItemPrices();
    Platform::Async::Task<ServerResponse> GetItemPrices();
    Platform::Async::Task<ServerResponse> SetPassTutorial();
    Platform::Async::Task<ServerResponse> ResetPassTutorial();

    // Configuration and progress.
    Platform::Async::Task<ServerResponse> GetServerConfig();
    Platform::Async::Task<ServerResponse> GetLevelConfig();
    Platform::Async::Task<ServerResponse> GetLevelScoreOverride();
    Platform::Async::Task<ServerResponse> AddScoreLevel(int stars, int level);

    // Daily rewards, missions, referrals and ad rewards.
    Platform::Async::Task<ServerResponse> CanReceiveDailyReward();
    Platform::Async::Task<ServerResponse> ClaimDailyLoginReward();
    Platform::Async::Task<ServerResponse> GetDailyMissions();
    Platform::Async::Task<ServerResponse> ClaimDailyMissionReward(NullableText missionId);
    Platform::Async::Task<ServerResponse> ClaimDailyMissionAllBonus();
    Platform::Async::Task<ServerResponse> ReportDailyMissionEvent(const Json& eventPayload);
    // Blank ids get fallbacks, negative counts become 0, an end below 1 is now.
    Platform::Async::Task<ServerResponse> ReportDailyMissionMatchCompleted(
        int totalPlayers, NullableText matchId, std::int64_t endedAt, NullableText eventId,
        NullableText gameMode, bool isWin, int score);
    Platform::Async::Task<ServerResponse> GetReferralStatus();
    Platform::Async::Task<ServerResponse> ClaimReferralRewards();
    // Both ad-reward senders turn a refusal the backend answers as a success
    // into a failure that keeps the reply.
    Platform::Async::Task<ServerResponse> ClaimAdReward(std::string skinId, std::string claimId,
                                                        std::string claimSource, std::string mapId,
                                                        bool matchBonus);
    Platform::Async::Task<ServerResponse> CanClaimAdReward(std::string skinId, std::string mapId,
                                                           bool matchBonus);
    Platform::Async::Task<ServerResponse> GetAdWatchCount();
    // The claimAdReward parameters as compact JSON text.
    static std::string BuildClaimAdRewardPayload(const std::string& uid, const std::string& skinId,
                                                 const std::string& claimId, const std::string& claimSource,
                                                 const std::string& mapId, bool matchBonus);
    static ServerResponse NormalizeAdRewardBusinessResponse(const ServerResponse& response);

    // Friends and chat.
    Platform::Async::Task<ServerResponse> FindFriend(NullableText searchName);
    Platform::Async::Task<ServerResponse> SendFriendRequest(NullableText otherUid);
    Platform::Async::Task<ServerResponse> AcceptFriend(NullableText otherUid);
    Platform::Async::Task<ServerResponse> DeclineFriend(NullableText otherUid);
    Platform::Async::Task<ServerResponse> DeleteFriend(NullableText otherUid);
    Platform::Async::Task<ServerResponse> GetMySocial();
    Platform::Async::Task<ServerResponse> LoadConvoData(NullableText conversationId);
    Platform::Async::Task<ServerResponse> CreateChatMessage(NullableText otherUid, NullableText message);
    Platform::Async::Task<ServerResponse> SendChatMessage(NullableText convoId, NullableText message);
    // Refused here, without a request: no uids, more than 4, an empty
    // message, more than MaxMessageLength UTF-16 units.
    Platform::Async::Task<ServerResponse> SendMessageToMultipleUids(const std::vector<std::string>& uids,
                                                                    NullableText message);
    // To the given uids (trimmed, de-duplicated), else the room's members,
    // else the player alone.
    Platform::Async::Task<ServerResponse> SendLobbyRoomMessage(
        NullableText message, const std::optional<std::vector<std::string>>& overrideUids = std::nullopt);

    // User maps. A null or empty lastKey object is left out.
    Platform::Async::Task<ServerResponse> PublishMap(NullableText title, NullableText mapJson, int priceGems,
                                                     int priceCoins, const std::string& previewBase64,
                                                     const std::string& mapId);
    Platform::Async::Task<ServerResponse> GetMapUploadUrls(const std::string& mapId, bool includePreview,
                                                           int expiresIn);
    Platform::Async::Task<ServerResponse> GetMapDownloadUrls(NullableText mapId, bool includePreview,
                                                             int expiresIn);
    Platform::Async::Task<ServerResponse> FinalizePublishMap(NullableText title, NullableText mapId,
                                                             int priceGems, int priceCoins, bool hasPreview);
    Platform::Async::Task<ServerResponse> GetMapDetail(NullableText mapId);
    Platform::Async::Task<ServerResponse> ListNewMaps(int limit, const Json* lastKey);
    Platform::Async::Task<ServerResponse> ListTopMaps(int limit, const Json* lastKey, NullableText period);
    Platform::Async::Task<ServerResponse> GetMyMaps(int limit, const Json* lastKey);
    Platform::Async::Task<ServerResponse> GetLikedMaps(int limit, const Json* lastKey);
    Platform::Async::Task<ServerResponse> GetOwnedMaps(int limit);
    Platform::Async::Task<ServerResponse> LikeMap(NullableText mapId, bool like);
    Platform::Async::Task<ServerResponse> IncrementPlayCount(NullableText mapId);
    Platform::Async::Task<ServerResponse> BuyMap(NullableText mapId);
    Platform::Async::Task<ServerResponse> DeleteMap(NullableText mapId);
    Platform::Async::Task<ServerResponse> GetCreatorPulseSummary(bool ack);

    // A PUT of the bytes to a presigned https address on an allowed host,
    // holding one of the request slots; no token, no retry, no redirect.
    // Refusals take no slot. Only an unexpected fault fails the task. The
    // time-out bounds the whole request.
    Platform::Async::Task<PresignedUploadResult> UploadToPresignedUrlAsync(
        std::string url, std::string bytesData, std::vector<Platform::Http::HttpHeader> headers = {},
        std::chrono::seconds timeout = PresignedUploadTimeout);

    // Achievements.
    Platform::Async::Task<ServerResponse> SyncAchievements(const std::vector<std::string>& unlockedIds,
                                                           const Json& stats, const Json* sessionContext);
    Platform::Async::Task<ServerResponse> UnlockAchievement(NullableText achievementId);
    Platform::Async::Task<ServerResponse> ClearAchievements();

    // Administration: "adminKey" from the session provider, and no uid of
    // the signed-in player. Every failure is toasted.
    Platform::Async::Task<ServerResponse> GetUidByUsernameAdmin(NullableText username);
    Platform::Async::Task<ServerResponse> AdminUnlockLevelByUsername(NullableText username, int level);
    Platform::Async::Task<ServerResponse> AdminResetAllLevelsByUsername(NullableText username);
    Platform::Async::Task<ServerResponse> AdminResetLevelByUsername(NullableText username, int level);
    Platform::Async::Task<ServerResponse> AdminGetUserTokenByUid(NullableText targetUid);
    Platform::Async::Task<ServerResponse> AdminGetWalletByUid(NullableText targetUid);
    Platform::Async::Task<ServerResponse> AdminResetTutorialByUsername(NullableText username);
    Platform::Async::Task<ServerResponse> AdminAddGemsByUsername(NullableText username, int gems);
    Platform::Async::Task<ServerResponse> AdminResetReferralCountByUsername(NullableText username);

    // Diagnostics.
    Platform::Async::Task<ServerResponse> HelloWorld();
    Platform::Async::Task<void> HelloWorldTest();
    Platform::Async::Task<ServerResponse> TestStream();
    Platform::Async::Task<ServerResponse> SendTelegramError(NullableText errorMessage);

    // Failure handling, also used by the presigned transfers that share the
    // slots.
    void EmitNotification(const std::string& message, bool isError);
    void UpdateConnectivity(bool online);
    Platform::Async::AsyncSemaphore& RequestSlots() { return *_httpSlots; }

private:
    struct HttpOutcome {
        std::optional<std::string> error;
        std::string errorName;
        int responseCode = 0;
        std::string body;
    };
    struct UrlCallResult {
        std::optional<std::string> error;
        std::string rawBody;
        bool success = false;
        std::string body;
    };
    struct Reprobe;

    Platform::Async::Task<UrlCallResult> CallFuncWithUrlAsync(std::string funcName,
                                                              std::string parametersJson);
    Platform::Async::Task<HttpOutcome> BuildHttpRequestAsync(std::string url, std::string data,
                                                             std::string funcName);
    ServerResponse InterpretSuccess(const std::string& funcName, const std::string& body, bool showNoti);
    ServerResponse HandleErrorResponse(const std::string& funcName, const UrlCallResult& result,
                                       bool showNoti);

    void StartReprobe();
    void StopReprobe();
    Platform::Async::Task<void> RunReprobeLoop(std::shared_ptr<Reprobe> reprobe);

    // Sends one action whose parameters are a JSON object.
    Platform::Async::Task<ServerResponse> Send(const char* funcName, const Json& parameters, bool showNoti);
    // The current unix seconds and a draw from the random source.
    std::int64_t UtcNow() const;
    int DrawRandom(int minInclusive, int maxInclusive);
    Platform::Async::Task<ServerResponse> ClaimAdRewardFiltered(std::string parametersJson);
    Platform::Async::Task<PresignedUploadResult> PutPresigned(
        std::string url, std::string bytes, std::vector<Platform::Http::HttpHeader> headers,
        std::chrono::seconds timeout);

    ILambdaSessionProvider& Session() const { return *_sessionProvider; }
    ILambdaAnalytics& Analytics() const { return *_analytics; }

    Platform::Http::IHttpClient& _http;
    std::string _serverUrlEndpoint;
    bool _isOnline = true;
    bool _enabled = true;
    bool _started = false;
    std::shared_ptr<Platform::Async::AsyncSemaphore> _httpSlots;
    // Shared with the coroutines in flight, which stop touching the client
    // once it has gone.
    std::shared_ptr<bool> _alive;
    std::shared_ptr<Reprobe> _reprobe;
    ILambdaSessionProvider* _sessionProvider;
    ILambdaAnalytics* _analytics;
    ISessionGuard* _sessionGuard = nullptr;
    std::function<std::string(std::string_view)> _translator;
    UtcClock _utcClock;
    RandomInt _random;
    const Save::ILocalTimeZone* _localTimeZone;
    UploadHostPredicate _uploadHostAllowed;
};

}  // namespace Hobnook::Backend
