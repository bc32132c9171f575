/*
 * Turns an achievement's current and target values into a percentage by handing both to
 * CollectionDisplayPolicy.
 */
#include "ui/screens/collection/AchievementProgressInfo.h"

#include "save/CollectionDisplayPolicy.h"

namespace HN::UI::Screens {

int AchievementProgressInfo::GetProgressPercentage() const {
    return Hobnook::Save::CollectionDisplayPolicy::ProgressPercentage(CurrentValue, TargetValue);
}

}  // namespace HN::UI::Screens
