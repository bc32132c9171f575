/*
 * Turns raw match values into the fields of a daily mission report. The functions keep no state
 * and read no clock or random source: the caller passes both in, so equal inputs give equal ids.
 */
#include "backend/DailyMissionMatchReportPolicy.h"

#include "backend/TextRules.h"

namespace Hobnook::Backend {

namespace {

constexpr int EventIdSuffixModulo = 1000000;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

bool DailyMissionMatchReportPolicy::MayStartReport(bool alreadySentForRound, bool inFlight) {
    return !alreadySentForRound && !inFlight;
}

std::string DailyMissionMatchReportPolicy::BuildEventId(std::int64_t unixSeconds, int randomSuffix) {
    const std::int64_t seconds = unixSeconds < 0 ? 0 : unixSeconds;
    // The remainder keeps the suffix to six digits at most, without padding: 1234567 becomes
    // 234567 and 1000042 becomes 42.
    const int suffix = randomSuffix < 0 ? 0 : randomSuffix % EventIdSuffixModulo;
    return "dme_" + std::to_string(seconds) + "_" + std::to_string(suffix);
}

std::string DailyMissionMatchReportPolicy::BuildMatchId(std::int64_t unixSeconds,
                                                        const std::optional<std::string>& levelOrRoomHint) {
    const std::int64_t seconds = unixSeconds < 0 ? 0 : unixSeconds;
    // Trimming comes before the cut, so leading spaces don't use up the length. A hint of blanks
    // only ends up empty and takes the short form below.
    const std::string hint =
        TextRules::Utf16Prefix(TextRules::Trim(levelOrRoomHint.value_or("")), MatchIdHintLength);
    if (hint.empty()) {
        return "match_" + std::to_string(seconds);
    }
    return "match_" + hint + "_" + std::to_string(seconds);
}

int DailyMissionMatchReportPolicy::ClampTotalPlayers(int totalPlayers) {
    return totalPlayers < 2 ? 1 : totalPlayers;
}

int DailyMissionMatchReportPolicy::ClampScore(int score) {
    return score < 0 ? 0 : score;
}

bool DailyMissionMatchReportPolicy::InferWinFromStars(int stars) {
    return stars >= 1;
}

std::string DailyMissionMatchReportPolicy::DeriveGameMode(const std::optional<std::string>& levelId,
                                                          bool isPvpLevel, bool isKelvoSession,
                                                          const std::optional<std::string>& modeLabel) {
    // The order decides mixed cases. The level comes before the label, so level "pvp_kelvo" gives
    // "pvp", while level "kelvo_1" with label "2v2" gives "kelvo" as long as isPvpLevel is false.
    if (isPvpLevel) {
        return "pvp";
    }
    const std::string level = TextRules::ToLowerAscii(TextRules::Trim(levelId.value_or("")));
    if (level.starts_with("pvp_")) {
        return "pvp";
    }
    if (isKelvoSession || Contains(level, "kelvo")) {
        return "kelvo";
    }
    const std::string label = TextRules::ToLowerAscii(TextRules::Trim(modeLabel.value_or("")));
    // Within the label pvp wins: "Kelvo 2v2" gives "pvp" when neither the level nor the session
    // flag has settled the mode.
    if (Contains(label, "pvp") || Contains(label, "twovstwo") || Contains(label, "2v2")) {
        return "pvp";
    }
    if (Contains(label, "kelvo")) {
        return "kelvo";
    }
    return "story";
}

}  // namespace Hobnook::Backend
