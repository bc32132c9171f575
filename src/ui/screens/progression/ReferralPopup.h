#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/async/Task.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "save/ReferralStatusSnapshot.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::Device {
class IClipboard;
}
namespace Platform::UI::Canvas {
class Button;
class RectTransform;
class Slider;
class Text;
}  // namespace Platform::UI::Canvas
namespace Hobnook::Backend {
class LambdaAPI;
class ServerResponse;
}  // namespace Hobnook::Backend

namespace HN::UI::Screens {

// The referral card: the player's invite code with a copy button, how many
// friends joined with it out of the maximum on a milestone track, and the
// daily gem bonus referrals add to the daily reward. Bonuses are claimed in
// the daily reward popup, which the claim button opens (by name, through
// the screen registry). It opens on a placeholder and shows the status
// ("getReferralStatus", the bonus preview of "canReceiveDailyReward") once it
// arrives; a failed or unreadable status keeps what is shown and logs one
// warning per run of failures. The invite code is copied whole but shown
// only in part and never logged. Main thread only.
class ReferralPopup : public BasePopupPanel {
public:
    using Json = nlohmann::ordered_json;

    struct MilestoneReward {
        int Step = 0;
        int Coin = 0;
        int Gem = 0;
        bool operator==(const MilestoneReward&) const = default;
    };
    // The fields of a status reply's body, before the clamps.
    struct StatusFields {
        std::string Code;
        int InvitedCount = 0;
        int MaxInvites = 10;
        int ClaimedCount = 0;
        int ClaimableCount = 0;
        bool ClaimDeprecated = true;
        std::string Message;
        std::vector<MilestoneReward> Milestones;
        int DailyBonusGem = 0;
        bool operator==(const StatusFields&) const = default;
    };

    static constexpr const char* PanelArt = "Textures/LayerLab/Popoup01~03_White_Bg";
    static constexpr const char* CodeCardArt = "Textures/LayerLab/Button01_Sky";
    static constexpr const char* ProgressPanelArt = "Textures/LayerLab/Button01_White";
    static constexpr const char* ButtonArt = "Textures/LayerLab/Button01_Yellow";
    static constexpr const char* CoinIcon = "Textures/LayerLab/Icon_Gold";
    static constexpr const char* GemIcon = "Textures/LayerLab/Icon_Gem01_Pruple";
    static constexpr const char* NoCode = "\xE2\x80\x94";  // an em dash
    static constexpr int ShownCodeLength = 7;
    static constexpr float TrackWidth = 640.0f;
    static constexpr float ToastSeconds = 3.0f;
    static constexpr const char* DailyRewardPopupKey = "DailyRewardPopup";
    static constexpr const char* ClaimToast = "Referral bonuses are now in Daily Reward. Open Daily Reward to claim.";
    static constexpr const char* CopyFailedToast = "Could not load referral code. Please try again.";
    static constexpr const char* CopiedToast = "Referral code copied";
    static const std::vector<MilestoneReward> RewardTable;

    Platform::Engine::Handle<Platform::UI::Canvas::Text> TitleLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> MyCodeValueLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CopyCodeButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Slider> ProgressBar;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> InvitedProgressLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> DailyBonusValueLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> MilestoneTrack;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> RewardTrack;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> ClaimStatusLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> ClaimButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> ClaimButtonLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> CloseButton;
    // Raised when the claim button is pressed.
    Platform::Engine::EngineEvent<> ClaimRequested{"[ReferralPopup] ClaimRequested: "};

    // Builds under parent on the placeholder and starts the status fetch.
    // Destroyed when hidden; pushing it is the caller's.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    // The device clipboard the copy button writes to (none: nothing copied).
    static void SetClipboard(Platform::Device::IClipboard* clipboard);
    static void ResetStatics();

