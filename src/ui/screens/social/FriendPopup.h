#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "ui/screens/social/PopupStatusLine.h"
#include "ui/toolkit/ToolkitPopupPanel.h"

namespace Platform::UI::Canvas {
class RectTransform;
}
namespace Platform::UI::Document {
class Button;
class Element;
class Label;
class ScrollView;
class TextField;
}  // namespace Platform::UI::Document
namespace Hobnook::Backend {
class LambdaAPI;
class LambdaServerConnect;
}  // namespace Hobnook::Backend
namespace Hobnook::Net::Voice {
struct ConversationMessage;
}

namespace HN::UI::Screens {

class ToolkitChatMessage;
class ToolkitFriendItem;

// The player's friends (template "Friends"): friends online first with
// presence, last-seen time, last message and unread count; the buttons to
// the search and request popups with the request badge; removal of a
// friend; and the one-to-one chat panel beside the list.
//
// Friend-list loads form a one-deep queue: one runs, any number asked for
// meanwhile collapse into one follow-up, hard when any of them was hard.
// Chat loads and sends carry generations (chatLoadGen for every load and
// close, chatSelectionGen for every open and close). After every await a
// flow checks that the popup is still alive and its generation current, so
// a late reply never paints a closed popup or another conversation. Cache
// and push subscriptions live from enable to disable. Main thread only.
//
//   auto* popup = FriendPopup::Build(*UIManager::Instance().PopupRoot())->GetComponent<FriendPopup>();
//   UIManager::Instance().PushPopup(popup, 0);
class FriendPopup : public ToolkitPopupPanel {
public:
    static constexpr const char* TemplateName = "Friends";
    static constexpr int MaxCharLimit = 80;
    static constexpr int EnrichBatchSize = 6;
    static constexpr float BubbleScanSeconds = 0.25f;
    static constexpr float InfoToastSeconds = 2.0f;
    static constexpr float FailureToastSeconds = 2.5f;
    static constexpr const char* SayHi = "Say hi to your friend";

    struct FriendRow {
        std::string uid;
        std::string username;
        bool online = false;
        std::int64_t lastActive = 0;
        std::string gender;
        std::string statusLabel = "offline";
    };

    // Uids with a removal in flight, process-wide.
    static inline std::set<std::string, std::less<>> DeleteBusyUids;
    static void ResetStatics() { DeleteBusyUids.clear(); }

    // Finds the floating chat bubbles of the scene (inactive ones too); by
    // default the objects named "FloatingBubbleChat". Empty puts the default back.
    using BubbleFinder = std::function<std::vector<Platform::Engine::GameObject*>()>;
    static void SetBubbleFinder(BubbleFinder finder);

    Platform::UI::Document::Button* FindFriendButton = nullptr;
    Platform::UI::Document::Button* FriendRequestButton = nullptr;
    Platform::UI::Document::Label* RequestNumberLabel = nullptr;
    Platform::UI::Document::Element* FriendPanel = nullptr;
    Platform::UI::Document::Element* MessagePanel = nullptr;
    Platform::UI::Document::Element* FriendListContent = nullptr;
    Platform::UI::Document::Element* ChatContent = nullptr;
    Platform::UI::Document::TextField* ChatInputField = nullptr;
    Platform::UI::Document::Button* SendMessageButton = nullptr;
    Platform::UI::Document::Button* CloseChatButton = nullptr;
    Platform::UI::Document::Button* DeleteFriendButton = nullptr;
    Platform::UI::Document::ScrollView* ChatScrollRect = nullptr;
    ToolkitFriendItem* CurrentChatItem() const;

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    static void RegisterBuilder();
    static std::string ShortUid(const std::string& uid);

    // ---- friend list ----
    void SetRequestCount(int count);
    void SetStatus(const std::string& text);
    std::string StatusText() const;
    // Starts a load (soft: the list stays until the new one is ready).
    void StartReload(bool soft);
    bool LoadInFlight() const { return _loadInFlight; }
    std::vector<ToolkitFriendItem*> Rows() const;
    static Platform::Async::Task<std::vector<FriendRow>> EnrichFriendsAsync(
        Hobnook::Backend::LambdaAPI* api, std::vector<std::string> friendUids);
    static Platform::Async::Task<FriendRow> FetchFriendRowAsync(Hobnook::Backend::LambdaAPI* api,
                                                                std::string uid);
    void ApplyPresenceFromEnrich(const std::vector<FriendRow>& rows, std::int32_t generation);
    void OpenFindFriend();
    void OpenFriendRequests();
    void ClosePopup();

