#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Hobnook::Backend {

// The pure rules of the daily-mission match report: when one may start,
// the id formats, the clamps, the win rule and the game-mode label.
class DailyMissionMatchReportPolicy {
public:
    static constexpr std::size_t MatchIdHintLength = 48;

    static bool MayStartReport(bool alreadySentForRound, bool inFlight);
    // "dme_{seconds}_{suffix mod 10^6}", negatives as 0.
    static std::string BuildEventId(std::int64_t unixSeconds, int randomSuffix);
    // "match_{hint}_{seconds}" with the trimmed hint cut to 48 characters,
    // or "match_{seconds}" without a hint; negative seconds as 0.
    static std::string BuildMatchId(std::int64_t unixSeconds,
                                    const std::optional<std::string>& levelOrRoomHint);
    // Below 2 counts as a solo match: 1.
    static int ClampTotalPlayers(int totalPlayers);
    static int ClampScore(int score);
    static bool InferWinFromStars(int stars);
    // "pvp", "kelvo" or "story".
    static std::string DeriveGameMode(const std::optional<std::string>& levelId, bool isPvpLevel,
                                      bool isKelvoSession, const std::optional<std::string>& modeLabel);
};

}  // namespace Hobnook::Backend
