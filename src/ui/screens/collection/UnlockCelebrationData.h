#pragma once

#include <optional>
#include <string>

#include "ui/screens/collection/CardInfo.h"

namespace HN::UI::Screens {

// One achievement to celebrate. Type "oneshot" has no progress to show; any
// other type shows ProgressCurrent of ProgressTarget (read as at least 1).
struct UnlockCelebrationData {
    static constexpr const char* OneShot = "oneshot";

    std::string Id;
    std::string Name = "Achievement";
    std::string Description;
    std::string UnlockCondition;
    std::string IconPath;
    std::optional<CardInfo> RewardCard;
    std::string Type = OneShot;
    int ProgressCurrent = 0;
    int ProgressTarget = 1;
    std::string Tier = "bronze";
};

}  // namespace HN::UI::Screens
