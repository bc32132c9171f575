#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "net/lobby/GameMode.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/document/PanelSettings.h"
#include "ui/toolkit/IScreenCoverageHandler.h"

namespace Hobnook::Save {
class WalletLabelBinding;
}
namespace Hobnook::Backend {
class LambdaAPI;
}
namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Platform::UI::Document {
class Button;
class Element;
class Image;
class Label;
class TextElement;
class UIDocument;
}  // namespace Platform::UI::Document

namespace HN::UI {
class BasePopupPanel;
}
namespace Hobnook::Config {
class ShopWatchAdOperation;
}

namespace HN::UI::Screens {

class AdSkinOfferWidget;
class JoinByCodePopup;
class RejoinPopup;
class SelectModePanel;

// The home screen: a document screen built from "UI/MainMenu/MainMenuScreen"
// and wired in code. It shows the player's name and wallet, the meta
// buttons, "Story Mode", the friends-chat bubble and the offline banner;
// its roads out write the connect intent and load "Lobby" through the scene
// router. Popups cover it (SetScreenCovered), so its buttons take no input
// while one is open. The rewarded gem offer and the free-skin tile follow
// the ads service. Main thread only.
class MainMenuScreen : public Platform::Engine::Component, public IScreenCoverageHandler {
public:
    static constexpr const char* TemplatePath = "UI/MainMenu/MainMenuScreen";
    static constexpr const char* StylePath = "UI/MainMenu/MainMenuStyles";
    static constexpr const char* LayerLab = "Textures/LayerLab/";
    static constexpr const char* PanelName = "Main Menu Panel (owned)";
    static constexpr const char* MissingAssets = "Main Menu Toolkit assets are missing.";

    MainMenuScreen();
    ~MainMenuScreen() override;

    // Builds the screen under parent (stretched over it) and returns its root.
    // Throws std::runtime_error MissingAssets when the template or its style
    // sheet is missing; nothing is left behind then.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    // The room-invite prompt under the UI manager's popup root, once.
    static void EnsureInviteConfirmBootstrap();
    // The menu's builder for UIManager::ShowMainMenu and its four registry keys.
    static void Register();
    static void PresentRoomInvite(const std::string& roomId, const std::string& mode, const std::string& senderName,
                                  const std::string& senderUid);

    void SetScreenCovered(bool covered) override;
    bool IsCovered() const { return _covered; }

    // ---- setters (each does nothing when its element is missing) ----
    void SetUserName(const std::string& name);
    void SetCoins(int coins);
    void SetGems(int gems);
    void SetRewardVideoVisible(bool visible);
    void SetBeginnerBundleVisible(bool visible);
    void SetDailyMissionAttention(bool attention);
    void SetDailyRewardClaimable(bool claimable);
    void SetCreateLevelActive(bool active);
    void SetChatUnreadCount(int count);
    void SetConnectivity(bool online);

    Platform::UI::Document::Element* View() const;
    SelectModePanel* ModePanel() const;
    JoinByCodePopup* JoinPopup() const;
    RejoinPopup* Rejoin() const;
    bool IsRateMePollRunning() const { return _ratePoll.active; }

    // ---- handlers ----
    void OnStoryModePressed();
    void OnCreateLevelPressed();
    void OnShopPressed();
    void OnCollectionPressed();
    void OnSettingPressed();
    void OnReferralPressed();
    void OnDailyRewardPressed();
    void OnDailyMissionPressed();
    void OnBeginnerBundlePressed();
    void OnDiscordPressed();
    void OnCopyUsernamePressed();
    void OnGemPressed();
    void OnCoinPressed();
    void OnChatPressed();
    void OnRelayLastMatchRequested();

    // ---- rewarded gem offer ----
    bool IsGemAdOfferVisible() const;
    void RefreshGemAdOffer();
    void RefreshRewardVideoState();
    static Platform::Async::Task<void> RefreshAdSkinSnapshotAsync(Platform::Engine::Handle<MainMenuScreen> self);
    void OnRewardCooldownStarted(int remainingSeconds);
    void OnRewardCooldownFinished();
    void OnAdsSkinSnapshotUpdated();
    // Runs one guarded watch attempt; a press during an attempt does nothing.
    void OnGemAdPressed();
    bool IsGemAdInFlight() const { return _gemAdInFlight; }

    // ---- free-skin tile (MainMenuFreeSkinOffer.cpp) ----
    // Binds the tile to the ads service's skin snapshot, its cooldown and the cleared story levels.
    void RefreshFreeSkinOffer();
    AdSkinOfferWidget* FreeSkinOffer() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct ElementRef {
        Platform::UI::Document::Element* element = nullptr;
        std::weak_ptr<const bool> life;
        void Set(Platform::UI::Document::Element* target);
        Platform::UI::Document::Element* Get() const;
        template <typename T>
        T* As() const {
            return dynamic_cast<T*>(Get());
        }
    };
    struct RatePoll {
        bool active = false;
        int generation = 0;
        double nextCheckAt = 0.0;
        float waited = 0.0f;
    };
    struct AdsEventSubscriptions {
        Platform::Engine::Handle<Platform::Engine::Component> manager;
        std::uint64_t cooldownStarted = 0;
        std::uint64_t cooldownFinished = 0;
        std::uint64_t skinSnapshot = 0;
    };
    struct ChatDrag {
        int pointerId = -1;
        Platform::Engine::Vector2 start;
        Platform::Engine::Vector2 origin;
        bool moved = false;
    };

