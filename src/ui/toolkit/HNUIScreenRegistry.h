#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Canvas {
class RectTransform;
}

namespace HN::UI {

// Every screen, popup and overlay that can be opened by name. With no
// reflection, each screen area registers its builders at start-up; only the
// game's fixed set of screen names is accepted. Main thread only.
class HNUIScreenRegistry {
public:
    // Builds under parent and returns the root of what it built.
    using Builder = std::function<Platform::Engine::GameObject*(Platform::UI::Canvas::RectTransform& parent)>;

    static constexpr std::array<const char*, 52> Keys = {
        "AchievementDetailPopup",  "AdSkinOfferPopup",     "BeginnerBundlePopup",  "BuyLevelPopup",
        "CardPreviewPopup",        "CharReviewPopup",
        "ChallengeCardRevealOverlay", "CollectionPopup",   "ConfirmPopup",         "CountdownOverlay",
        "CreateMapListScreen",     "CreatorPulsePopup",    "CustomerSupportPopup", "DailyMissionPopup",
        "DailyRewardPopup",        "FinalResultScreen",    "FindFriendPopup",      "FloatingBubbleChat",
        "FriendPopup",             "FriendRequestPopup",   "GameHudScreen",        "GameOverPvpScreen",
        "GameOverTeamScreen",      "GameSceneCardItemWidget", "HeadphoneWarningPopup", "IngredientPanelWidget",
        "InitLoadingScreen",       "InputTextPopup",       "InviteConfirmPopup",   "InviteFriendPopup",
        "JoinByCodePopup",         "LoadingPopup",         "LobbyScreen",          "MainMenuScreen",
        "NotificationPopup",       "OrderRulePopup",       "OrderViewRuleWidget",  "OrderViewWidget",
        "PreConsentPopup",         "PublishMapPopup",      "RateMePopup",          "ReferralPopup",
        "RejoinPopup",             "RoundSummaryPopup",    "SelectModePanel",      "SettingPopup",
        "ShopPopup",               "TimeUpOverlay",        "TransitionEffectOverlay", "UnlockCelebrationPopup",
        "UsernamePopup",           "ValidatorPopup"};

    static bool IsKnownKey(std::string_view key);
    // False, with a warning, for a key outside the fixed set or an empty builder;
    // a later registration of a key replaces the earlier one.
    static bool Register(const std::string& key, Builder build);
    // The registered builders by key.
    static const std::map<std::string, Builder>& DiscoverBuilders();
    static bool Has(std::string_view key);
    // A new canvas "Canvas_<name>" (sort order 0) holding the built screen; the
    // canvas object is returned. Throws std::invalid_argument "Unknown screen
    // '<name>'. Known: ..." for a name without a builder (nothing is created);
    // a builder that throws takes its canvas with it and the error goes on.
    static Platform::Engine::GameObject* BuildOnCanvas(const std::string& screenName);
    // Forgets every builder (between tests).
    static void Clear();
};

}  // namespace HN::UI
