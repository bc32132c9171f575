#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "ui/toolkit/BasePopupPanel.h"

namespace Platform::UI::Canvas {
class Button;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The prompt for a friend's room invite: "<sender> invite you to join their
// room", Accept and close. Built once, hidden, by the main menu and kept as
// the static Instance. Accepting sets the lobby's join-by-id intent and
// loads the lobby; the same join serves the Join cards in the chat, behind
// one process-wide 3 s gate so two joins never start together. No invite is
// shown or joined during a match, and a versus invite needs story level 2.
// Main thread only.
//
//   InviteConfirmPopup::Build(*UIManager::Instance().PopupRoot());
//   InviteConfirmPopup::StoryLevelProvider = &LevelProgressStore::GetHighestClearedStoryLevel;
//   InviteConfirmPopup::ShowInvitePopup(roomId, mode, senderName, senderUid);
class InviteConfirmPopup : public BasePopupPanel {
public:
    static constexpr double AcceptJoinBusySeconds = 3.0;
    static constexpr int PvpUnlockStoryLevel = 2;
    static constexpr float ToastSeconds = 2.5f;
    static constexpr const char* MessageFormat = "%s invite you\nto join their room.\nMode: %s";

    using LevelProvider = std::function<int()>;
    using UnixClock = std::function<double()>;
    using MatchProbe = std::function<bool()>;
    // What joining does once the intent is set; by default the scene router's
    // lobby load (a warning, the intent kept, without a router).
    using LobbyLoader = std::function<void()>;

    static inline InviteConfirmPopup* Instance = nullptr;
    static inline Platform::Engine::Vector2 PanelSize{420.0f, 325.0f};
    static inline LevelProvider StoryLevelProvider = [] { return 0; };

    Platform::Engine::Handle<Platform::UI::Canvas::Text> MessageLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> AcceptButton;
    std::string CurrentRoomId;
    std::string CurrentMode;
    std::string SenderName;
    std::string SenderUid;

    // The prompt's object, inactive; it becomes Instance.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    static void RegisterBuilder();

    // Shows the invite on Instance; an error line and nothing else without one.
    static void ShowInvitePopup(const std::string& roomId, const std::string& mode,
                                const std::string& fromUserName, const std::string& senderUid);
    // True when the join was started.
    static bool AcceptJoinRoom(const std::string& roomId, const std::string& mode,
                               const std::string& senderUid);
    // True when the prompt on screen took the sender's fetched name.
    static bool TryUpdateSenderName(const std::string& roomId, const std::string& senderUid,
                                    const std::string& username);
    static void ResetAcceptJoinGate();
    static bool IsInMatchScene();
    // The provider's level, 0 without one.
    static int CurrentStoryLevel();

    // Test and composition hooks; empty puts the default back.
    static void SetClock(UnixClock clock);
    static void SetMatchProbe(MatchProbe probe);
    static void SetLobbyLoader(LobbyLoader loader);
    // Start-up: no instance, the gate open, the level provider returning 0, default hooks.
    static void ResetStatics();

    void ShowInvite(const std::string& roomId, const std::string& mode, const std::string& fromUserName,
                    const std::string& senderUid);
    void OnAcceptPressed();
    bool JoinRequested() const { return _joinRequested; }
    std::int32_t ShowGeneration() const { return _showGen; }

    void Hide() override;
    void HideImmediately() override;
    void OnDestroy() override;

private:
    static bool PassesPvpGate(const std::string& mode);
    void RenderMessage();
    void SetAcceptInteractable(bool interactable);

    bool _joinRequested = false;
    std::string _lastDedupeKey;
    std::int32_t _showGen = 0;
};

}  // namespace HN::UI::Screens
