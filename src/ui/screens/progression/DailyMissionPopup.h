#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/async/Task.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "save/DailyMissionParser.h"
#include "ui/toolkit/ToolkitPopupPanel.h"

namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Platform::UI::Document {
class Button;
class Element;
class Label;
}  // namespace Platform::UI::Document
namespace Hobnook::Save {
class UserData;
}

namespace HN::UI::Screens {

// The day's missions of the signed-in player (template "DailyMissions", one
// "MissionRow" each) with a claim button per completed mission. The list
// comes from "getDailyMissions"; a claim goes through
// "claimDailyMissionReward" and lands in the wallet. One mission claim runs
// at a time across every such popup. Replies are read, never trusted: a
// malformed row is skipped with its reason, and a reply that holds neither
// missions nor a day key leaves the shown list as it was. Every await is
// followed by a check that the popup still exists and its generation is
// unchanged; a stale result changes nothing on screen. Main thread only.
//
//   auto* popup = DailyMissionPopup::Build(parent)->GetComponent<DailyMissionPopup>();
//   UIManager::Instance().PushPopup(popup, 0);
class DailyMissionPopup : public ToolkitPopupPanel {
public:
    using Json = nlohmann::ordered_json;

    struct MissionData {
        std::string MissionId;
        std::string Title;
        int Progress = 0;
        int Target = 1;
        std::string RewardCurrency = "gem";
        int RewardAmount = 0;
        bool Completed = false;
        bool Claimed = false;
        int Order = 0;

        static MissionData From(const Hobnook::Save::DailyMissionSnapshot& snapshot);
        bool operator==(const MissionData&) const = default;
    };

    static constexpr const char* TemplateName = "DailyMissions";
    static constexpr const char* RowTemplateName = "MissionRow";
    static constexpr const char* PanelArt = "Textures/LayerLab/Popoup01~03_White_Bg";
    static constexpr const char* FrameArt = "Textures/LayerLab/Button01_White";
    static constexpr const char* RewardArt = "Textures/LayerLab/Button01_Yellow";
    static constexpr const char* CloseArt = "Textures/LayerLab/Button_Square02_Gray";
    static constexpr const char* CloseIcon = "Textures/LayerLab/Icon_PictoIcon_Close";
    static constexpr const char* CoinIcon = "Textures/LayerLab/Icon_Gold";
    static constexpr const char* GemIcon = "Textures/LayerLab/Icon_Gem01_Pruple";
    static constexpr const char* LoadingText = "Loading missions...";
    static constexpr const char* CannotLoadText = "Cannot load missions right now";
    static constexpr const char* NoMissionsText = "No missions available";
    static constexpr const char* LoadFailedToast = "Failed to load daily missions";
    static constexpr const char* OfflineToast = "Network unavailable. Please try again.";
    static constexpr const char* ClaimFailedToast = "Cannot claim mission right now";
    static constexpr float ToastSeconds = 3.0f;

    Platform::UI::Document::Label* TitleLabel = nullptr;
    Platform::UI::Document::Label* SubtitleLabel = nullptr;
    Platform::UI::Document::Label* DailyKeyLabel = nullptr;
    Platform::UI::Document::Label* LoadingLabel = nullptr;
    Platform::UI::Document::Element* MissionContainer = nullptr;
    Platform::UI::Document::Button* CloseButton = nullptr;
    // The mission id, when a claim starts.
    Platform::Engine::EngineEvent<const std::string&> MissionClaimRequested{
        "[DailyMissionPopup] MissionClaimRequested: "};