    // ---- removal ----
    void OnDeletePressed();
    void StartDeleteFriend(const std::string& uid);

    // ---- chat ----
    void SetActiveChatPanel(bool active);
    bool ChatPanelShown() const;
    void OnFriendChatItemClicked(ToolkitFriendItem* row);
    void RebindOpenChatSelection();
    void StartChatReload();
    void PaintChatMessages(const std::vector<Hobnook::Net::Voice::ConversationMessage>* messages,
                           std::int32_t generation);
    ToolkitChatMessage* AddChatMessage(const std::string& userName, const std::string& message,
                                       const std::string& time, bool isInvite,
                                       const std::string& inviteRoomId, const std::string& inviteMode,
                                       const std::string& inviteSenderUid, bool isMine);
    void SendChatMessage();
    void OnWsChatMessage(const std::string& conversationId, const std::string& senderUid,
                         const std::string& content);
    static std::string ResolveSelfUid();
    std::vector<ToolkitChatMessage*> ChatMessages() const;
    const std::string& OpenChatUid() const { return _openChatUid; }
    bool SendInFlight() const { return _sendInFlight; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    static Platform::Async::Task<void> ReloadSocialAsync(Platform::Engine::Handle<FriendPopup> self,
                                                         bool soft);
    static Platform::Async::Task<void> DeleteFriendAsync(Platform::Engine::Handle<FriendPopup> self,
                                                         std::string uid);
    static Platform::Async::Task<void> ReloadChatUiAsync(Platform::Engine::Handle<FriendPopup> self);
    static Platform::Async::Task<void> SendChatMessageAsync(Platform::Engine::Handle<FriendPopup> self);
    static Platform::Async::Task<std::string> DiscoverConversationIdAsync(Hobnook::Backend::LambdaAPI* api,
                                                                          std::string otherUid);

    void BuildFriendPanel();
    void BuildChatPanel();
    void FinishLoad();
    void RenderFriends(const std::vector<FriendRow>& rows, const std::vector<std::string>& friends);
    void ShowEmptyList();
    void ClearFriendList();
    void ClearChatMessages();
    void RefreshRowsFromCache();
    void OnSocialChanged();
    void OnPresenceChanged(const std::string& uid, bool online);
    void Subscribe();
    void Unsubscribe();
    void RollbackOptimisticBubble(ToolkitChatMessage* bubble, const std::weak_ptr<const bool>& bubbleLife,
                                  const std::string& previousInput, const std::string& text,
                                  const std::string& otherUid, std::int32_t generation);
    std::string CurrentRowUid() const;
    std::string CurrentRowName() const;
    void HideBubbles();
    void ShowBubbles();
    void EndAll();
    void SetSendEnabled(bool enabled);

    PopupStatusLine _status;
    Platform::UI::Document::Label* _chatTitle = nullptr;
    Platform::UI::Document::Element* _reveal = nullptr;
    ToolkitFriendItem* _currentChatItem = nullptr;
    std::weak_ptr<const bool> _currentChatItemLife;
    std::int32_t _loadGen = 0;
    bool _loadInFlight = false;
    bool _hardReloadQueued = false;
    bool _softReloadQueued = false;
    bool _sendInFlight = false;
    bool _deleteInFlight = false;
    bool _subscribed = false;
    std::int32_t _chatLoadGen = 0;
    std::int32_t _chatSelectionGen = 0;
    std::string _openChatUid;
    std::string _openChatDisplayName;
    std::map<std::string, std::int64_t, std::less<>> _lastActiveByUid;
    std::vector<std::string> _lastRenderedFriends;
    bool _wantsBubblesHidden = false;
    std::vector<Platform::Engine::Handle<Platform::Engine::GameObject>> _hiddenBubbles;
    float _nextBubbleScan = 0.0f;
    std::uint64_t _changedToken = 0;
    std::uint64_t _membershipToken = 0;
    std::uint64_t _presenceToken = 0;
    std::uint64_t _pushSocialToken = 0;
    std::uint64_t _pushChatToken = 0;
    Hobnook::Backend::LambdaServerConnect* _pushClient = nullptr;
};

}  // namespace HN::UI::Screens
