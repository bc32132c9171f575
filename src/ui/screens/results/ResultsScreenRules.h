#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace HN::UI::Screens {

// The pure parts of the results screens: the bill number, the bonus
// button's text, the reward after a claimed bonus and the fitting of the
// 1440 x 900 design stage into the safe area.
class ResultsScreenRules {
public:
    static constexpr float StageWidth = 1440.0f;
    static constexpr float StageHeight = 900.0f;
    static constexpr float StageMargin = 16.0f;

    // "#" and the level (below 1 counts as 1) in at least three digits: 7 gives "#007".
    static std::string BillLabel(int level1Based);

    enum class BonusLabelKind : int { Loading = 0, Double = 1, Amount = 2 };
    struct BonusLabel {
        BonusLabelKind kind = BonusLabelKind::Amount;
        std::string amountText;  // "+N" for Amount
        bool gems = false;       // the currency mark shows the gem
    };
    // While the ad runs: Loading. A gem quote shows "+gems"; a coin quote
    // equal to a positive base doubles it ("x2 Reward"); else "+coins".
    static BonusLabel ResolveBonusLabel(bool inFlight, std::int32_t baseCoins, std::int32_t quotedCoins,
                                        std::int32_t quotedGems);

    struct ClaimedReward {
        std::int32_t coins = 0;
        std::optional<std::int32_t> gems;  // shown beside the coins for a gem bonus
    };
    // What the reward row shows after a successful bonus claim.
    static ClaimedReward ResolveClaimedReward(std::int32_t baseCoins, std::int32_t quotedCoins,
                                              std::int32_t quotedGems, std::int32_t grantedCoins,
                                              std::int32_t grantedGems);

    struct StageFit {
        float scale = 1.0f;
        float left = 0.0f;
        float top = 0.0f;
    };
    struct SafeArea {
        float x = 0.0f;  // from the left
        float y = 0.0f;  // from the bottom
        float width = 0.0f;
        float height = 0.0f;
    };
    // None while the view has no positive size. Without rendering into a
    // texture the view is reduced to the safe area (screen coordinates from
    // the bottom-left); the stage is centred there with 16 units of margin,
    // its scale never below minScale.
    static std::optional<StageFit> FitStage(float viewWidth, float viewHeight, float screenWidth, float screenHeight,
                                            SafeArea safeArea, bool rendersIntoTexture, float minScale);
};

}  // namespace HN::UI::Screens
