#pragma once

#include <string>

#include "platform/engine/EngineEvent.h"
#include "platform/ui/document/Element.h"

namespace Platform::UI::Document {
class Button;
class Label;
}  // namespace Platform::UI::Document

namespace HN::UI::Screens {

// One chat bubble: sender name, body and time. A room invite (flagged by the
// caller, or a message whose text is an invite payload) becomes a card
// whose Join button goes through InviteConfirmPopup::AcceptJoinRoom, which
// applies the match, versus and double-join gates. Names and texts come
// from other players and are shown with rich text off.
class ToolkitChatMessage : public Platform::UI::Document::Element {
public:
    static constexpr const char* DefaultMode = "TwoPlayers";

    ToolkitChatMessage(const std::string& userName, const std::string& message, const std::string& time,
                       bool isInvite, const std::string& roomId, const std::string& mode,
                       const std::string& senderUid, bool isMine);

    Platform::Engine::EngineEvent<> JoinClicked{"[ToolkitChatMessage] "};

    bool IsInvite() const { return _isInvite; }
    const std::string& RoomId() const { return _roomId; }
    const std::string& Mode() const { return _mode; }
    const std::string& SenderUid() const { return _senderUid; }
    Platform::UI::Document::Label* NameLabel() const { return _name; }
    Platform::UI::Document::Label* BodyLabel() const { return _body; }
    Platform::UI::Document::Label* TimeLabel() const { return _time; }
    // None unless the bubble is an invite.
    Platform::UI::Document::Button* JoinButton() const { return _join; }

private:
    void BuildInvite(Platform::UI::Document::Element* bubble);

    bool _isInvite = false;
    std::string _roomId;
    std::string _mode;
    std::string _senderUid;
    Platform::UI::Document::Label* _name = nullptr;
    Platform::UI::Document::Label* _body = nullptr;
    Platform::UI::Document::Label* _time = nullptr;
    Platform::UI::Document::Button* _join = nullptr;
};

}  // namespace HN::UI::Screens
