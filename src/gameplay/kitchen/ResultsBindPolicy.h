#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Hobnook::Gameplay::Kitchen {

// How the results screens turn a match record into what they show: which
// screen, how many stars, the threshold labels, the versus winner and the
// labels of a multi-round series.
class ResultsBindPolicy {
public:
    static constexpr std::int32_t MissingThresholdSentinel = 2147483647;
    static constexpr std::string_view MissingThresholdLabel = "\u2014";

    enum class ScreenKind : std::int32_t { TeamFinal = 0, PvpFinal = 1, RoundSummary = 2 };

    static ScreenKind ResolveScreen(bool isPvp, bool isRoundSummary);
    static bool IsValidThreshold(int threshold);
    static std::array<int, 3> MissingLevelThresholds();
    // A missing threshold does not stop a higher one from counting.
    static int ComputeStars(int score, int threshold1, int threshold2, int threshold3);
    static std::string FormatThresholdLabel(int threshold);
    static bool ShouldShowStar(int starIndex0Based, int starsEarned);

    static bool BlueWins(int blue, int red);
    // The local team has strictly more points; a tie is a loss for both.
    static bool PvpLocalWins(int blue, int red, bool localIsBlue);
    // Whether Blue is shown as the winner; on a tie each side sees its own
    // team as the loser.
    static bool PvpBlueRibbonWins(int blue, int red, bool localIsBlue);

    // "DAY", a line break, then "<round>/<total>" with the round clamped.
    static std::string RoundDayLabel(int round1Based, int totalRounds);
    static float RoundProgress01(int completedRounds, int totalRounds);
    static bool ContinueReloadsMatch(bool isRoundSummary);
};

}  // namespace Hobnook::Gameplay::Kitchen
