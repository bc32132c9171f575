#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Engine {
class GameObject;
}
namespace Platform::Device {
class IClipboard;
class IUrlOpener;
}  // namespace Platform::Device

namespace Hobnook::Backend {
class ServerResponse;
}

namespace HN::UI::Screens {

// What the main menu asks of services owned elsewhere: the map editor, the
// replays, the room-invite prompt, the shop and bundle popups' own setters,
// the rate prompt's schedule and the device's clipboard and browser. Their
// owners install them at start-up; a missing one is logged by the control
// that needed it, and the control does nothing else. Main thread only.
class MainMenuHooks {
public:
    // The last match on file, as the replay's header describes it.
    struct ReplayHeader {
        std::string levelId;
        bool isCustomMap = false;
        std::string mapId;
        std::string jsonUrl;
        std::string mapName;
        std::string creatorName;
        std::string customMapJson;
    };
    struct Replay {
        std::function<bool()> HasLastReplay;
        std::function<bool()> StartLastReplay;
        std::function<std::optional<ReplayHeader>()> ActiveHeader;
        std::function<void()> ClearActivePlaybackState;
    };
    struct Hooks {
        // Whether a room session exists for the multiplayer roads; unset: HasLiveRoomSession.
        std::function<bool()> HasRoomSession;
        // The user-map catalog (MapEditorNavigation.OpenCreateMapList).
        std::function<void()> OpenCreateMapList;
        Replay Replays;
        // ShopPopup.SelectTab on the built shop.
        std::function<void(Platform::Engine::GameObject& shop, int tab)> SelectShopTab;
        // BeginnerBundlePopup.SetPrice and PopulateLevelPreviews, and its BundlePurchased event.
        std::function<void(Platform::Engine::GameObject& popup, const std::string& price,
                           const std::vector<int>& previewLevels, std::function<void()> onPurchased)>
            ConfigureBeginnerBundle;
        // RateMePopup.ShouldShowRatePopup.
        std::function<bool()> IsRatePromptDue;
        // The room-invite prompt: whether it exists, its bootstrap under the
        // popup root, its ShowInvitePopup and TryUpdateSenderName.
        std::function<bool()> InviteConfirmExists;
        std::function<void()> BuildInviteConfirm;
        std::function<void(const std::string& roomId, const std::string& mode, const std::string& senderName,
                           const std::string& senderUid)>
            ShowInvitePopup;
        std::function<bool(const std::string& roomId, const std::string& senderUid, const std::string& senderName)>
            UpdateInviteSenderName;
        // The ads service's start once consent allows ad requests (AdsManager.Init).
        std::function<void()> InitializeAds;
        // Whether a "getDailyMissions" reply holds a mission to claim (the
        // missions popup's list reader); none for a reply that is no valid
        // list. Unset: the missions list is not fetched and the badge stays.
        std::function<std::optional<bool>(const Hobnook::Backend::ServerResponse& reply)> MissionAttention;
    };

    static void Install(Hooks hooks);
    static const Hooks& Get();
    static void SetDevices(Platform::Device::IClipboard* clipboard, Platform::Device::IUrlOpener* opener);
    static Platform::Device::IClipboard* Clipboard();
    static Platform::Device::IUrlOpener* UrlOpener();
    // The community link (a setting the app installs at start-up); empty: the
    // menu hides its control, and a press logs and opens nothing.
    static void SetDiscordLink(std::string link);
    static const std::string& DiscordLink();
    // Everything unset again.
    static void ResetStatics();

    // The installed answer, else HasLiveRoomSession.
    static bool HasRoomSession();
    // The session orchestrator has started and holds a room flow or the
    // product lobby session (the one the lobby screen connects through).
    static bool HasLiveRoomSession();
};

}  // namespace HN::UI::Screens
