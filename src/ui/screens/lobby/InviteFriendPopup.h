#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/async/Task.h"
#include "platform/engine/Color.h"
#include "platform/engine/Handle.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::UI::Canvas {
class Button;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

class LobbyScreen;

// The signed-in player's friends, online ones first, each with a button
// that sends a room invite as a chat message the friend's client
// recognises. Friends come from the backend's social data; each friend's
// name and presence from one profile request, six at a time. Built once by
// the lobby screen under its own node and reloaded on every request.
// Main thread only: at most one reload and one send at a time.
class InviteFriendPopup : public BasePopupPanel {
public:
    static constexpr const char* RegistryKey = "InviteFriendPopup";
    static constexpr float RowHeight = 90.0f;
    static constexpr Platform::Engine::Color TitleBlue{0.21f, 0.6708f, 1.0f, 1.0f};
    static constexpr Platform::Engine::Color CooldownTint{0.5f, 0.5f, 0.5f, 0.8f};
    static constexpr int PayloadVersion = 1;
    // How long an invite pressed while the room still connects waits for
    // the connect to end, and how often it looks.
    static constexpr std::chrono::milliseconds ConnectSettleBound{5000};
    static constexpr std::chrono::milliseconds ConnectSettlePoll{50};

    struct FriendRow {
        std::string userId;
        std::string userName;
        bool online = false;
    };

    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> FriendListContent;

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    static void RegisterBuilder();

    void BindLobbyContext(LobbyScreen* lobby);
    void ShowAndReload();
    void ClearFriends();
    void AddFriendItem(const std::string& friendName, const std::string& timeAgo, bool online,
                       const std::string& friendUserId = {});
    // The fallback reader of the social reply's friend list.
    static std::vector<std::string> ParseFriendUids(const nlohmann::ordered_json* value);

    Platform::Async::Task<void> ReloadFriendsAsync();
    Platform::Async::Task<void> OnInvitePressedAsync(std::string friendId,
                                                     Platform::Engine::Handle<Platform::UI::Canvas::Button> button);

    bool LoadInFlight() const { return _loadInFlight; }
    bool SendInFlight() const { return _sendInFlight; }
    std::string StatusText() const;
    int RowCount() const;

    void OnDestroy() override;

private:
    static Platform::Async::Task<std::vector<FriendRow>> EnrichAndSortOnlineFirstAsync(std::vector<std::string> ids);
    static Platform::Async::Task<void> FetchFriendRowAsync(std::string id, std::size_t index,
                                                           std::shared_ptr<std::vector<FriendRow>> rows);
    // In a room whose connect has not ended yet.
    static bool RoomStillConnecting();
    // Ends once the room's connect has ended, or after ConnectSettleBound.
    static Platform::Async::Task<void> AwaitRoomConnectAsync();
    std::string ResolveRoomId() const;
    static std::string ResolveMode();
    static int ResolveSeatsFree();
    static std::string ResolvePhase();
    static std::string ResolveSelfUid();
    void SetStatus(const std::string& text, bool translate = true);
    bool IsStale(int generation) const;

    Platform::Engine::Handle<LobbyScreen> _lobby;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> _statusLabel;
    bool _loadInFlight = false;
    bool _sendInFlight = false;
    int _loadGen = 0;
    bool _destroyed = false;
    // Shared with running work: false once the popup goes.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace HN::UI::Screens
