/*
 * Turns an achievement's counts and strings into the popup's texts, bar share and milestone
 * decision, without keeping state. The count rules all take their goal from DisplayTarget, so the
 * label, percentage, bar and milestone agree and no division meets a zero.
 */
#include "ui/screens/collection/UnlockCelebrationRules.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace HN::UI::Screens {

int UnlockCelebrationRules::DisplayTarget(int target) { return std::max(target, 1); }

std::string UnlockCelebrationRules::ProgressText(int current, int target) {
    return std::to_string(current) + " / " + std::to_string(DisplayTarget(target));
}

std::string UnlockCelebrationRules::PercentText(int current, int target) {
    // In 64 bits, so a huge count cannot overflow on its way to a percentage.
    const std::int64_t percent = static_cast<std::int64_t>(current) * 100 / DisplayTarget(target);
    // Multiplying before dividing keeps the whole percent: 1 of 3 gives 100 / 3 = 33, where 1 / 3
    // first would give 0.
    return std::to_string(percent) + "%";
}

float UnlockCelebrationRules::TargetRatio(int current, int target) {
    // Both sides become float first, since integer division would turn 45 / 100 into 0.
    return static_cast<float>(current) / static_cast<float>(DisplayTarget(target));
}

// With 0 of 0 the goal becomes 1, so an untouched counter does not count as complete.
bool UnlockCelebrationRules::ReachesMilestone(int current, int target) { return current >= DisplayTarget(target); }

std::string UnlockCelebrationRules::DescriptionText(std::string_view description, std::string_view condition) {
    std::string text(description);
    if (!condition.empty()) {
        if (!text.empty()) {
            text += "\n\n";
        }
        text += ConditionPrefix;
        text += condition;
    }
    return text;
}

std::string UnlockCelebrationRules::MilestoneText(std::string_view name, int target) {
    std::string head;
    if (name.empty()) {
        head = std::to_string(target);
    } else {
        head.reserve(name.size());
        for (const char c : name) {
            // The cast to unsigned char is required: std::toupper is undefined for negative
            // values, which a plain char can hold for non-ASCII bytes.
            head.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        }
    }
    return head + MilestoneSuffix;
}

}  // namespace HN::UI::Screens
