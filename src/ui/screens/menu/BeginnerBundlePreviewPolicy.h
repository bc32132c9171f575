#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace HN::UI::Screens {

// Which story levels the beginner-bundle popup previews. The bundle holds
// the six levels after the server's start level (the backend counts it from
// 0, so start 8 bundles 9 to 14); without a start level on file, 9 to 14.
class BeginnerBundlePreviewPolicy {
public:
    static constexpr int LevelCount = 6;
    static constexpr int FallbackFirstLevel = 9;

    // The six bundled levels, 1-based, in order. A start of 0 or below counts as unknown, as the bundle membership check has it.
    static std::vector<int> BundleLevels(std::optional<int> serverStartLevel);
    // Those of them the player does not own; all six when owned is empty (no user).
    static std::vector<int> PreviewLevels(std::optional<int> serverStartLevel,
                                          const std::function<bool(int level)>& owned);
};

}  // namespace HN::UI::Screens