    // Builds under parent, shows the loading state and starts the first
    // fetch. Destroyed when hidden; pushing it is the caller's.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    // ---- the reply readers (pure) ----
    // The reply's "body" when it is an object, or a JSON text holding one;
    // the reply itself without "body" or for any other "body"; none for no
    // reply or a "body" text that is not an object.
    static std::optional<Json> ExtractBody(const Json* reply);
    // A "getDailyMissions" reply. The returned validity equals
    // snapshot.HasValidPayload: missions were present (an array, an empty
    // object, or an id-keyed object of which some row gave a mission) or the
    // day key is not blank. Each skipped row adds its reason to skipped.
    static bool TryParseListPayload(const Json* reply, Hobnook::Save::DailyMissionsListSnapshot& snapshot,
                                    std::vector<std::string>* skipped = nullptr);
    // The main menu's missions badge for a "getDailyMissions" reply: whether
    // some mission is completed and not yet claimed; none when the reply is
    // no valid list, so that the badge is left as it was.
    static std::optional<bool> ClaimableAttention(const Json* reply);
    // One mission row; none (with the reason) when it gives no mission.
    static std::optional<Hobnook::Save::DailyMissionSnapshot> ParseMissionRow(const Json& row,
                                                                              std::string* reason = nullptr);
    // A "claimDailyMissionReward" reply's reward as wallet deltas; false
    // (coin and gem 0) without a reply or a "reward" object.
    static bool TryParseClaimReward(const Json* reply, std::string_view fallbackMissionId, int& coin, int& gem);

    // A claim's wallet: the reply's balance when it carries one ("remaining"
    // or "wallet"; flat fields refused), else the positive deltas added,
    // else one best-effort wallet re-read. Only on the account the claim was
    // made for (the current one when expected is none); another account now
    // signed in gets the re-read instead.
    static void ApplyClaimWallet(const Json* reply, int coinDelta, int gemDelta,
                                 const std::shared_ptr<Hobnook::Save::UserData>& expected = nullptr);

    // A mission claim runs in some popup; cleared at start-up.
    static bool GlobalClaimInFlight();
    static void ResetStatics();

    const std::vector<MissionData>& Missions() const { return _missions; }
    const std::vector<Platform::UI::Document::Element*>& Rows() const { return _rows; }
    const std::string& DailyKey() const { return _dailyKey; }
    const std::string& ClaimingMissionId() const { return _claimingMissionId; }
    bool IsFetching() const { return _isFetching; }
    bool IsAlive(std::int32_t gen) const { return _opGen == gen; }

    // Starts a fetch unless one runs.
    void StartRefresh();
    // Replaces the rows: blank ids and rows the rules refuse dropped, sorted
    // by display order then id.
    void SetMissions(const std::vector<MissionData>& missions);
    void OnMissionClaimPressed(const std::string& missionId, Platform::UI::Document::Element* source);

    void OnDestroy() override;

private:
    struct ClaimState;

    static Platform::Async::Task<void> RefreshFromServerAsync(Platform::Engine::Handle<DailyMissionPopup> self);
    static Platform::Async::Task<void> ClaimAsync(Platform::Engine::Handle<DailyMissionPopup> self,
                                                  std::shared_ptr<ClaimState> claim);
    static void ApplySuccessfulMissionWallet(const Json* reply, int coin, int gem, const ClaimState& claim,
                                             Platform::Engine::Handle<DailyMissionPopup> self);
    static void FinishClaim(Platform::Engine::Handle<DailyMissionPopup> self, const ClaimState& claim);

    void BuildContent();
    void SetLoadingState(bool isLoading, const std::string& message);
    void SetDailyKey(const std::string& key);
    void BuildMissionRow(const MissionData& mission);
    void SetAllRewardButtons(bool enabled);
    void RestoreRewardButtons();
    void ClearRows();

    std::vector<Platform::UI::Document::Element*> _rows;
    std::vector<MissionData> _missions;
    Platform::UI::Document::Element* _missionList = nullptr;
    std::string _claimingMissionId;
    std::uint64_t _claimTicket = 0;
    std::string _dailyKey;
    bool _isFetching = false;
    std::int32_t _opGen = 0;
};

}  // namespace HN::UI::Screens
