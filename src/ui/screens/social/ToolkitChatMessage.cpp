/*
 * Builds a chat bubble and, for a room invite, turns it into a card with a Join button. The
 * constructor adds the name, the bubble and the time in that order, and settles the room and mode
 * before BuildInvite reads them. A click raises JoinClicked and then hands the join to
 * InviteConfirmPopup.
 */
#include "ui/screens/social/ToolkitChatMessage.h"

#include <optional>

#include "core/Loc.h"
#include "net/social/InviteSession.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/social/FriendUiKit.h"
#include "ui/screens/social/InviteConfirmPopup.h"
#include "ui/toolkit/ToolkitPopupView.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Hobnook::Net::Voice::InvitePayload;
using Hobnook::Net::Voice::InviteSession;

namespace {

Doc::Label* AddOutsideLabel(Doc::Element* parent, const char* className, const std::string& text) {
    auto* label = parent->AddNew<Doc::Label>();
    label->AddToClassList(className);
    // Turned off before the text is set, so markup typed by a player is not interpreted even
    // briefly.
    label->SetRichText(false);
    label->SetText(text);
    return label;
}

}  // namespace

ToolkitChatMessage::ToolkitChatMessage(const std::string& userName, const std::string& message,
                                       const std::string& time, bool isInvite, const std::string& roomId,
                                       const std::string& mode, const std::string& senderUid, bool isMine)
    : _senderUid(senderUid) {
    SetName("ChatMessage");
    AddToClassList("chat-item");
    if (isMine) {
        AddToClassList("mine");
    }
    _name = AddOutsideLabel(this, "chat-name", userName);
    auto* bubble = AddNew<Doc::Element>();
    bubble->AddToClassList("chat-bubble");
    ToolkitPopupView::Skin(bubble, FriendUiKit::Btn03White);
    _body = AddOutsideLabel(bubble, "chat-body", message);

    std::optional<InvitePayload> payload;
    // The text is parsed only when the caller gave no room; otherwise isInvite alone decides.
    if (roomId.empty()) {
        payload = InviteSession::TryParsePayload(message);
    }
    // A valid payload wins over the caller's isInvite and mode. If parsing fails but isInvite is
    // set, the card is still built, with an empty room and a disabled button.
    if (payload.has_value() && payload->IsValid()) {
        _isInvite = true;
        _roomId = payload->RoomId;
        _mode = payload->Mode;
    } else if (isInvite) {
        _isInvite = true;
        _roomId = roomId;
        _mode = mode;
    }
    if (_isInvite) {
        // Must come before BuildInvite, which both prints the mode and passes it to the level
        // check.
        if (_mode.empty()) {
            _mode = DefaultMode;
        }
        BuildInvite(bubble);
    }
    _time = AddOutsideLabel(this, "chat-time", time);
}

void ToolkitChatMessage::BuildInvite(Doc::Element* bubble) {
    std::string body = Loc::Tr("Join my room") + "\nMode: " + _mode;
    _join = bubble->AddNew<Doc::Button>(Loc::Tr("Join"));
    _join->SetName("Join");
    _join->AddToClassList("art-button");
    _join->AddToClassList("join");
    ToolkitPopupView::Skin(_join, FriendUiKit::Btn01Gray);
    // Stays false for an invite without a room, whatever the player's level.
    bool enabled = false;
    if (!_roomId.empty()) {
        enabled = InviteSession::IsPvpInviteAllowed(_mode, InviteConfirmPopup::CurrentStoryLevel(),
                                                    InviteConfirmPopup::PvpUnlockStoryLevel);
    }
    _join->SetEnabled(enabled);
    if (!enabled) {
        body += "\n" + Loc::Tr("(Requires level 2)");
    }
    // Replaces the raw message set by the constructor, which for a parsed invite is the payload
    // text itself.
    _body->SetText(body);
    _join->Clicked.Subscribe([this] {
        // The row may go while its handlers run; copy what the join needs first.
        const std::string roomId = _roomId;
        const std::string mode = _mode;
        const std::string sender = _senderUid;
        // Listeners hear of the click before the join is tried, so the event does not mean that it
        // succeeded.
        JoinClicked.Raise();
        (void)InviteConfirmPopup::AcceptJoinRoom(roomId, mode, sender);
    });
}

}  // namespace HN::UI::Screens
