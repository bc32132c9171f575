#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/engine/Color.h"
#include "platform/ui/document/Element.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Document {
class Button;
class Image;
class Label;
class ScheduledItem;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

class ILobbyCharacterPreview;
class ILobbyCharacterPreviewFactory;

// One player slot of the lobby's "players" row: empty, it shows an invite
// button; occupied, the player's card (card art by character, a live picture
// or the flat portrait, the name, "Host" and "READY" badges, a speaking icon,
// a chat bubble for 5 s after a message, and the kick action for the owner).
// Main thread only.
class LobbyToolkitPlayerSlot : public Platform::UI::Document::Element {
public:
    using KickHandler = std::function<void(const std::string& uid)>;

    static constexpr double MessageMilliseconds = 5000.0;
    static constexpr float PreviewFramePadding = 1.15f;
    static constexpr float DressedFramePadding = 1.1f;
    static constexpr Platform::Engine::Color SpeakingTint{0.42f, 0.45f, 0.45f, 1.0f};
    static constexpr Platform::Engine::Color DefaultNameColor{0.26f, 0.18f, 0.25f, 1.0f};

    // Builds the slot (class "player-slot") at the end of parent and returns it.
    static LobbyToolkitPlayerSlot* Create(Platform::UI::Document::Element& parent, Platform::Engine::GameObject* owner,
                                          std::function<void()> inviteAction);

    LobbyToolkitPlayerSlot(Platform::Engine::GameObject* owner, std::function<void()> inviteAction);
    ~LobbyToolkitPlayerSlot() override;

    std::string TypeName() const override { return "LobbyToolkitPlayerSlot"; }

    // The live-picture maker every slot uses; none (the default) means flat portraits.
    static void SetPreviewFactory(ILobbyCharacterPreviewFactory* factory);

    void RefreshLocale();
    // Empties the slot.
    void SetInviteMode();
    // Fills the slot; a bubble never passes from one player to another.
    void SetPlayer(const std::string& name, const std::string& skinId, bool ready, bool isHost,
                   const std::string& hatId, const std::string& glassesId);
    void ShowCharacter(const std::string& skinId);
    void ReleasePreview();
    void SetInviteAvailable(bool available);
    void SetKickChrome(bool localIsOwner, bool slotIsHost);
    // "Add Friend": shown when a request makes sense, disabled while one runs.
    void RefreshAddFriendChrome();
    // The add-friend action: one request, its toast, and the button hidden when it has no further use.
    Platform::Async::Task<void> SendFriendRequestAsync();
    void BindUid(const std::string& uid);
    void BindSocialUid(const std::string& uid);
    void SetSpeaking(bool speaking);
    void SetVoiceChatVisible(bool visible);
    void SetTeamColor(std::optional<Platform::Engine::Color> color);
    // Shows the bubble; a newer message restarts its 5 s.
    void ShowMessage(const std::string& text);
    void Dispose();
    void SetKickHandler(KickHandler handler) { _kickHandler = std::move(handler); }

    bool IsOccupied() const { return _playerName.has_value(); }
    const std::optional<std::string>& PlayerName() const { return _playerName; }
    const std::optional<std::string>& Animal() const { return _animal; }
    const std::string& BoundUid() const { return _boundUid; }
    const std::string& SocialUid() const { return _socialUid; }
    bool CanInvite() const { return _canInvite; }
    bool IsDisposed() const { return _disposed; }
    // The live picture, or none while the flat portrait shows.
    ILobbyCharacterPreview* Preview() const { return _preview.get(); }

    Platform::UI::Document::Element* PlayerView() const { return _playerView; }
    Platform::UI::Document::Element* InviteView() const { return _inviteView; }
    Platform::UI::Document::Image* Portrait() const { return _portrait; }
    Platform::UI::Document::Label* NameLabel() const { return _name; }
    Platform::UI::Document::Label* HostBadge() const { return _host; }
    Platform::UI::Document::Label* ReadyBadge() const { return _ready; }
    Platform::UI::Document::Image* SpeakingIcon() const { return _speaking; }
    Platform::UI::Document::Label* MessageBubble() const { return _message; }
    Platform::UI::Document::Button* KickButton() const { return _kick; }
    Platform::UI::Document::Button* InviteButton() const { return _invite; }
    Platform::UI::Document::Button* AddFriendButton() const { return _addFriend; }

private:
    void Build();
    void OnKickPressed();
    void OnInvitePressed();
    void OnAddFriendPressed();
    void StopMessageTimer();

    Platform::Engine::GameObject* _owner = nullptr;
    std::function<void()> _inviteAction;
    Platform::UI::Document::Element* _playerView = nullptr;
    Platform::UI::Document::Element* _inviteView = nullptr;
    Platform::UI::Document::Image* _portrait = nullptr;
    Platform::UI::Document::Label* _name = nullptr;
    Platform::UI::Document::Label* _host = nullptr;
    Platform::UI::Document::Label* _ready = nullptr;
    Platform::UI::Document::Image* _speaking = nullptr;
    Platform::UI::Document::Label* _message = nullptr;
    Platform::UI::Document::Button* _kick = nullptr;
    Platform::UI::Document::Button* _invite = nullptr;
    Platform::UI::Document::Button* _addFriend = nullptr;
    std::unique_ptr<ILobbyCharacterPreview> _preview;
    std::shared_ptr<Platform::UI::Document::ScheduledItem> _messageTimer;
    bool _disposed = false;
    bool _canInvite = false;
    std::optional<std::string> _playerName;
    std::optional<std::string> _animal;
    std::string _boundUid;
    std::string _socialUid;
    KickHandler _kickHandler;
};

}  // namespace HN::UI::Screens
