// The server claim of an earned rewarded reward: kept on disk before any request, claimed with
// one conflict retry, applied only to the player it was earned by, and toasted by its outcome.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>
#include "ads/claims/ClickRecoveryCapCoordinator.h"
#include "ads/claims/PendingRewardClaimMonotonicTracker.h"
#include "ads/claims/PendingRewardClaimPolicy.h"
#include "ads/claims/PendingRewardClaimProvenance.h"
#include "ads/claims/PendingRewardClaimRecord.h"
#include "ads/claims/PendingRewardClaimStates.h"
#include "ads/claims/PendingRewardClaimStore.h"
#include "ads/claims/PendingRewardClickCloseCoordinator.h"
#include "ads/claims/RewardClaimSources.h"
#include "ads/manager/AdsManager.h"
#include "ads/manager/IRewardClaimFlow.h"
#include "ads/manager/RewardClaimApplyContext.h"
#include "ads/manager/RewardClaimWalletApplyCoordinator.h"
#include "ads/manager/RewardedPresentationSession.h"
#include "ads/rules/AdsJsonRead.h"
#include "ads/rules/AdsPolicy.h"
#include "ads/rules/AdsRewardClaimPolicy.h"
#include "ads/rules/AdsSkinOfferPolicy.h"

#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"
#include "backend/WalletReconciler.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "platform/ads/AdTypes.h"
#include "platform/async/Delay.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "profile/UserData.h"
#include "telemetry/AdPlacementContext.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Ads {

