#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Core {

// The decisions of the two-copy autopilot run, on plain inputs: which role the command line
// asks for, whether to force a win, how ids are shortened in log lines, the forced win's score
// and the closing line's wording.
class AutoPilotRules {
public:
    static constexpr std::string_view ModeArgPrefix = "-hnAuto=";
    static constexpr std::string_view ForcedWinArg = "-hnAutoWin";
    static constexpr std::string_view HostMode = "host";
    static constexpr std::string_view RoundSecondsArgPrefix = "-hnAutoRoundSeconds=";
    // An hour: a longer round is no quick run and a typing slip.
    static constexpr int MaxRoundSeconds = 3600;

    // The first argument starting with "-hnAuto=" (case counts), the rest trimmed and
    // lower-cased; empty when there is none.
    static std::string ResolveMode(const std::vector<std::string>& arguments);
    static bool IsHostMode(std::string_view mode) { return mode == HostMode; }
    // Some argument is exactly "-hnAutoWin".
    static bool WantsForcedWin(const std::vector<std::string>& arguments);
    // Only the room's owner ever forces the win, so two copies never both add to the score.
    static bool ShouldForceWin(const std::vector<std::string>& arguments, bool isOwner);

    // The value of "-hnAutoRoundSeconds=": a whole number of seconds from 0 (the level's own
    // clock) to MaxRoundSeconds; none for anything else.
    static std::optional<int> ParseRoundSeconds(std::string_view value);
    // The round clock the command line asks for: the first "-hnAutoRoundSeconds=" argument's
    // value when it is readable and above 0; none keeps the level's clock.
    static std::optional<int> ResolveRoundSeconds(const std::vector<std::string>& arguments);

    // Whether the server's record of a level shows the match: it keeps the best clear, so it
    // must hold the larger of the match's stars and what it held before the match.
    static int ExpectedServerStars(int starsBefore, int matchStars);

    // "-" for an empty id, the first 10 characters of a longer one, else the id.
    static std::string Short(std::string_view id);

    struct ForcedWin {
        int target = 0;
        int award = 0;
    };
    // The level's base target (at least 1) plus the larger of it and the three-star target
    // for two players, so the team ends well above every star threshold.
    static ForcedWin ForcedWinAward(int baseTargetScore, int threeStarTargetForTwo);

    // The ids in order, joined by commas ("-" for none), as the pinned-roster line prints them.
    static std::string JoinIds(const std::vector<std::string>& ids);

    // The text after "RESULT PASS — ".
    static std::string PassMessage(int stars, int nextLevel);

    // Room ids are short runs of letters, digits, '-' and '_'; anything else read from the
    // rendezvous file is refused rather than handed to the room service.
    static constexpr std::size_t MaxLobbyIdLength = 64;
    static bool LooksLikeLobbyId(std::string_view text);
};

}  // namespace Hobnook::Core
