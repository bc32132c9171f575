#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/kitchen/MatchOverPayload.h"
#include "net/lobby/RosterMember.h"

namespace Hobnook::Core {

enum class ResultsScreenKind : int { TeamFinal = 0, PvpFinal = 1, RoundSummary = 2 };

// Where a finished match finds its roster and the local player's id. The room
// session and the session orchestrator answer in the game; "none" stands for a
// service that does not exist at that moment.
class IMatchRosterSource {
public:
    virtual ~IMatchRosterSource() = default;
    virtual std::optional<std::vector<Net::Lobby::RosterMember>> CommittedRoster() const = 0;
    virtual std::optional<std::vector<Net::Lobby::RosterMember>> OrchestratorRoster() const = 0;
    virtual std::optional<std::string> SessionLocalUid() const = 0;
    virtual std::optional<std::string> TeamMuteLocalUid() const = 0;
};

// The outcome of the last match, carried from the match scene to "Results".
// Static so that it survives the scene change; the results flow clears it.
class MatchResult {
public:
    static inline std::string LocalPlayerUid;
    static inline bool HasValue = false;
    static inline std::int32_t Score = 0;
    static inline std::int32_t Stars = 0;
    static inline std::int32_t Delivered = 0;
    static inline std::int32_t Failed = 0;
    static inline std::int32_t RedScore = 0;
    static inline std::int32_t RedDelivered = 0;
    static inline std::int32_t RedFailed = 0;
    static inline std::int32_t StarThreshold1 = Gameplay::Kitchen::MatchOverPayload::MissingThreshold;
    static inline std::int32_t StarThreshold2 = Gameplay::Kitchen::MatchOverPayload::MissingThreshold;
    static inline std::int32_t StarThreshold3 = Gameplay::Kitchen::MatchOverPayload::MissingThreshold;
    static inline std::int32_t PlayerCount = 1;
    static inline bool IsPvp = false;
    static inline bool IsRoundSummary = false;
    static inline std::int32_t RoundIndex1Based = 1;
    static inline std::int32_t TotalRounds = 1;
    static inline std::string LevelId;

    // The match roster sorted by join order.
    static const std::vector<Net::Lobby::RosterMember>& Players();

    // Null clears it: the match is then recorded without a roster.
    static void SetRosterSource(const IMatchRosterSource* source);

    static void SetFromPayload(const Gameplay::Kitchen::MatchOverPayload& payload);
    static void Set(std::int32_t score, std::int32_t stars, std::int32_t delivered, std::int32_t failed);
    static void SetRoundSummary(std::int32_t score, std::int32_t stars, std::int32_t delivered,
                                std::int32_t failed, std::int32_t roundIndex1Based, std::int32_t totalRounds,
                                std::int32_t threshold1, std::int32_t threshold2, std::int32_t threshold3,
                                bool isPvp, std::int32_t redScore, std::int32_t redDelivered,
                                std::int32_t redFailed);
    static void CapturePlayers(const std::optional<std::vector<Net::Lobby::RosterMember>>& roster,
                               const std::string& localUid);

    static void Clear();
    static void ResetStatics() { Clear(); }

    static ResultsScreenKind ResolveScreen();
    static ResultsScreenKind ResolveScreen(bool isPvp, bool isRoundSummary);
};

}  // namespace Hobnook::Core
