/*
 * Turns facts reported by gameplay, menus and services into analytics events that share one
 * process-wide context. Callers set that context first, then call a builder, and the builder's
 * payload reaches the sink through Log. Because the context is shared static state, a setter
 * affects what is logged after it, so the order of calls decides what an event says about its run,
 * level or match. Runs, levels and matches come as start and end pairs, where the end calls rely
 * on what the start left in the context. Nothing here is tied to an instance, and the few
 * functions that return a value serve callers that need an id, the current context or the recent
 * names.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "telemetry/AnalyticsCommonContext.h"
#include "telemetry/AnalyticsPayload.h"
#include "telemetry/AnalyticsText.h"

namespace Hobnook::Telemetry {

// A forward declaration is enough because the class is named here just by reference and by
// pointer. A source file that reads its ids has to include the full definition itself.
class AdPlacementContext;

// Every analytics event of the game passes through here. Log puts the
// common context in front of the caller's keys, applies the service's
// limits, remembers the name in a ring of recent events and hands the event
// to the sink. Around it live the context state (game type and mode, player
// count, level, challenge day, current run and versus match) and the
// catalogue: one Track builder per event, each filling a payload with its
// keys in their wire order.
//
// Builders take plain values, return nothing (the run and match starts
// return their id) and never throw: an absent text is sent as the empty text
// unless the event names a default. Flags travel as 1 and 0. Main thread
// only; callable from start-up on, before the analytics service is ready.
//
// Tests of code that reports events use AnalyticsRecorder, which records
// what reaches the service.
class AnalyticsEvents {
public:
    // Bounds the memory of recent names. With 32 slots, after 40 logged events the names of events
    // 9 to 40 remain and the first eight are gone.
    static constexpr int RecentEventCapacity = 32;
    // Names the ad-mediation platform in "ad_impression".
    static constexpr const char* AdMediationPlatform = "hobnook_mediation";

    // Whole Unix seconds, UTC.
    using UnixClock = std::function<std::int64_t()>;

    // The payload is taken by value, so Log works on its own copy, and a caller that has finished
    // with its payload can move it in. The name is a view that owns no text, so the characters
    // behind it must stay alive for the whole call. includeRunId is chosen per call, which lets
    // events outside a run be logged without one.
    static void Log(std::string_view eventName, AnalyticsPayload extra, bool includeRunId);

    // Context.
    static void SetGameType(AnalyticsText gameType);
    // Kept apart from the game type, so a caller that switches both has to make two calls. An
    // event logged between them would pair the new type with the old mode.
    static void SetGameMode(AnalyticsText gameMode);
    // TrackLevelEnd has no level parameter, so the level it reports on has to be in the context by
    // then.
    static void SetLevelId(AnalyticsText levelId);
    // Takes the count as a plain int. Set it before the events it should describe, since events
    // already logged are not revisited.
    static void SetPlayerCount(int playerCount);
    // Returns a copy, so a stored result does not follow later calls to SetPlayerCount.
    static int PlayerCount();
    // Sets the day for the shared context. The challenge builders further down also take a day as
    // an argument, and that argument is independent of this value, so callers have to keep the two
    // in step.
    static void SetKelvoDay(int day);
    // Lets a caller check for a run before calling TrackRunEnd, which takes no id and so depends
    // on the current run.
    static bool HasActiveRun();
    // Call this after the closing events of a run. TrackRunEnd receives just a result, so once the
    // context is cleared there is no argument from which it could recover the run.
    static void ClearRunContext();
    // This and the next four getters return references, not copies. Take a std::string copy when
    // the value has to outlive a later setter, start or clear; otherwise the text seen through the
    // reference can change under the caller.
    static const std::string& GameType();
    static const std::string& GameMode();
    static const std::string& LevelId();
    static const std::string& RunId();
    static const std::string& MatchId();
    // The platform text of the context.
    static const std::string& MapPlatform();
    // Takes both the engine's platform value and its name as text. The name is a non-owning view,
    // so it has to stay valid until the call returns.
    static void SetPlatform(EnginePlatform platform, std::string_view engineName);
    // Belongs with start-up: events logged before this call cannot carry the version given here.
    static void SetAppVersion(AnalyticsText version);

    // Reads the switch that SetDebugLog writes. It is process-wide, so a test that turns it on
    // should restore the earlier value.
    static bool DebugLog();
    static void SetDebugLog(bool enabled);
    // The ring's names, oldest first.
    static std::vector<std::string> GetRecentEventNames();
    // Answers for the ring alone. A false result can mean that the event was pushed out by 32
    // newer ones, not that it was never logged.
    static bool RecentEventsContain(AnalyticsText eventName);

    // Runs, levels and matches.
    static std::string TrackRunStart(AnalyticsText runIdOverride);
    // Has no run id parameter, so it closes whichever run is current. Call it once per run and
    // before ClearRunContext.
    static void TrackRunEnd(AnalyticsText result);
    // Opens the level that a later TrackLevelEnd closes. The id is given here and not repeated at
    // the end, so starting a second level before ending the first would lose the link to the
    // first.
    static void TrackLevelStart(AnalyticsText levelId);
    // Takes the outcome and score alone; the level comes from the context. Change the level id
    // after this call, not before it, or the score is credited to the next level.
    static void TrackLevelEnd(AnalyticsText result, int score);
    // scoreAfter is the score once the points that crossed the threshold are counted. If a
    // delivery worth 30 lifts the score from 90 to 120, pass 120.
    static void TrackStarThresholdCrossed(int starLevel, int scoreAfter);
    // "run_start" then "level_start", as game type "story".
    static void TrackMatchStart(int players, AnalyticsText levelId);
    // The context of a match this copy joined: the same game type and player
    // count the host's match start sets, with no event of its own (the run
    // and level events come from the host alone).
    static void ApplyJoinedMatchContext(int players);
    // "star_threshold_crossed", "level_end", then "run_end"; 0 stars is a loss.
    static void TrackMatchEnd(int score, int stars);
    // The returned id is a std::string of its own, so the caller can keep it after the context
    // moves on. The start time matters too: with a start at second 1000 and an end at second 1095,
    // a duration of -1 passed to TrackPvpMatchEnd yields 95. The three texts share a type, so the
    // compiler will not notice if they are swapped.
    static std::string TrackPvpMatchStart(AnalyticsText matchIdOverride, AnalyticsText team,
                                          AnalyticsText mapId);
    // A negative duration is measured from the match start.
    static void TrackPvpMatchEnd(AnalyticsText result, int blueScore, int redScore, int durationSec,
                                 AnalyticsText team);
    // Takes the choice as arguments instead of reading the context, so it can report a selection
    // whose context has not been set yet.
    static void TrackModeSelected(AnalyticsText gameType, AnalyticsText gameMode);
    static void TrackSessionStart();

    // Orders: the order id travels as decimal text.
    static void TrackOrderCompleted(int orderId, int orderValue, bool isPerfect, float completeTimeSec);
    // The id is a number here, whereas TrackDeliveryRejected takes it as text. Passing the same
    // order to both lets the two events be matched, since this one also sends decimal text.
    static void TrackOrderFailed(int orderId, AnalyticsText failReason);

    // Ads that carry a placement context. The placement event logs the
    // caller's event name with the context's ids; an absent format or
    // placement leaves its key out and a negative wasPreloaded leaves
    // "was_preloaded" out. The others take the context as a pointer: without
    // one the placement is "unknown" and the session and skin are empty.
    static void TrackAdPlacementEvent(AnalyticsText eventName, AnalyticsText adFormat,
                                      AnalyticsText placement, const AdPlacementContext& context,
                                      int wasPreloaded);
    // An absent placement or skin leaves its key out.
    static void TrackAdOfferShown(AnalyticsText placementId, AnalyticsText skinId);
    // Revenue is a double, while the timings and distances in this class are float, so avoid
    // routing it through a float on the way in. The context pointer may be null. The placement
    // argument comes before the ad unit name, and both are texts.
    static void TrackAdImpression(AnalyticsText adFormat, AnalyticsText adNetwork, AnalyticsText placement,
                                  AnalyticsText adUnitName, double revenue,
                                  const AdPlacementContext* context);
    // Here revenue stands before the placement, unlike in TrackAdImpression, and precision is a
    // text that qualifies the amount. Copying an argument list from one call to the other
    // therefore needs care.
    static void TrackAdRevenuePaid(AnalyticsText adFormat, AnalyticsText adNetwork, double revenue,
                                   AnalyticsText precision, AnalyticsText placement,
                                   const AdPlacementContext* context);
    // onCooldown separates an ad held back by a cooldown from one that is unavailable for another
    // reason. The context may be null, as for the impression.
    static void TrackWatchAdNotReady(AnalyticsText placement, bool onCooldown,
                                     const AdPlacementContext* context);

    // "page_location" only when given.
    static void TrackPageView(AnalyticsText pageTitle, AnalyticsText pageLocation);
    // Sends "member_count" before "lobby_id".
    static void TrackAllPlayersReady(AnalyticsText lobbyId, int memberCount);

    // Match and kitchen events
    static void TrackStoryLevelCompleted(int levelIndex, int stars, int prevBestStars, bool isNewBest,
                                         int coinsRewarded);
    // Three ints in a row: the score reached, the score needed, then the failed orders. Swapping
    // the first two compiles and turns a miss of 80 against 100 into an apparent win.
    static void TrackMatchTimeoutResolved(AnalyticsText result, int score, int targetScore, int ordersFailed);
    // thresholdSec is the playtime mark that was reached, not the exact time played. The level id
    // is passed explicitly, so it does not depend on the context at the moment the mark is
    // noticed.
    static void TrackLevelPlaytimeReached(int thresholdSec, bool afterInterstitial, AnalyticsText levelId,
                                          AnalyticsText adSessionId);
    static void TrackMatchAbandoned(bool isHost, AnalyticsText destination, bool isOnline, bool isReplay);
    // An absent team sends "blue".
    static void TrackDeliveryAttempted(int kitchenObjectId, AnalyticsText team, int pendingOrders);
    // An absent team sends "blue"; the order id comes as text.
    static void TrackDeliveryRejected(AnalyticsText reason, AnalyticsText orderId, AnalyticsText team);
    // balanceAfter is the balance with the gain included: earning 50 on top of 200 passes 50 and
    // 250. TrackEarnCurrencyGrant takes the same facts with the source last, so the two argument
    // lists are not interchangeable.
    static void TrackEarnVirtualCurrency(AnalyticsText currencyType, int value, AnalyticsText source,
                                         int balanceAfter);
    // Both floats are in seconds but measure different waits: how long ago the dish was cooked and
    // how long the order has been open. No default team is named here, unlike for a delivery
    // attempt, so pass one.
    static void TrackStaleDishDelivered(AnalyticsText outputItem, float secondsSinceCooked,
                                        float orderWaitSec, AnalyticsText team);
    static void TrackDeliveredDishComplexity(AnalyticsText outputItem, AnalyticsText dishClass,
                                             int nonPlateIngredientCount, AnalyticsText team);
    // A bool and an int convert into each other silently. If the last two arguments are swapped,
    // peer 7 with a false flag is reported as peer 0 with the flag at 1, and nothing fails to
    // compile. The same applies to other builders that mix flags and numbers.
    static void TrackIngredientPickedFromSource(AnalyticsText itemType, bool isConditionalSource,
                                                int actorPeerId);
    static void TrackIngredientChopped(AnalyticsText outputItem, int chopsRequired, int actionType,
                                       int chopperPeerId);
    static void TrackDishCooked(AnalyticsText outputItem, float cookTimeSec, AnalyticsText station,
                                int cookerPeerId);
    // burnOutput is what the food became and intendedOutput what it should have been. The event
    // names a counter instead of a peer, since burning needs no acting player.
    static void TrackFoodBurned(AnalyticsText burnOutput, AnalyticsText intendedOutput, float burnWindowSec,
                                int counterId);
    // The opposite outcome to TrackFoodBurned: the dish was taken in time. Both carry the counter
    // id, so rescues and losses can be compared per counter.
    static void TrackDishBurnRescued(AnalyticsText cookedOutput, float burnProgress, int counterId,
                                     int rescuerPeerId);
    static void TrackStoveLuckyFryProc(AnalyticsText cookedOutput, float procChance, int cookerPeerId);
    static void TrackRicePotCookStarted(AnalyticsText inputItem, int counterId, int cookerPeerId);
    static void TrackCookStationRejectedItem(AnalyticsText objectType, AnalyticsText station,
                                             AnalyticsText rejectReason, int counterId, int actorPeerId);
    static void TrackIngredientCombined(AnalyticsText baseItem, AnalyticsText addedItem,
                                        AnalyticsText outputItem, int resultIngredientCount);
    static void TrackCombineFailed(AnalyticsText heldItem, AnalyticsText incomingItem, int actorPeerId);
    static void TrackDishPlated(AnalyticsText dishItem, int nonPlateIngredientCount, AnalyticsText platerVia);
    // The position of the peer id varies among the plate events: first here, last in
    // TrackSinkWashStarted and TrackCleanPlateTaken. All the arguments are ints, so a mix-up would
    // send a player id as a plate count.
    static void TrackPlateWashed(int washerPeerId, int dirtyRemaining, int cleanAvailable);
    static void TrackSinkWashStarted(int dirtyPending, int washerPeerId);
    // Clean comes before dirty here, the reverse of TrackPlateWashed. cleanRemaining is counted
    // after the plate has been taken: taking one of four passes 3.
    static void TrackCleanPlateTaken(int cleanRemaining, int dirtyAtSink, int takerPeerId);
    static void TrackItemTrashed(AnalyticsText itemType, int actorPeerId, int wasteTaxApplied);
    static void TrackConveyorItemHandoff(AnalyticsText itemType, int fromCounterId, int toCounterId);
    static void TrackItemThrown(int actorPeerId, bool usedSecondaryHand, float throwDistance);
    static void TrackItemAutoPickedOnBump(int pickerPeerId, AnalyticsText itemType, AnalyticsText handUsed,
                                          bool wasMerge);
    static void TrackHeldItemDropped(int dropperPeerId, AnalyticsText itemType);
    static void TrackDashUsed(int actorPeerId);
    static void TrackDashBlockedCooldown(int actorPeerId);
    static void TrackPlayerFellOffMap(int actorPeerId);
    static void TrackPlayerRespawned(int actorPeerId);
    static void TrackInteractNoTarget(int actorPeerId, bool isHoldingItem);
    // The measured distance comes first and the limit second. A rejection at 3.2 with a limit of
    // 2.5 passes 3.2 and then 2.5, so distance should exceed maxAllowedDistance.
    static void TrackInteractRejectedTooFar(int actorPeerId, float distance, float maxAllowedDistance,
                                            int counterId);
    static void TrackCounterClimbed(int climberPeerId, int counterId, float distance, float counterHeight);
    static void TrackPlayerBumpedPlayer(int actorPeerId, AnalyticsText gameType);
    static void TrackPlayerSlipped(int victimPeerId, float stunDurationSec);
    // Use the same flow text here and in TrackRoundStartCountdownDone; it is the one argument they
    // share, and it lets a shown countdown be paired with a finished one.
    static void TrackRoundStartCountdownShown(AnalyticsText flow, int countFrom);
    static void TrackRoundStartCountdownDone(AnalyticsText flow);
    static void TrackRecipeStreakReached(AnalyticsText recipeId, int streakLen, int actorPeerId);
    // timeLeftSec is whole seconds, so a float argument loses its fraction: 0.8 seconds left
    // becomes 0. Round before the call if that difference matters.
    static void TrackClutchDeliveryFinish(AnalyticsText team, int timeLeftSec, int reward, bool isPerfect);

    // Advertising and consent events
    static void TrackAdLoadStarted(AnalyticsText adFormat, AnalyticsText placement, bool isPreload);
    static void TrackAdLoaded(AnalyticsText adFormat, AnalyticsText placement);
    static void TrackAdNoFill(AnalyticsText adFormat, AnalyticsText placement, AnalyticsText errorMessage,
                              bool willRetry);
    static void TrackAdShowAttempt(AnalyticsText adFormat, AnalyticsText placement);
    static void TrackAdPresented(AnalyticsText adFormat, AnalyticsText placement, bool wasPreloaded);
    static void TrackAdClicked(AnalyticsText adFormat, AnalyticsText placement);
    static void TrackAdShowFailed(AnalyticsText adFormat, AnalyticsText placement, AnalyticsText reason);
    // rewardEarned tells a finished rewarded ad from one closed early. The reward's type and
    // amount are not repeated here; TrackAdRewardEarned carries them.
    static void TrackAdDismissed(AnalyticsText adFormat, AnalyticsText placement, bool rewardEarned);
    static void TrackAdRewardEarned(AnalyticsText adFormat, AnalyticsText placement, AnalyticsText rewardType,
                                    int rewardValue);
    // The placement moves to the last position from this event's point of view, behind the reason
    // and the retry delay, and no format is passed.
    static void TrackAdRewardClaimFailed(AnalyticsText reason, int retryAfterSeconds,
                                         AnalyticsText placement);
    static void TrackAdRecoveryCreated(AnalyticsText placement, AnalyticsText state);
    static void TrackAdRecoveryAttempt(AnalyticsText placement, int attempt, int ageSeconds);
    static void TrackAdRecoveryResult(AnalyticsText placement, AnalyticsText result, bool replayed);
    static void TrackShopAdRewardGranted(int coinAmount, int gemAmount, AnalyticsText placement);
    // skipReason matters when eligible is false. The player count is passed explicitly beside the
    // context's own, so it describes the moment of the check. Reuse the same adSessionId in
    // TrackLobbyShownAfterResults to connect the decision with what followed.
    static void TrackInterstitialEligibilityChecked(bool eligible, AnalyticsText skipReason,
                                                    AnalyticsText surface, AnalyticsText adSessionId,
                                                    int spacingN, int skipsRemaining, bool wasPreloaded,
                                                    int playerCount, bool isSolo);
    static void TrackLobbyShownAfterResults(bool afterInterstitial, AnalyticsText destination,
                                            AnalyticsText adSessionId, AnalyticsText surface);
    static void TrackConsentFormShown(AnalyticsText trigger, bool formAvailable);
    static void TrackPreConsentChoice(bool accepted);

    // Account, room, connection and social events
    // An absent source sends "app_init".
    static void TrackUserSetupPopupShown(AnalyticsText source);
    // An absent method sends "username".
    static void TrackSignUp(AnalyticsText method);
    static void TrackSignUpFailed(AnalyticsText reason, bool usedReferralCode);
    // An absent method sends "saved_credentials".
    static void TrackLogin(AnalyticsText method);
    // An absent method sends "saved_credentials".
    static void TrackLoginFailed(AnalyticsText reason, AnalyticsText method);
    static void TrackOnboardingGenderSelected(AnalyticsText gender, int activeTab);
    static void TrackOnboardingReferralFieldExpanded(bool isExpanded);
    static void TrackLobbyCreateStarted(bool isPublic, AnalyticsText mode, AnalyticsText levelId,
                                        int maxMember);
    // Takes what TrackLobbyCreateStarted takes, with the lobby id in front, since the id exists
    // once creation has succeeded. The failure event has no id and puts isPublic last.
    static void TrackLobbyCreated(AnalyticsText lobbyId, bool isPublic, AnalyticsText mode,
                                  AnalyticsText levelId, int maxMember);
    static void TrackEosLobbyCreateFailed(AnalyticsText failureStage, AnalyticsText mode,
                                          AnalyticsText levelId, bool isPublic);
    static void TrackLobbyJoinAttempt(AnalyticsText lobbyId, AnalyticsText source);
    // Success, attempt and failure all lead with the lobby id, so an attempt can be matched to its
    // outcome when the caller passes the same id to both.
    static void TrackLobbyJoinSuccess(AnalyticsText lobbyId, int memberCount);
    static void TrackLobbyJoinFailed(AnalyticsText lobbyId, AnalyticsText reason);
    static void TrackRandomJoinNoMatch(int candidatesFound, int sameCountryCount, int otherCountryCount,
                                       AnalyticsText gameType);
    static void TrackCustomMapJoinFailed(AnalyticsText joinErrorCode, AnalyticsText lobbyId,
                                         AnalyticsText mapId, AnalyticsText payloadError);
    static void TrackPlayerReadyToggled(bool isReady, AnalyticsText lobbyId);
    static void TrackLobbyLeft(AnalyticsText lobbyId, bool wasOwner, int memberCount);
    // Both outcomes go through this one event, told apart by success, whereas joining a lobby has
    // separate events for success and failure.
    static void TrackLobbyPlayerKicked(AnalyticsText targetUid, AnalyticsText lobbyId, bool success);
    static void TrackVoiceChatToggled(bool isMuted, AnalyticsText source, bool success, AnalyticsText reason);
    static void TrackRtcChatSendFailed(AnalyticsText failureReason, AnalyticsText lobbyId);
    static void TrackMatchDisconnected(bool wasExpected, AnalyticsText transport, bool isOwner);
    static void TrackMatchLinkRecovered(AnalyticsText resumeReason, AnalyticsText outcome, bool isOwner);
    static void TrackHostJoinConnectTimeout(float timeoutSec, bool isOwner);
    static void TrackEosGameplayReconnectAttempt(AnalyticsText reason, bool isOwner, bool linkDeadBefore);
    // Mode comes before room id here, while TrackRoomInvitePromptShown and
    // TrackFriendInviteAccepted take the room id first. All of them are texts, so a swap compiles.
    static void TrackFriendInviteSent(AnalyticsText friendId, AnalyticsText mode, AnalyticsText roomId,
                                      bool success);
    static void TrackFriendInviteCooldownBlocked(AnalyticsText friendUid, int remainingSeconds);
    static void TrackRoomInvitePromptShown(AnalyticsText roomId, AnalyticsText inviteMode);
    static void TrackFriendInviteAccepted(AnalyticsText roomId, AnalyticsText inviteMode,
                                          AnalyticsText senderUid);
    static void TrackFriendRequestSent(AnalyticsText targetUid, AnalyticsText source, bool success);
    static void TrackFriendRequestResponded(AnalyticsText requesterUid, AnalyticsText response, bool success);
    static void TrackFriendRequestsPanelOpened(int pendingCount);
    static void TrackFindFriendPanelOpened(AnalyticsText source);
    // The query's length is passed, not its text. isError keeps a failed search apart from one
    // that worked and found nothing, since both may have a resultCount of 0.
    static void TrackFriendSearchPerformed(int queryLen, int resultCount, bool isError);
    static void TrackChatListOpened(int totalUnread, AnalyticsText source);
    static void TrackChatConversationOpened(AnalyticsText otherUid, AnalyticsText conversationId,
                                            bool unreadCleared);
    // Reports how long the message was without taking its content. Keep it that way when adding
    // arguments, so that private text stays out of analytics.
    static void TrackChatMessageSent(AnalyticsText otherUid, int charCount, bool isNewChat);
    static void TrackChatMessageReceived(AnalyticsText conversationId, AnalyticsText senderUid,
                                         bool chatInFocus);

    // Screen, progression, economy and settings events
    static void TrackPopupOpened(AnalyticsText popupName, int layer);
    static void TrackPopupClosed(AnalyticsText popupName, int layer);
    // Reports the button as the means of closing and carries no layer. TrackPopupClosed is the
    // event that pairs with TrackPopupOpened by name and layer.
    static void TrackPopupCloseButtonUsed(AnalyticsText popupName);
    static void TrackTutorialBegin(AnalyticsText tutorialId);
    static void TrackFirstTutorialRouteDecided(bool willLoadTutorial, bool forceReplay, bool isPassTutorial);
    // The next index is passed, not derived as stepIndex plus one, so a flow that jumps from step
    // 3 to step 5 can be reported as it happened.
    static void TrackTutorialStepCompleted(int stepIndex, AnalyticsText stepName, int nextStepIndex);
    static void TrackTutorialCardShown(AnalyticsText stepName, int stepIndex, bool isLevelSpecific);
    static void TrackTutorialCompletedVia(AnalyticsText source);
    // An absent tutorial id sends "main_tutorial".
    static void TrackTutorialComplete(AnalyticsText tutorialId, int durationSec);
    static void TrackRoundResultScreenShown(int levelIndex, int achievedStars, bool isLevelUnlocked,
                                            int coinsRewarded);
    static void TrackResultReturnToLobbyPressed(AnalyticsText surface, int achievedStars, int score);
    static void TrackLevelProgressSaved(bool success, int levelIndex, int stars, int unlockedNext,
                                        AnalyticsText error);
    static void TrackReplayPlaybackStarted(AnalyticsText replayGameType, int replayPlayerCount,
                                           bool isCustomMap);
    // Both times are milliseconds, unlike the seconds used by most durations here: 90 seconds of
    // playback is 90000. Their ratio tells how much of the replay was watched.
    static void TrackReplayPlaybackEnded(AnalyticsText reason, int elapsedMs, int durationMs);
    static void TrackDailyStreakDayReached(int loginStreak, bool canClaimToday, bool hasReferralBonus);
    // Base and referral amounts stay separate. A day worth 100 coins and 2 gems with a referral
    // bonus of 50 and 1 is passed as 100, 2, 50, 1, not as the sums 150 and 3.
    static void TrackDailyRewardClaimed(int streakDay, int baseCoin, int baseGem, int referralCoin,
                                        int referralGem);
    static void TrackDailyRewardClaimFailed(int streakDay, AnalyticsText reason);
    // Three independent flags, so one failed load can report several causes at once.
    static void TrackDailyRewardDataLoadFailed(bool canReceiveError, bool configError, bool invalidPayload);
    static void TrackDailyMissionClaimed(AnalyticsText missionId, int rewardCoin, int rewardGem);
    static void TrackReferralCodeCopied(bool hasServerCode, int invitedCount);
    static void TrackRatePromptResponded(AnalyticsText response, AnalyticsText platformStore);
    static void TrackShopOpened(bool adsBlocked, bool rewardedReady);
    static void TrackShopTabViewed(AnalyticsText tabName, int tabIndex, bool userInitiated);
    static void TrackSkinEquipped(AnalyticsText fullSkinId, AnalyticsText previousSkinId);
    // Pass the balance once the cost has been taken: spending 150 out of 500 gives a value of 150
    // and a balanceAfter of 350.
    static void TrackSpendCurrency(AnalyticsText currencyType, int value, AnalyticsText sink,
                                   AnalyticsText itemId, int balanceAfter);
    static void TrackSkinPurchaseFailed(AnalyticsText skinId, AnalyticsText reason);
    // Nothing was spent, so balance is the untouched amount. With 200 required and 120 held, the
    // shortfall of 80 can be worked out from the two.
    static void TrackStoreItemPurchaseBlocked(AnalyticsText itemId, AnalyticsText currencyType,
                                              int requiredAmount, int balance);
    static void TrackPaywallShopOpened(AnalyticsText source, AnalyticsText itemId,
                                       AnalyticsText shortfallCurrency);
    static void TrackOfferPopupViewed(AnalyticsText offerId, AnalyticsText price, int lockedLevelCount,
                                      bool isBuyable);
    static void TrackOfferPurchaseBlocked(AnalyticsText offerId, AnalyticsText reason, AnalyticsText price,
                                          int balance);
    static void TrackOfferLevelPreviewOpened(AnalyticsText offerId, int levelIndex);
    static void TrackSpendVirtualCurrency(AnalyticsText currencyType, int value, AnalyticsText sink,
                                          int balanceAfter);
    static void TrackEarnCurrencyGrant(AnalyticsText currencyType, int value, int balanceAfter,
                                       AnalyticsText source);
    static void TrackCreateMapStarted(AnalyticsText source);
    static void TrackMapBrowserNavigated(AnalyticsText tab, AnalyticsText filter);
    // Gems come before coins in the map events, the reverse of the reward events such as
    // TrackDailyMissionClaimed. Both are ints, so the wrong order goes unnoticed.
    static void TrackMapPreviewOpened(AnalyticsText mapId, AnalyticsText tab, bool isOwned, int priceGems,
                                      int priceCoins);
    static void TrackMapPlayIntent(AnalyticsText mapId, AnalyticsText action, int priceGems, int priceCoins);
    // The tab being opened comes first and the one being left second; TrackCollectionTabSwitched
    // keeps the same order.
    static void TrackSettingsTabSwitched(AnalyticsText tabId, AnalyticsText fromTabId);
    static void TrackSettingChanged(AnalyticsText setting, AnalyticsText newValue);
    static void TrackSettingsFaqItemExpanded(AnalyticsText questionText, int itemIndex);
    static void TrackSupportContactOpened(AnalyticsText source);
    static void TrackCollectionTabSwitched(AnalyticsText tabId, AnalyticsText fromTabId);
    static void TrackOsPermissionPromptShown(AnalyticsText permission, AnalyticsText platformOs,
                                             bool wasAlreadyGranted);
    // The flag sits between the two texts here, but comes last in TrackOsPermissionPromptShown.
    static void TrackOsPermissionResolved(AnalyticsText permission, bool granted, AnalyticsText platformOs);

    // Life-cycle, request and failure events
    static void TrackFirstOpen();
    static void TrackLoadingScreenShown();
    static void TrackLoadingScreenDismissed();
    static void TrackAppInitTaskFailed(AnalyticsText taskName, int attempt, int maxAttempts);
    static void TrackAppVersionOutdated(AnalyticsText platformName, int localBundle, int serverBundle);
    static void TrackAppBackgrounded(AnalyticsText reason);
    static void TrackAppForegrounded(AnalyticsText reason, int backgroundDurationSec, bool didForceReset);
    // Carries a transport result and whether a retry follows, but no HTTP status, as a transport
    // failure may leave none. TrackNetworkHttpErrorStatus covers the case where a response with an
    // error status did arrive.
    static void TrackNetworkTransportFailed(AnalyticsText funcName, AnalyticsText resultName, int resultCode,
                                            bool willRetry);
    static void TrackNetworkHttpErrorStatus(AnalyticsText funcName, int responseCode,
                                            AnalyticsText statusClass);
    static void TrackServerRequestFailed(AnalyticsText funcName, AnalyticsText reason, int responseCode,
                                         bool isNetworkError);
    static void TrackServerResponseParseFailed(AnalyticsText funcName, AnalyticsText rawPrefix,
                                               bool hadRawErrorContent);
    static void TrackIpLookupFailed(AnalyticsText stage, int resultCode, int responseCode,
                                    AnalyticsText failureKind);
    static void TrackSaveFailed(AnalyticsText operation, AnalyticsText saveKey, int errorCode,
                                bool wasEncrypted);
    static void TrackSaveFileLoadCorrupt(int errorCode, bool wasEncrypted, int fileSizeBytes);
    static void TrackTutorialPassSaveFailed(AnalyticsText errorMessage);
    static void TrackCriticalAssetLoadFailed(AnalyticsText assetName, bool isLazy);
    static void TrackPersistentIconLoadFailed(AnalyticsText iconType, AnalyticsText assetPath);
    // Both values are whole numbers, so an average of 29.9 passed as a float arrives as 29.
    static void TrackFpsLowDetected(int avgFps, int threshold);

    // Challenge mode, card and achievement events
    static void TrackKelvoDayStart(int kelvoDay, AnalyticsText levelId);
    static void TrackKelvoDayEnd(int kelvoDay, AnalyticsText result, int scoreDay);
    static void TrackKelvoDayAdvanced(AnalyticsText action, int fromDay, int nextLevelIndex);
    // completedDay is the day the reward is for, not the one about to begin. The totals are
    // balances with the grant included: 40 coins on top of 100 passes 40 and 140.
    static void TrackKelvoDayRewardGranted(int completedDay, int coins, int gems, int totalCoins,
                                           int totalGems);
    static void TrackKelvoRunCompleted(int finalDay, int accumulatedScore, int totalOrdersCompleted,
                                       int totalOrdersFailed, int livesRemaining);
    static void TrackKelvoRoundSummaryShown(int score, int stars, float progressPct, int orderSuccess,
                                            int orderFailed);
    static void TrackKelvoFinalResultShown(int finalDay, bool isRunComplete, int coinReward, int gemReward);
    // The ids share a single text, so the caller joins them beforehand and passes the count
    // separately.
    static void TrackKelvoRunAchievementsBatch(int unlockedCount, AnalyticsText achievementIds,
                                               bool runSuccess);
    static void TrackKelvoMaxLivesIncreased(int oldMax, int newMax, int livesGranted, int bigHeartBonus);
    static void TrackKelvoOneLifeStreakRecorded(float elapsedSec, int day);
    // Pass the lives left after the loss: going from 3 to 2 passes 2. TrackLifeGained likewise
    // takes the new number, not the difference.
    static void TrackLifeLost(int remainingLives, AnalyticsText reason);
    static void TrackLifeGained(int newLives, AnalyticsText source);
    static void TrackLastStandTriggered(float durationSec, int currentDay);
    static void TrackLastStandResolved(bool survived, int currentDay);
    static void TrackObjectiveTipShown(AnalyticsText cardId, int kelvoDay, AnalyticsText cardName);
    static void TrackKelvoChallengeCardGranted(AnalyticsText cardId, int challengeDay, AnalyticsText cardName,
                                               int starLevel);
    static void TrackKelvoStoreOpened(AnalyticsText storeType, int kelvoDay);
    static void TrackKelvoStoreClosed(AnalyticsText storeType, int kelvoDay, AnalyticsText closeReason);
    static void TrackShopCardOfferView(AnalyticsText cardId, AnalyticsText cardRarity, int slotIndex);
    static void TrackShopCardPurchased(AnalyticsText cardId, AnalyticsText cardRarity, int cost,
                                       AnalyticsText currencyType);
    static void TrackFirstCardPurchase(AnalyticsText cardId, AnalyticsText cardRarity, int deckSizeAfter);
    static void TrackShopRerollSucceeded(int rerollCost, int balanceAfter, bool isMultiplay);
    static void TrackShopRerollFailed(int requiredCost, int balance);
    // Meant for an offer that came up short, such as 2 cards for a target of 3, so cardsOffered
    // should be below targetCount.
    static void TrackShopOfferUnderFilled(int cardsOffered, int targetCount, AnalyticsText generationPath);
    static void TrackCardPicked(AnalyticsText cardId, AnalyticsText cardRarity, int deckSizeAfter,
                                bool isMvpMode);
    static void TrackCardUpgraded(AnalyticsText baseCardId, AnalyticsText newCardId, int newLevel,
                                  AnalyticsText cardRarity);
    static void TrackCardInspected(AnalyticsText cardId, AnalyticsText context, bool isOpening);
    static void TrackCardSold(AnalyticsText cardId, AnalyticsText cardRarity, int value,
                              AnalyticsText currencyType, int balanceAfter);
    static void TrackCardSellRefundEarned(AnalyticsText cardId, int refundAmount, int balanceAfter);
    // Takes the player id as an int, while the other events that name the MVP take it as text.
    // Format the id the same way in those calls if they are to be matched.
    static void TrackMvpAnnounced(int mvpPlayerId);
    static void TrackMvpRankDetermined(AnalyticsText mvpId, int mvpScore, int candidateCount,
                                       bool wasTieBreak);
    static void TrackMvpSelectionPhaseStarted(AnalyticsText mvpId, bool isLocalPlayerMvp,
                                              int selectionTimeLimit);
    static void TrackMvpCardSelected(AnalyticsText cardId, AnalyticsText cardRarity,
                                     AnalyticsText selectionSource);
    static void TrackMvpSelectionTimedOut(AnalyticsText mvpPlayerId, bool hadCardsAvailable, int currentDay);
    // livesAfter already includes restored: healing 1 from 2 with a maximum of 3 passes 1, 3, 3.
    static void TrackMvpSkipHealUsed(int restored, int livesAfter, int maxLives);
    static void TrackAchievementUnlocked(AnalyticsText achievementId, AnalyticsText achievementName,
                                         AnalyticsText rewardCardId, int kelvoDay);
    static void TrackAchievementRewardCardUnlocked(AnalyticsText achievementId, AnalyticsText cardId,
                                                   AnalyticsText achievementName, bool wasNewUnlock);
    static void TrackAchievementCollectionCompleted(int unlockedCount, int totalCount,
                                                    AnalyticsText lastAchievementId);
    // newValue is the record itself, not the gain over the old one, and scope tells apart records
    // kept under the same key.
    static void TrackGlobalStatRecordSet(AnalyticsText statKey, int newValue, AnalyticsText scope);

    // Start-of-run state: context back to its defaults, ring empty, no run
    // or match. The clock is left alone.
    static void ResetStatics();
    // Tests move time with this; an empty clock restores the system clock.
    static void SetUnixClock(UnixClock clock);
};

}  // namespace Hobnook::Telemetry
