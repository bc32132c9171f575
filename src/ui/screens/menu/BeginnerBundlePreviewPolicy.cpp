/*
 * Turns the server's start level into a run of consecutive levels and drops the owned ones,
 * keeping ascending order.
 */
#include "ui/screens/menu/BeginnerBundlePreviewPolicy.h"

namespace HN::UI::Screens {

std::vector<int> BeginnerBundlePreviewPolicy::BundleLevels(std::optional<int> serverStartLevel) {
    const int first =
        serverStartLevel.has_value() && *serverStartLevel > 0 ? *serverStartLevel + 1 : FallbackFirstLevel;
    std::vector<int> levels;
    levels.reserve(LevelCount);
    for (int i = 0; i < LevelCount; ++i) {
        levels.push_back(first + i);
    }
    return levels;
}

std::vector<int> BeginnerBundlePreviewPolicy::PreviewLevels(std::optional<int> serverStartLevel,
                                                            const std::function<bool(int level)>& owned) {
    std::vector<int> preview;
    for (const int level : BundleLevels(serverStartLevel)) {
        // The emptiness test comes first because calling an empty std::function throws. With start
        // 10 the bundle is 11 to 16; owning 12 leaves 11, 13, 14, 15 and 16.
        if (!owned || !owned(level)) {
            preview.push_back(level);
        }
    }
    return preview;
}

}  // namespace HN::UI::Screens