    void BuildToolkit();
    Platform::UI::Document::Button* Wire(const std::string& name, const std::string& icon, void (MainMenuScreen::*action)(),
                                         const std::optional<std::string>& label, const std::string& skin);
    void BindText(Platform::UI::Document::TextElement* label, std::string source);
    void RefreshToolkitLocale();
    void UpdateToolkitLayout();
    // The flying rewards land on the document's coin and gem icons.
    void RegisterWalletTargetsIfNeeded();
    void SyncWalletTarget(Platform::UI::Canvas::RectTransform* target, Platform::UI::Document::Element* icon);
    void UnregisterWalletTargets();
    void WireChatDrag();
    void ScrollBackground(float deltaSeconds);
    void RefreshUserName();
    void RefreshCreateMapEntry();
    void RefreshCommunityLink();
    void EnsureWalletBinding();
    void BindWalletToCurrentUser();
    static Platform::Async::Task<void> RefreshWalletFromServerAsync(Platform::Engine::Handle<MainMenuScreen> self);
    static Platform::Async::Task<void> RefreshDailyChromeAsync(Platform::Engine::Handle<MainMenuScreen> self);
    void StartDailyChromeRefresh();
    void SubscribeConnectivity();
    void UnsubscribeConnectivity();
    void BeginAdsPrivacyFlow();
    void DisposeToolkit();
    void SubscribeAdsEvents();
    void UnsubscribeAdsEvents();
    void RefreshGemAdOfferOncePerSecond();
    void BuildFreeSkinOffer(Platform::UI::Document::Element* host);
    // Asks the ads service for a fresh skin snapshot; the tile binds again when it lands.
    void StartFreeSkinSnapshotRefresh();
    static Platform::Async::Task<void> RunGemAdAttemptAsync(Platform::Engine::Handle<MainMenuScreen> self,
                                                            std::shared_ptr<Hobnook::Config::ShopWatchAdOperation> operation,
                                                            std::int32_t generation);

    // Play road (what the picker's events run).
    void HandleModePickerPlayAction(Hobnook::Net::Lobby::GameMode mode, SelectModePanel* picker, bool actionIsJoin,
                                    bool isPublic);
    void EnterProductLobbyFromSelectMode(SelectModePanel* picker);
    void NotifyModePickerNoSession(SelectModePanel* picker);
    void ShowJoinByCodePopup(SelectModePanel* picker);
    void OfferRejoinIfRoomRemembered();
    void StartRejoin();
    void DismissRejoinPopup();
    void OpenCreateMapLockedNotice();
    void AbortRelayStart(const std::string& text);
    void OpenShopOnTab(int tab);

    // Popups built by name through the screen registry, under the UI manager's node.
    Platform::Engine::GameObject* BuildRegistered(const std::string& key);
    static Platform::Engine::GameObject* BuildRegisteredUnder(const std::string& key,
                                                              Platform::UI::Canvas::RectTransform& parent);
    BasePopupPanel* PushBuiltPopup(const std::string& key, Platform::Engine::GameObject* built);
    void PushDailyChromePopup(const std::string& key, Platform::Engine::GameObject* built);

    void ScheduleRateMePopupCheck();
    void StopRateMePoll();
    void PollRateMe();
    bool TryShowRateMePopup();
    void FlushProductLobbyPendingToast();
    static void OnProductLobbyForcedOut(const std::string& message);

    Platform::Engine::Handle<Platform::UI::Document::UIDocument> _document;
    Platform::UI::Document::PanelSettings _panel;
    ElementRef _view, _safe, _chatUnread, _coinImage, _gemImage, _chatBubble, _background;
    ElementRef _userNameLabel, _coinLabel, _gemLabel, _rewardVideoContainer, _beginnerBundleContainer,
        _dailyMissionAttention, _offlineBanner, _dailyRewardIcon, _createLevelButton, _discordButton;
    bool _covered = false;
    std::map<Platform::UI::Document::TextElement*, std::pair<std::weak_ptr<const bool>, std::string>> _textBindings;
    std::optional<int> _localeToken;
    bool _adsPrivacyFlowStarted = false;
    Hobnook::Backend::LambdaAPI* _connectivityApi = nullptr;
    std::uint64_t _connectivityToken = 0;
    std::uint64_t _socialToken = 0;
    std::uint64_t _forcedOutToken = 0;
    std::unique_ptr<Hobnook::Save::WalletLabelBinding> _walletBinding;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _coinIconTarget, _gemIconTarget;
    bool _walletTargetsRegistered = false;
    int _walletRefreshGeneration = 0;
    RatePoll _ratePoll;
    ChatDrag _chatDrag;
    Platform::Engine::Handle<SelectModePanel> _modePanel;
    Platform::Engine::Handle<JoinByCodePopup> _joinByCodePopup;
    Platform::Engine::Handle<RejoinPopup> _rejoinPopup;
    bool _relayStartInFlight = false;
    ElementRef _gemAdAmountLabel, _gemAdCooldownLabel;
    std::shared_ptr<Hobnook::Config::ShopWatchAdOperation> _gemAdOperation;
    bool _gemAdInFlight = false;
    double _nextGemAdRefresh = 0.0;
    AdsEventSubscriptions _adsEvents;
    Platform::Engine::Handle<AdSkinOfferWidget> _adSkinOffer;
    ElementRef _adOfferHost;
    bool _built = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace HN::UI::Screens
