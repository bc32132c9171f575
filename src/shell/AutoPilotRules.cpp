/*
 * Works out the autopilot's choices and log wording from plain arguments, without state or input
 * and output. For switches with a value the first matching argument decides, even if its value
 * turns out to be unusable. Numbers and ids from outside are checked here, so callers get either a
 * usable value or a clear "none".
 */
#include "shell/AutoPilotRules.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/AsciiText.h"

namespace Hobnook::Core {

using Platform::Engine::AsciiText;

std::string AutoPilotRules::ResolveMode(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // The '=' belongs to the prefix, so "-hnAutoWin" and "-hnAutoRoundSeconds=20" do not
        // match. substr shortens itself for arguments shorter than the prefix.
        if (std::string_view(argument).substr(0, ModeArgPrefix.size()) == ModeArgPrefix) {
            return AsciiText::ToLower(
                AsciiText::Trim(std::string_view(argument).substr(ModeArgPrefix.size())));
        }
    }
    return {};
}

bool AutoPilotRules::WantsForcedWin(const std::vector<std::string>& arguments) {
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const std::string& argument) { return argument == ForcedWinArg; });
}

bool AutoPilotRules::ShouldForceWin(const std::vector<std::string>& arguments, bool isOwner) {
    return isOwner && WantsForcedWin(arguments);
}

std::optional<int> AutoPilotRules::ParseRoundSeconds(std::string_view value) {
    int seconds = 0;
    const char* end = value.data() + value.size();
    // from_chars skips no blanks and accepts no '+'. "20" gives 20; "20s" stops before the end and
    // is refused; a number too large for int sets ec.
    const auto [ptr, ec] = std::from_chars(value.data(), end, seconds);
    if (value.empty() || ec != std::errc() || ptr != end || seconds < 0 || seconds > MaxRoundSeconds) {
        return std::nullopt;
    }
    return seconds;
}

std::optional<int> AutoPilotRules::ResolveRoundSeconds(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        const std::string_view text(argument);
        if (text.substr(0, RoundSecondsArgPrefix.size()) == RoundSecondsArgPrefix) {
            const std::optional<int> seconds = ParseRoundSeconds(text.substr(RoundSecondsArgPrefix.size()));
            if (seconds && *seconds > 0) {
                return seconds;
            }
            // Returns instead of looking further: with "=0" followed by "=20" the result is none,
            // and the level's clock stays.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

int AutoPilotRules::ExpectedServerStars(int starsBefore, int matchStars) {
    return std::max(starsBefore, matchStars);
}

std::string AutoPilotRules::Short(std::string_view id) {
    if (id.empty()) {
        return "-";
    }
    return std::string(id.substr(0, 10));
}

AutoPilotRules::ForcedWin AutoPilotRules::ForcedWinAward(int baseTargetScore, int threeStarTargetForTwo) {
    ForcedWin win;
    // Targets of 70 and 210 give 70 + 210 = 280. If the three-star target is the smaller one, the
    // award is twice the base target.
    win.target = std::max(1, baseTargetScore);
    win.award = win.target + std::max(win.target, threeStarTargetForTwo);
    return win;
}

std::string AutoPilotRules::PassMessage(int stars, int nextLevel) {
    std::string text = "full flow: 2 accounts -> room -> match together -> ";
    text += stars > 0 ? "WIN" : "LOSS";
    text += " (" + std::to_string(stars) + "star) -> results -> ";
    text += nextLevel < 1 ? std::string("no next level (loss or final)")
                          : "next level " + std::to_string(nextLevel);
    return text;
}

bool AutoPilotRules::LooksLikeLobbyId(std::string_view text) {
    if (text.empty() || text.size() > MaxLobbyIdLength) {
        return false;
    }
    // Plain character ranges do not depend on the locale, and they leave out '.', '/' and blanks,
    // so a path or a sentence is not taken for an id.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

std::string AutoPilotRules::JoinIds(const std::vector<std::string>& ids) {
    if (ids.empty()) {
        return "-";
    }
    std::string joined;
    for (const std::string& id : ids) {
        if (!joined.empty()) {
            joined += ',';
        }
        joined += id;
    }
    return joined;
}

}  // namespace Hobnook::Core