namespace {

using Backend::ServerResponse;
using Config::AdsRewardClaimPolicy;
using Config::AdsSkinOfferPolicy;
using Platform::Engine::Log;
using Telemetry::AnalyticsEvents;

// Shared by the failure and success toasts below.
constexpr float ToastSeconds = 3.0f;
// Waited once, between the first request of a claim and its single repeat; the result of the
// repeat is final for that run.
constexpr std::chrono::milliseconds ConflictRetryDelay{250};
// Handed to SchedulePendingRewardRecovery when a claim that was not itself a recovery ends without
// being settled.
constexpr double RetryAfterFailureSeconds = 2.0;

// Cuts spaces, tabs, carriage returns and newlines from both ends. Blank text comes back empty, so
// an empty() test on the result also catches a uid made of whitespace. For two spaces, "ab", a
// space and a newline, first is 2 and last is 3, so two characters from index 2 are kept.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// ----- the reward event -----

std::string AdsManager::EnsureSessionClaimIdentity(RewardedPresentationSession& session) {
    // The id is made once per session and reused, so a click and a later reward of the same show
    // share one claim id. Monotonic tracking starts only if the session accepts the id. If the
    // session still has none, the result is an empty string, which callers take to mean that
    // nothing can be stored.
    if (!session.ClaimId()) {
        const std::string claimId = NewGuid();
        if (session.MarkDisplayed(claimId, UtcNowSeconds())) {
            _pendingRewardMonotonic->BeginPresentation(claimId, NowMs());
        }
    }
    return session.ClaimId().value_or("");
}

// Builds the record without storing it. The state picks the timestamp: Clicked sets ClickedAtUtc
// and leaves RewardedAtUtc at 0, Rewarded does the reverse. The caller supplies a trimmed,
// non-empty uid and a non-empty claim id.
PendingRewardClaimRecord AdsManager::NewPendingRecord(const RewardedPresentationSession& session,
                                                      const std::string& uid, const std::string& claimId,
                                                      std::int64_t nowUtc, const std::string& state) const {
    const bool rewarded = state == PendingRewardClaimStates::Rewarded;
    PendingRewardClaimRecord record;
    record.SchemaVersion = PendingRewardClaimPolicy::SchemaVersion;
    record.Uid = uid;
    record.ClaimId = claimId;
    record.SkinId = session.SkinId();
    record.MapId = session.MapId();
    record.MatchBonus = session.MatchBonus();
    record.Placement = RewardedPlacement;
    record.ProcessSessionId = _processSessionId;
    // A session without a usable display time (0 or below) takes the time of this event instead,
    // so with nowUtc 5000 and a display time of 0 the record says 5000.
    record.DisplayedAtUtc = session.DisplayedAtUtc() >= 1 ? session.DisplayedAtUtc() : nowUtc;
    record.ClickedAtUtc = state == PendingRewardClaimStates::Clicked ? nowUtc : 0;
    // Provenance follows the state: Rewarded gives Rewarded, and any other state counts as Click.
    record.Provenance =
        std::string(rewarded ? PendingRewardClaimProvenance::Rewarded : PendingRewardClaimProvenance::Click);
    record.State = state;
    record.RewardedAtUtc = rewarded ? nowUtc : 0;
    return record;
}

// Must run after the session has its claim id and before the claim starts, so that a claim cut off
// midway can still be found and recovered. Without a uid or claim id no record is made, yet the
// caller goes on with the claim.
void AdsManager::PersistRewardedClaimBeforeNetwork(const RewardedPresentationSession& session) {
    const std::string uid = Trimmed(Save::UserData::GetCurrentUid());
    const std::string claimId = session.ClaimId().value_or("");
    if (uid.empty() || claimId.empty()) {
        return;
    }
    const PendingRewardClaimRecord candidate = NewPendingRecord(
        session, uid, claimId, UtcNowSeconds(), std::string(PendingRewardClaimStates::Rewarded));
    // EnsureRewarded returning false has two meanings, told apart by HasUnsavedWrite: either the
    // write is still held in memory, or a different pending claim occupies the store. Neither
    // stops the request that follows.
    if (_pendingRewardClaims->EnsureRewarded(candidate)) {
        AnalyticsEvents::TrackAdRecoveryCreated(RewardedPlacement, "rewarded");
    } else if (_pendingRewardClaims->HasUnsavedWrite()) {
        // Kept in memory; the claim writes it again before it goes to the network.
        Log::Warning(
            "[AdsManager] The pending reward claim did not reach the disk yet; retrying before the claim");
    } else {
        Log::Warning("[AdsManager] The pending reward claim was not stored: another pending claim is active");
    }
}

void AdsManager::OnRewardedEarned(const std::optional<Platform::Ads::AdReward>& reward) {
    Log::Info("[AdsManager] User earned reward: " +
              (reward ? std::to_string(reward->amount) + " " + reward->name : std::string("?")));
    // Set before the session check, so even a callback that is then ignored as stale marks the
    // show as having earned its reward.
    _didEarnRewardThisShow = true;
    AnalyticsEvents::TrackAdRewardEarned("rewarded", RewardedPlacement, reward ? reward->name : "unknown",
                                         reward ? reward->amount : 0);
    // The local shared_ptr keeps the session alive to the end of this method, even if the member
    // is reset meanwhile.
    const std::shared_ptr<RewardedPresentationSession> session = _activeRewardedSession;
    if (!session || session->IsTerminal()) {
        Log::Warning("[AdsManager] Ignored duplicate/stale rewarded callback");
        return;
    }
    // The order matters: persisting returns early on an empty claim id, so the identity has to
    // exist first, and the record has to be attempted before TryBeginClaim can send anything.
    EnsureSessionClaimIdentity(*session);
    PersistRewardedClaimBeforeNetwork(*session);

    const std::shared_ptr<IRewardClaimFlow> flow = ClaimFlow();
    // The values are copied out of the session so that the callback below can own them without
    // holding the session itself.
    RewardedClaimRequest request;
    request.claimId = session->ClaimId().value_or("");
    request.skinId = session->SkinId();
    request.mapId = session->MapId();
    request.matchBonus = session->MatchBonus();
    request.displayedAtUtc = session->DisplayedAtUtc();
    // The session decides whether the claim may start. When it refuses, the callback is logged as
    // a duplicate and no second claim is reported as begun.
    const bool begun = session->TryBeginClaim([this, flow, request](const std::optional<std::string>& skinId,
                                                                    const std::string& claimId) {
        // An available claim flow takes over the whole claim. Otherwise the manager claims
        // directly, with isRecovery false, so the conflict retry and the scheduled recovery both
        // apply.
        if (flow) {
            return flow->ClaimRewardedAsync(request);
        }
        return ClaimRewardedFromServerAsync(skinId, claimId, false, std::string(RewardClaimSources::Rewarded),
                                            request.mapId, request.matchBonus);
    });
    if (!begun) {
        Log::Warning("[AdsManager] Ignored duplicate/stale rewarded callback");
    }
}

void AdsManager::OnRewardedClicked(const Platform::Ads::AdInfo& info) {
    // The click event is sent only when an attribution is found and TryMarkEvent accepts it. The
    // recovery work below runs regardless of that outcome.
    if (const Attribution context =
            ResolveAttribution("rewarded", RewardedAdUnitId(), info.auctionId, _rewardedAttribution);
        context && context->TryMarkEvent("ad_clicked")) {
        AnalyticsEvents::TrackAdPlacementEvent("ad_clicked", "rewarded", RewardedPlacement, *context, -1);
    }
    const std::shared_ptr<RewardedPresentationSession> session = _activeRewardedSession;
    if (!session) {
        return;
    }
    // A click can arrive before the reward, so the claim id may have to be created here;
    // OnRewardedEarned then finds and reuses it.
    const std::string claimId = EnsureSessionClaimIdentity(*session);
    const std::string uid = Trimmed(Save::UserData::GetCurrentUid());
    if (uid.empty() || claimId.empty()) {
        return;
    }
    const std::int64_t now = UtcNowSeconds();
    const PendingRewardClaimRecord candidate =
        NewPendingRecord(*session, uid, claimId, now, std::string(PendingRewardClaimStates::Clicked));
    // Loaded before TryCreateClicked, because afterwards a first click could not be told from a
    // repeated one. alreadyStored then keeps a repeat from sending the created event again, and
    // also silences the warning about another active claim.
    const std::optional<PendingRewardClaimRecord> stored = _pendingRewardClaims->Load();
    const bool alreadyStored = stored && stored->ClaimId == claimId;
    if (_pendingRewardClaims->TryCreateClicked(candidate, now)) {
        // If the app went to the background before this callback arrived, the tracker gets the
        // moment it did so; otherwise it gets no background time.
        _pendingRewardMonotonic->OnClicked(claimId, NowMs(),
                                           _appIsBackgrounded ? _appBackgroundedAtMonotonicMs : std::nullopt);
        if (!alreadyStored) {
            AnalyticsEvents::TrackAdRecoveryCreated(RewardedPlacement, "clicked");
        }
    } else if (!alreadyStored) {
        Log::Warning("[AdsManager] Rewarded click recovery not saved: another pending claim is active");
    }
    // The background switch may have come before the click was known, so it is reported here for
    // this claim id, with the recorded time or, if that is below 1, the current one.
    if (_appIsBackgrounded) {
        _pendingClickClose->OnBackgrounded(claimId, _appBackgroundedAtUtc >= 1 ? _appBackgroundedAtUtc : now);
    }
}

// ----- the claim -----

bool AdsManager::IsPermanentPendingClaimError(std::string_view message) {
    // Decides whether a claim is given up: ClaimUnguarded clears the stored record when this
    // returns true, so a code added here ends recovery for it. Case and outer whitespace are
    // ignored. The codes must match as a whole, while the two phrases may stand anywhere, so
    // "Error: UID is required" counts as permanent.
    std::string code = Trimmed(message);
    // The unsigned char parameter is needed because std::tolower has undefined behaviour for
    // negative values, which a plain char can hold.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code == "invalid_ad_reward_claim_id" || code == "invalid_ad_reward_claim_source" ||
           code == "click_recovery_requires_claim_id" || code == "invalid_ad_skin" ||
           code == "skin_already_owned" || code.find("uid is required") != std::string::npos ||
           code.find("does not exist") != std::string::npos;
}

// Returns 0 when there is no payload, no such field or no value convertible to an int32. Negative
// values are raised to 0, so -5 gives 0 and 30 stays 30.
std::int32_t AdsManager::ReadRetryAfterSeconds(const ServerResponse& response) {
    const std::optional<Backend::Json> payload = AdsSkinOfferPolicy::ResolveClaimPayload(response.JsonData());
    if (!payload || !payload->is_object()) {
        return 0;
    }
    const auto found = payload->find("retry_after_seconds");
    if (found == payload->end()) {
        return 0;
    }
    const std::optional<std::int32_t> value = Config::AdsJsonRead::ToInt32(*found);
    return value ? std::max(0, *value) : 0;
}

// Gives a write that failed when the reward was earned another chance before the request goes out.
// Another failure is only logged, and the claim goes ahead.
void AdsManager::RetryUnsavedPendingWrite() {
    if (_pendingRewardClaims->HasUnsavedWrite() && !_pendingRewardClaims->RetryUnsavedWrite()) {
        Log::Warning("[AdsManager] The pending reward claim still did not reach the disk");
    }
}

// Wraps ClaimUnguarded so that one claim runs at a time and an exception becomes an indeterminate
// result instead of reaching the caller. New claims and recoveries share the same in-flight flag.
Platform::Async::Task<RewardedAdResult> AdsManager::ClaimRewardedFromServerAsync(
    std::optional<std::string> watchedSkinId, std::string claimId, bool isRecovery, std::string claimSource,
    std::optional<std::string> watchedMapId, bool matchBonus) {
    // With the feature switched off new claims are refused, but a recovery still goes through,
    // since its reward was earned earlier.
    if (!UseAdsFeature && !isRecovery) {
        co_return RewardedAdResult(true, RewardClaimResolution::Failed);
    }
    // The second caller gets an indeterminate result, not a failure, because the running claim may
    // yet succeed. There is no suspension point between this test and setting the flag.
    if (_rewardClaimInFlight) {
        Log::Warning("[AdsManager] Reward claim already in flight, ignoring duplicate");
        co_return RewardedAdResult::IndeterminateShown();
    }
    _rewardClaimInFlight = true;
    // A weak handle to the manager's lifetime token. The coroutine can outlive the manager, so the
    // token is tested after the await, before any member is touched.
    const std::weak_ptr<int> life = _life;
    RewardedAdResult result = RewardedAdResult::IndeterminateShown();
    std::exception_ptr failure;
    try {
        // claimId is copied while the other strings are moved, because the failure branch below
        // still reads it.
        result = co_await ClaimUnguarded(std::move(watchedSkinId), claimId, isRecovery,
                                         std::move(claimSource), std::move(watchedMapId), matchBonus);
    } catch (...) {
        // Held instead of handled on the spot, so that the lifetime check and the release of the
        // flag are the same for both endings.
        failure = std::current_exception();
    }
    if (life.expired()) {
        co_return failure ? RewardedAdResult::IndeterminateShown() : result;
    }
    // Has to be cleared on success and on error alike; left set, it would turn away all later
    // claims.
    _rewardClaimInFlight = false;
    if (failure) {
        // The record stays for recovery; the show's caller and later offers are not held up.
        Log::Error("[AdsManager] Reward claim ended with an error: " +
                   Platform::Async::DetachedTask::Describe(failure));
        // A recovery that throws does not schedule another from here. Its record stays stored, as
        // nothing on this path clears it.
        if (!isRecovery && !claimId.empty()) {
            SchedulePendingRewardRecovery(RetryAfterFailureSeconds);
        }
        result = RewardedAdResult::IndeterminateShown();
    }
    co_return result;
}

// Sends the request, repeats it once on a retryable conflict, then either applies the reply and
// clears the record or sorts the failure into permanent, terminal click or transient. Member state
// is used after an await only once the lifetime token has been checked.
Platform::Async::Task<RewardedAdResult> AdsManager::ClaimUnguarded(std::optional<std::string> watchedSkinId,
                                                                   std::string claimId, bool isRecovery,
                                                                   std::string claimSource,
                                                                   std::optional<std::string> watchedMapId,
                                                                   bool matchBonus) {
    // Captured before the first await, so it describes the player and wallet as they were when the
    // claim began. The apply step compares against it to avoid paying a different player.
    const std::shared_ptr<RewardClaimApplyContext> context = RewardClaimApplyContext::Capture();
    Log::Info("[AdsManager] Claiming rewarded reward skinId=" + watchedSkinId.value_or("<none>") +
              " mapId=" + watchedMapId.value_or("<none>") + (matchBonus ? " matchBonus" : ""));
    RetryUnsavedPendingWrite();
    const std::weak_ptr<int> life = _life;
    Backend::LambdaAPI* api = Backend::LambdaAPI::Instance();
    std::optional<ServerResponse> reply;
    // Without a client the reply stays empty, and the claim ends in the failure path with the code
    // "null_response".
    if (api != nullptr) {
        reply = co_await api->ClaimAdReward(watchedSkinId.value_or(""), claimId, claimSource,
                                            watchedMapId.value_or(""), matchBonus);
    }
    std::string code =
        reply ? AdsRewardClaimPolicy::NormalizeClaimError(reply->ErrorMessage(), reply->JsonData())
              : std::string();
    // The repeat carries the same claim id, skin, map and source as the first request. Recoveries
    // are not repeated here.
    if (reply && reply->IsError() && !isRecovery && AdsRewardClaimPolicy::ShouldRetryClaim(code, 0)) {
        co_await Platform::Async::Delay(ConflictRetryDelay);
        // The client is looked up again because the pointer from before the delay may no longer be
        // current. If there is none now, the first reply and its code stand.
        api = Backend::LambdaAPI::Instance();
        if (api != nullptr && !life.expired()) {
            reply = co_await api->ClaimAdReward(watchedSkinId.value_or(""), claimId, claimSource,
                                                watchedMapId.value_or(""), matchBonus);
            code = AdsRewardClaimPolicy::NormalizeClaimError(reply->ErrorMessage(), reply->JsonData());
        }
    }
    if (life.expired()) {
        co_return RewardedAdResult::IndeterminateShown();
    }

    if (reply && !reply->IsError()) {
        const ApplyResult applied =
            co_await TryApplyClaimResponseAsync(*reply, watchedSkinId, watchedMapId, context, api);
        if (life.expired()) {
            co_return RewardedAdResult::IndeterminateShown();
        }
        // An unapplied success keeps its record, as the server may have granted a reward that the
        // player does not see yet. A new claim schedules a recovery for it, while a recovery just
        // reports the outcome.
        if (!applied.applied) {
            if (!isRecovery && !claimId.empty()) {
                SchedulePendingRewardRecovery(RetryAfterFailureSeconds);
            }
            if (isRecovery) {
                AnalyticsEvents::TrackAdRecoveryResult(RewardedPlacement, "invalid_success_payload", false);
            }
            co_return RewardedAdResult::IndeterminateShown();
        }
        // Cleared only after the reply was applied, so stopping before this point leaves the claim
        // recoverable. A skipped apply after an account change also counts as applied and clears
        // the record.
        if (!claimId.empty()) {
            _pendingRewardClaims->ClearIfMatches(claimId);
        }
        const std::optional<Backend::Json> payload =
            AdsSkinOfferPolicy::ResolveClaimPayload(reply->JsonData());
        // Points into payload, which must stay alive and unchanged while body is in use. It is
        // null when the reply had no payload.
        const Backend::Json* body = payload ? &*payload : nullptr;
        const bool replayed = AdsRewardClaimPolicy::IsReplayedClaim(body);
        // Pass expiry is read only for a map watch and the match bonus only for a bonus claim;
        // otherwise both stay at their empty values.
        const std::int64_t mapPassEnd = watchedMapId ? AdsRewardClaimPolicy::ParseMapPassExpiresAt(body) : 0;
        const AdsRewardClaimPolicy::MatchBonus bonus =
            matchBonus ? AdsRewardClaimPolicy::ParseMatchBonus(body) : AdsRewardClaimPolicy::MatchBonus{};
        if (isRecovery) {
            AnalyticsEvents::TrackAdRecoveryResult(RewardedPlacement, "success", replayed);
        }
        // False when the player changed, in which case neither the cooldown nor the success event
        // touches the new player's session.
        if (applied.armCooldown) {
            // A replayed claim was granted earlier, so its cooldown can be partly over. When the
            // policy rules out a fresh one, the server's remaining seconds are used.
            if (PendingRewardClaimPolicy::ShouldStartFreshCooldown(replayed)) {
                StartRewardedAdCooldown();
            } else {
                SyncRewardedAdCooldownFromServer(ReadRetryAfterSeconds(*reply));
            }
            RewardClaimSucceeded.Raise(applied.coins, applied.gems);
        }
        co_return RewardedAdResult(true, RewardClaimResolution::Succeeded, applied.coins, applied.gems, 0,
                                   mapPassEnd, bonus.coins, bonus.gems);
    }

    // A refusal, a failure or no client at all.
    if (code.empty()) {
        code = reply ? reply->ErrorMessage() : std::string("null_response");
    }
    Log::Error("[AdsManager] Rewarded reward claim failed: " + code);
    const std::int32_t retryAfter = reply ? ReadRetryAfterSeconds(*reply) : 0;
    AnalyticsEvents::TrackAdRewardClaimFailed(code, retryAfter, RewardedPlacement);
    // Has to come before ToastClaimFailure, whose cooldown text shows the remaining time held by
    // the manager.
    if (reply && Config::AdsPolicy::IsServerCooldownOrLimitMessage(code)) {
        SyncRewardedAdCooldownFromServer(retryAfter);
    }
    // Error replies can carry ad-skin rows too, so the snapshot is refreshed from them as well.
    if (reply) {
        RememberAdsSkinSnapshot(*reply);
    }
    ToastClaimFailure(code);
    RewardClaimFailed.Raise(code);

    const bool terminalClick = RewardClaimSources::IsTerminalClickRecoveryFailure(claimSource, code);
    ClickRecoveryCapDisposition disposition = ClickRecoveryCapDisposition::NotApplicable;
    const bool permanent = IsPermanentPendingClaimError(code);
    // A terminal click failure is left to the coordinator and bypasses the clear-or-retry choice
    // below, because the stored record may since have been promoted to a rewarded one that must
    // survive.
    if (terminalClick && !claimId.empty()) {
        disposition = ClickRecoveryCapCoordinator::Apply(*_pendingRewardClaims, claimId, claimSource, code);
    } else if (!claimId.empty()) {
        // A permanent error drops the record. Otherwise a new claim schedules a recovery, and a
        // failed recovery leaves the record as it is without scheduling one here.
        if (permanent) {
            _pendingRewardClaims->ClearIfMatches(claimId);
        } else if (!isRecovery) {
            SchedulePendingRewardRecovery(RetryAfterFailureSeconds);
        }
    }
    const bool preserved = disposition == ClickRecoveryCapDisposition::PreservedRewardedPromotion;
    if (isRecovery) {
        // The first matching case names the outcome, so a preserved promotion is reported as such
        // even though terminalClick is also true.
        const char* reason = preserved       ? "stale_click_limit_rewarded"
                             : terminalClick ? "click_daily_limit"
                             : permanent     ? "permanent_failure"
                                             : "transient_failure";
        AnalyticsEvents::TrackAdRecoveryResult(RewardedPlacement, reason, false);
    }
    // When a rewarded promotion was preserved the wait is reported as 0, because the click limit
    // that was refused does not bind the rewarded claim.
    co_return RewardedAdResult(true, RewardClaimResolution::Indeterminate, 0, 0, preserved ? 0 : retryAfter);
}

// ----- applying a reply -----

Platform::Async::Task<AdsManager::ApplyResult> AdsManager::TryApplyClaimResponseAsync(
    ServerResponse response, std::optional<std::string> watchedSkinId,
    std::optional<std::string> watchedMapId, std::shared_ptr<RewardClaimApplyContext> context,
    Backend::LambdaAPI* api) {
    // The first field of the result tells the caller whether the claim is settled and its record
    // may go; the last tells whether cooldown and success event follow. A false first field keeps
    // the record for another try. The response is taken by value, so data stays valid across the
    // awaits below.
    const Backend::Json* data = response.JsonData();
    if (data == nullptr || !data->is_object()) {
        Log::Error("[AdsManager] Reward claim response missing JSON body");
        RaiseClaimFailed("missing_json");
        co_return ApplyResult{};
    }
    const std::optional<Backend::Json> resolved = AdsSkinOfferPolicy::ResolveClaimPayload(data);
    // With no payload an empty object stands in, which then fails the "reward" test and ends as
    // missing_reward.
    const Backend::Json payload = resolved.value_or(Backend::Json::object());
    if (!payload.is_object() || !payload.contains("reward")) {
        Log::Error("[AdsManager] Reward claim response missing 'reward' field");
        RaiseClaimFailed("missing_reward");
        co_return ApplyResult{};
    }
    AdsSkinOfferPolicy::ClaimReward reward = AdsSkinOfferPolicy::ParseClaimReward(&payload);
    if (!reward.Ok()) {
        // An unreadable number must not pay half a reward: the record stays for recovery.
        Log::Error("[AdsManager] Reward claim response unreadable: " + reward.error);
        RaiseClaimFailed("unreadable_reward");
        co_return ApplyResult{};
    }
    const std::string skinText = watchedSkinId.value_or("");
    const std::string mapText = watchedMapId.value_or("");
    // For a watch that must not credit the wallet, both amounts are zeroed here, ahead of the
    // local credit, the toast and the returned result. A skin watch whose reply says 50 coins
    // would thus report 0 coins but still grant its skin.
    if (!AdsRewardClaimPolicy::ShouldCreditWallet(skinText, mapText)) {
        if (reward.coins > 0 || reward.gems > 0) {
            Log::Warning("[AdsManager] Skin/map watch returned currency coins=" +
                         std::to_string(reward.coins) + " gems=" + std::to_string(reward.gems) +
                         " for skin '" + skinText + "' map '" + mapText + "'; ignoring wallet credit");
        }
        reward.coins = 0;
        reward.gems = 0;
    }
    // The server has already paid the original player, so the claim counts as settled, but nothing
    // is shown or credited to the current one.
    if (!context || !context->IsSameCurrentUser()) {
        Log::Warning("[AdsManager] Claim succeeded after account changed; skipped local apply");
        co_return ApplyResult{true, 0, 0, false};
    }
    const std::weak_ptr<int> life = _life;
    // A replay carries the wallet as it stood at the first try of this claim, and its reward is
    // already in the server's balance: nothing is taken from it, the balance is read afresh.
    const bool replayed = AdsRewardClaimPolicy::IsReplayedClaim(&payload);
    // From here there are three ways to settle the wallet: apply the one in the reply, add the
    // amounts locally, or read the balance again.
    const bool hasWallet = !replayed && payload.contains("wallet") && payload["wallet"].is_object();
    if (hasWallet) {
        const std::shared_ptr<Save::UserData> user = context->CurrentUserIfSame();
        // Coins, gems and revision are read before the await and passed to the refresh as the
        // baseline for its wallet-unchanged check.
        const int coin = user->Coin();
        const int gem = user->Gem();
        const std::int64_t revision = user->WalletRevision();
        // A raw pointer is enough for the callback because the user shared_ptr above lives until
        // this branch ends, past the await.
        Backend::IBackendAccount* account = user.get();
        const RewardClaimWalletApplyOutcome outcome = co_await RewardClaimWalletApplyCoordinator::ApplyAsync(
            payload, *context, [account, coin, gem, revision, api] {
                return Backend::WalletReconciler::RefreshCurrentUserIfWalletUnchangedBestEffortAsync(
                    "AdsManagerClaim", account, coin, gem, revision, api, true);
            });
        // Detached settles the claim without local effects, whereas Retry reports it as unapplied
        // so that the record is kept.
        if (outcome == RewardClaimWalletApplyOutcome::Detached) {
            co_return ApplyResult{true, 0, 0, false};
        }
        if (outcome == RewardClaimWalletApplyOutcome::Retry) {
            Log::Warning("[AdsManager] Authoritative wallet reconcile failed; retaining claim");
            co_return ApplyResult{false, 0, 0, true};
        }
    } else if (!replayed && context->IsWalletUnchanged()) {
        // Reached when a first reply has no wallet and the local wallet has not moved since the
        // capture, so adding the amounts cannot overwrite or double a newer balance. Amounts go in
        // as text: 50 coins become "50:c" and 3 gems "3:g"; zero amounts are skipped.
        const std::shared_ptr<Save::UserData> user = context->CurrentUserIfSame();
        if (reward.coins > 0) {
            (void)user->AddRewardFromString(std::to_string(reward.coins) + ":c");
        }
        if (reward.gems > 0) {
            (void)user->AddRewardFromString(std::to_string(reward.gems) + ":g");
        }
    } else {
        // Reached for a replay, or when the wallet changed while the claim was running. Adding the
        // reward could count it twice, so the balance comes from the server.
        const std::shared_ptr<Save::UserData> user = context->CurrentUserIfSame();
        const bool refreshed =
            co_await Backend::WalletReconciler::RefreshCurrentUserIfWalletUnchangedBestEffortAsync(
                replayed ? "AdsManagerReplayedClaim" : "AdsManagerLegacyClaim", user.get(), user->Coin(),
                user->Gem(), user->WalletRevision(), api, true);
        // Tested before the refresh result: once the player has changed, a failed refresh is no
        // reason to retry, and the claim is settled without local effects.
        if (!context->IsSameCurrentUser()) {
            co_return ApplyResult{true, 0, 0, false};
        }
        if (!refreshed) {
            co_return ApplyResult{false, 0, 0, true};
        }
    }
    if (life.expired()) {
        co_return ApplyResult{};
    }
    // Finish: the player may have changed during a wallet re-read.
    const std::shared_ptr<Save::UserData> user = context->CurrentUserIfSame();
    if (!user) {
        co_return ApplyResult{true, 0, 0, false};
    }
    // Passed as a copy, because the success toast below still reads the rows.
    RememberAdsSkinSnapshot(reward.rows);
    if (!reward.skin.empty()) {
        user->ApplyAdSkinGrant(reward.skin);
    }
    // The overlay callback is optional and reports whether it was shown. The toast steps in
    // whenever there is no skin, no callback, or the policy or callback declines, so one grant is
    // not announced twice.
    const bool overlayShown = !reward.skin.empty() &&
                              AdsRewardClaimPolicy::ShouldPresentUnlockOverlay(reward.skin) &&
                              PresentSkinUnlockOverlay && PresentSkinUnlockOverlay(reward.skin);
    if (!overlayShown) {
        ToastClaimSuccess(reward.coins, reward.gems, reward.skin, watchedSkinId, watchedMapId, reward.rows);
    }
    co_return ApplyResult{true, reward.coins, reward.gems, true};
}

// For success replies that cannot be used. The toast comes before the event, in the same order as
// the failure path of ClaimUnguarded.
void AdsManager::RaiseClaimFailed(const std::string& code) {
    ToastClaimFailure(code);
    RewardClaimFailed.Raise(code);
}

// Normalises the message itself, without a JSON body, so callers may pass a raw error or an
// already normalised code.
void AdsManager::ToastClaimFailure(const std::string& message) {
    const Config::AdRewardFailKind kind =
        AdsRewardClaimPolicy::ClassifyFail(AdsRewardClaimPolicy::NormalizeClaimError(message, nullptr));
    if (kind == Config::AdRewardFailKind::Cooldown) {
        // The remaining time comes from the manager and not from the message, so a server cooldown
        // must be synced before this is called.
        Core::Utils::SpawnNotification(
            Core::Loc::Tr(AdsRewardClaimPolicy::CooldownToastKey) + GetRewardedCooldownRemainingText(),
            ToastSeconds);
        return;
    }
    Core::Utils::SpawnNotification(Core::Loc::Tr(AdsRewardClaimPolicy::FailToastKey(kind)), ToastSeconds);
}

void AdsManager::ToastClaimSuccess(std::int32_t coins, std::int32_t gems, const std::string& skin,
                                   const std::optional<std::string>& watchedSkinId,
                                   const std::optional<std::string>& watchedMapId,
                                   const std::vector<Config::AdsSkinRow>& rows) {
    // A map watch gets its fixed text whatever the amounts are, and the reward formatter is not
    // consulted.
    if (watchedMapId && !watchedMapId->empty()) {
        Core::Utils::SpawnNotification(Core::Loc::Tr("Ad pass active. Press Play again to start."),
                                       ToastSeconds);
        return;
    }
    // The formatter may return nothing, and then no toast appears.
    if (const std::optional<AdsRewardClaimPolicy::SuccessToast> toast =
            AdsRewardClaimPolicy::TryFormatSuccessToast(coins, gems, skin, watchedSkinId.value_or(""),
                                                        rows)) {
        Core::Utils::SpawnNotification(Core::Loc::Tr(toast->englishKey) + toast->suffix, ToastSeconds);
    }
}

// ----- the ad-skin snapshot and the claimability probe -----

void AdsManager::RememberAdsSkinSnapshot(const ServerResponse& response) {
    // A reply without a JSON object leaves the old snapshot alone. An object without ad-skin rows
    // replaces it with an empty list, and still raises the update event.
    const Backend::Json* data = response.JsonData();
    if (data == nullptr || !data->is_object()) {
        return;
    }
    const std::optional<Backend::Json> payload = AdsSkinOfferPolicy::ResolveClaimPayload(data);
    std::vector<Config::AdsSkinRow> rows;
    if (payload && payload->is_object()) {
        const auto found = payload->find("ads_skins");
        if (found != payload->end()) {
            AdsSkinOfferPolicy::SnapshotRead read = AdsSkinOfferPolicy::ParseSnapshot(&*found);
            // Unreadable rows keep the previous snapshot and raise no event, so listeners do not
            // see a partly parsed list.
            if (!read.Ok()) {
                Log::Warning("[AdsManager] Ad-skin rows unreadable: " + read.error);
                return;
            }
            rows = std::move(read.rows);
        }
    }
    RememberAdsSkinSnapshot(std::move(rows));
}

// The new rows are stored before the event is raised, so a handler reading the snapshot sees the
// current one.
void AdsManager::RememberAdsSkinSnapshot(std::vector<Config::AdsSkinRow> rows) {
    _lastAdsSkinSnapshot = std::move(rows);
    AdsSkinSnapshotUpdated.Raise();
}

// Asks the server whether a claim would be accepted, without a claim id and without touching the
// pending record. False covers a missing client, a manager destroyed during the wait and any error
// reply, so it does not by itself mean a cooldown.
Platform::Async::Task<bool> AdsManager::CanClaimAdReward(std::optional<std::string> skinId,
                                                         std::optional<std::string> mapId, bool matchBonus) {
    Backend::LambdaAPI* api = Backend::LambdaAPI::Instance();
    if (api == nullptr) {
        Log::Error("[AdsManager] CanClaimAdReward: LambdaAPI.Instance is null");
        co_return false;
    }
    const std::weak_ptr<int> life = _life;
    const ServerResponse reply =
        co_await api->CanClaimAdReward(skinId.value_or(""), mapId.value_or(""), matchBonus);
    if (life.expired()) {
        co_return false;
    }
    // Done before the error test, so that a refusal can update the skin rows as well.
    RememberAdsSkinSnapshot(reply);
    if (reply.IsError()) {
        // Takes over the server's wait, so the local cooldown matches the refusal.
        if (Config::AdsPolicy::IsServerCooldownOrLimitMessage(reply.ErrorMessage())) {
            SyncRewardedAdCooldownFromServer(ReadRetryAfterSeconds(reply));
        }
        co_return false;
    }
    co_return true;
}

Platform::Async::Task<void> AdsManager::RefreshAdsSkinSnapshot() {
    Backend::LambdaAPI* api = Backend::LambdaAPI::Instance();
    if (api == nullptr) {
        co_return;
    }
    const std::weak_ptr<int> life = _life;
    // Uses the claimability request with no skin, map or bonus just to obtain the rows; whether a
    // claim would be allowed is ignored, and no cooldown is synced.
    const ServerResponse reply = co_await api->CanClaimAdReward("", "", false);
    if (!life.expired()) {
        RememberAdsSkinSnapshot(reply);
    }
}

}  // namespace Hobnook::Ads
