#pragma once

#include <string>
#include <string_view>

namespace HN::UI::Screens {

// The texts and thresholds of one celebration. Plain inputs, plain results.
class UnlockCelebrationRules {
public:
    static constexpr const char* ConditionPrefix = "Unlocked by: ";
    static constexpr const char* MilestoneSuffix = " COMPLETED!";

    // A goal below 1 counts as 1.
    static int DisplayTarget(int target);
    // "45 / 100".
    static std::string ProgressText(int current, int target);
    // Whole percent toward zero, not capped: "150%".
    static std::string PercentText(int current, int target);
    // The bar's end share, not capped (the bar clamps it).
    static float TargetRatio(int current, int target);
    static bool ReachesMilestone(int current, int target);
    // The description, a blank line, then the condition; either may be empty.
    static std::string DescriptionText(std::string_view description, std::string_view condition);
    // The name in capitals, or the goal when there is no name, then " COMPLETED!".
    static std::string MilestoneText(std::string_view name, int target);
};

}  // namespace HN::UI::Screens