    // ---- pure rules ----
    // "—" for a blank code, else its first 7 characters (code points).
    static std::string DisplayCode(std::string_view code);
    // clamp(step, 0, maxInvites) x 640 / maxInvites (maxInvites at least 1).
    static float StepToTrackX(int step, int maxInvites);
    // A non-empty array of objects; only steps of at least 1 with a coin or
    // gem of at least 1 are kept. Empty: none.
    static std::vector<MilestoneReward> ParseMilestones(const Json* token);
    // What the tracks draw: steps of at least 1 paying something, by step
    // (equal steps keep their order).
    static std::vector<MilestoneReward> DrawableMilestones(const std::vector<MilestoneReward>& milestones);
    // The reply's body: "body" as an object or as JSON text holding one, else
    // the data itself. Empty with the reason ("referral response body
    // empty." or "referral body unparseable.") otherwise.
    static std::optional<Json> ReadBody(const Json* data, std::string& failure);
    static StatusFields ReadStatusFields(const Json& body);
    // The gems of "dailyReferralBonusPreview" in a "canReceiveDailyReward"
    // reply; 0 for anything unreadable.
    static int ReadBonusPreviewGem(const Hobnook::Backend::ServerResponse& reply);

    // Starts a status fetch unless one runs; the running (or new) fetch.
    Platform::Async::Task<void> RefreshReferralStatusAsync();
    void KickRefreshReferralStatus();
    void ApplySnapshot(const Hobnook::Save::ReferralStatusSnapshot& snapshot);
    void SetInvitedCount(int invited, int maximum, int dailyBonusGem,
                         const std::vector<MilestoneReward>* milestones);
    void OnCopyCodePressed();
    void OnClaimPressed();

    const std::string& FullReferralCode() const { return _fullReferralCode; }
    bool HasServerReferralCode() const { return _hasServerReferralCode; }
    int InvitedCount() const { return _invitedCount; }
    int MaxInvites() const { return _maxInvites; }
    int DailyBonusGem() const { return _dailyBonusGem; }
    bool IsClaimInFlight() const { return _isClaimInFlight; }
    bool IsFetchingReferral() const { return _isFetchingReferral; }
    // The drawn milestones as (step, x along the tracks).
    std::vector<std::pair<int, float>> DrawnMarkers() const;

    void OnDestroy() override;

private:
    static Platform::Async::Task<void> FetchAsync(Platform::Engine::Handle<ReferralPopup> self);
    static Platform::Async::Task<void> CopyAfterRefreshAsync(Platform::Engine::Handle<ReferralPopup> self);
    static Platform::Async::Task<int> FetchDailyReferralBonusGemAsync(Hobnook::Backend::LambdaAPI* api);

    void BuildContent();
    void SetReferralCode(const std::string& code);
    void RefreshTracks(const std::vector<MilestoneReward>& milestones);
    void UpdateClaimSection();
    void SetCopyInteractable(bool interactable);
    void CopyCode();
    void WarnOnce(const std::string& text);
    void DropDailyHandler();
    void OnDailyClosed();

    std::string _fullReferralCode;
    bool _hasServerReferralCode = false;
    int _invitedCount = 0;
    int _maxInvites = 10;
    int _claimedCount = 0;
    int _claimableCount = 0;
    int _dailyBonusGem = 0;
    bool _claimDeprecated = true;
    std::string _claimMessage = "Referral bonuses are claimed in the Daily Reward screen.";
    std::vector<Platform::Engine::GameObject*> _trackItems;
    std::vector<std::pair<int, float>> _drawnMarkers;

    bool _isFetchingReferral = false;
    bool _didWarnReferralFetchError = false;
    bool _isClaimInFlight = false;
    std::int32_t _hydrateGen = 0;
    std::optional<Platform::Async::Task<void>> _hydrateTask;
    Platform::Engine::Handle<BasePopupPanel> _openedDaily;
    std::uint64_t _dailyClosedToken = 0;
};

}  // namespace HN::UI::Screens
