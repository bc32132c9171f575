/*
 * Turns a finished match into static results that the next scene can read, paired with a roster
 * and a local id fetched at that moment. Set and SetRoundSummary build a MatchOverPayload and pass
 * it to SetFromPayload, so clamping, roster capture and field copying happen in one place. The
 * roster and the source pointer sit in a function-local static, while the other results are public
 * statics on the class. The source has to be registered before a result is recorded, since
 * registering it later does not refill the roster.
 */
#include "shell/match/MatchResult.h"

#include <algorithm>

#include "shell/match/MatchRosterRules.h"

namespace Hobnook::Core {

using Net::Lobby::RosterMember;
// The record is the kitchen's own: the round controller builds it and the shell reads it.
using Gameplay::Kitchen::MatchOverPayload;

namespace {

// A record filled field by field can carry counts below 1; the shell reads it as at least one
// player in round 1 of 1.
MatchOverPayload Normalized(const MatchOverPayload& raw) {
    MatchOverPayload payload = raw;
    // Each count is raised on its own and only when below 1: a total of -2 becomes 1, while 4
    // players stay 4.
    payload.PlayerCount = std::max(1, payload.PlayerCount);
    payload.RoundIndex1Based = std::max(1, payload.RoundIndex1Based);
    payload.TotalRounds = std::max(1, payload.TotalRounds);
    return payload;
}

struct RosterState {
    std::vector<RosterMember> players;
    // Borrowed, not owned: it has to outlive its registration, which ends when another source or
    // null is set.
    const IMatchRosterSource* source = nullptr;
};

RosterState& State() {
    static RosterState state;
    return state;
}

}  // namespace

// The reference shows the live vector, so the next capture or Clear changes its contents and
// invalidates iterators into it.
const std::vector<RosterMember>& MatchResult::Players() {
    return State().players;
}

void MatchResult::SetRosterSource(const IMatchRosterSource* source) {
    State().source = source;
}

// An absent roster is stored as an empty one, so players of the previous match do not linger.
void MatchResult::CapturePlayers(const std::optional<std::vector<RosterMember>>& roster,
                                 const std::string& localUid) {
    State().players = MatchRosterRules::SortedByJoinOrder(roster.value_or(std::vector<RosterMember>{}));
    LocalPlayerUid = localUid;
}

void MatchResult::SetFromPayload(const MatchOverPayload& rawPayload) {
    const MatchOverPayload payload = Normalized(rawPayload);
    const IMatchRosterSource* source = State().source;
    std::optional<std::vector<RosterMember>> roster;
    std::string localUid;
    // Without a source the roster and id keep their empty defaults, and the capture below still
    // overwrites the old ones.
    if (source != nullptr) {
        // Both rosters are fetched before the rule chooses, so the orchestrator is asked even when
        // the committed roster wins.
        roster = MatchRosterRules::ResolveRoster(source->CommittedRoster(), source->OrchestratorRoster());
        localUid = MatchRosterRules::ResolveLocalUid(source->SessionLocalUid(), source->TeamMuteLocalUid());
    }
    CapturePlayers(roster, localUid);

    Score = payload.BlueScore;
    Stars = payload.Stars;
    Delivered = payload.BlueDelivered;
    Failed = payload.BlueFailed;
    RedScore = payload.RedScore;
    RedDelivered = payload.RedDelivered;
    RedFailed = payload.RedFailed;
    StarThreshold1 = payload.StarThreshold1;
    StarThreshold2 = payload.StarThreshold2;
    StarThreshold3 = payload.StarThreshold3;
    PlayerCount = payload.PlayerCount;
    IsPvp = payload.IsPvp;
    IsRoundSummary = payload.IsRoundSummary;
    RoundIndex1Based = payload.RoundIndex1Based;
    TotalRounds = payload.TotalRounds;
    LevelId = payload.LevelId;
    HasValue = true;
}

void MatchResult::Set(std::int32_t score, std::int32_t stars, std::int32_t delivered, std::int32_t failed) {
    SetFromPayload(MatchOverPayload::FromLegacy(score, stars, delivered, failed));
}

void MatchResult::SetRoundSummary(std::int32_t score, std::int32_t stars, std::int32_t delivered,
                                  std::int32_t failed, std::int32_t roundIndex1Based,
                                  std::int32_t totalRounds, std::int32_t threshold1, std::int32_t threshold2,
                                  std::int32_t threshold3, bool isPvp, std::int32_t redScore,
                                  std::int32_t redDelivered, std::int32_t redFailed) {
    MatchOverPayload payload;
    payload.BlueScore = score;
    payload.Stars = stars;
    payload.BlueDelivered = delivered;
    payload.BlueFailed = failed;
    payload.RoundIndex1Based = roundIndex1Based;
    payload.TotalRounds = totalRounds;
    payload.StarThreshold1 = threshold1;
    payload.StarThreshold2 = threshold2;
    payload.StarThreshold3 = threshold3;
    payload.IsPvp = isPvp;
    payload.RedScore = redScore;
    payload.RedDelivered = redDelivered;
    payload.RedFailed = redFailed;
    payload.PlayerCount = 1;
    payload.IsRoundSummary = true;
    // SetFromPayload overwrites LevelId, so the current value has to travel through the payload to
    // survive.
    payload.LevelId = LevelId;
    SetFromPayload(payload);
}

void MatchResult::Clear() {
    // Only the results are reset; the registered source stays, so the next match can be recorded
    // without registering it again.
    State().players.clear();
    LocalPlayerUid.clear();
    HasValue = false;
    Score = 0;
    Stars = 0;
    Delivered = 0;
    Failed = 0;
    RedScore = 0;
    RedDelivered = 0;
    RedFailed = 0;
    StarThreshold1 = MatchOverPayload::MissingThreshold;
    StarThreshold2 = MatchOverPayload::MissingThreshold;
    StarThreshold3 = MatchOverPayload::MissingThreshold;
    PlayerCount = 1;
    IsPvp = false;
    IsRoundSummary = false;
    RoundIndex1Based = 1;
    TotalRounds = 1;
    LevelId.clear();
}

// The summary flag is tested first and so wins over versus: (true, true) gives RoundSummary,
// (true, false) gives PvpFinal.
ResultsScreenKind MatchResult::ResolveScreen(bool isPvp, bool isRoundSummary) {
    if (isRoundSummary) {
        return ResultsScreenKind::RoundSummary;
    }
    return isPvp ? ResultsScreenKind::PvpFinal : ResultsScreenKind::TeamFinal;
}

// After Clear both flags are false, so this answers TeamFinal even with no result; HasValue tells
// the two apart.
ResultsScreenKind MatchResult::ResolveScreen() {
    return ResolveScreen(IsPvp, IsRoundSummary);
}

}  // namespace Hobnook::Core
