// The chat side of FriendPopup: opening a friend's conversation, loading
// it, sending with an optimistic bubble and rollback, and pushed messages.

#include <chrono>
#include <exception>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/LambdaJson.h"
#include "backend/ServerResponse.h"
#include "backend/SocialData.h"
#include "core/Loc.h"
#include "core/Utils.h"
#include "net/social/InviteSession.h"
#include "net/social/SocialGraph.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScrollView.h"
#include "platform/ui/document/TextField.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/screens/social/FriendPopup.h"
#include "ui/screens/social/FriendUiKit.h"
#include "ui/screens/social/SocialScreenText.h"
#include "ui/screens/social/ToolkitChatMessage.h"
#include "ui/screens/social/ToolkitFriendItem.h"

namespace HN::UI::Screens {

namespace Doc = Platform::UI::Document;
using Hobnook::Backend::Json;
using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Hobnook::Backend::SocialData;
using Hobnook::Core::Loc;
using Hobnook::Core::Utils;
using Hobnook::Net::Voice::ConversationMessage;
using Hobnook::Net::Voice::InviteSession;
using Hobnook::Net::Voice::SocialGraph;
using Hobnook::Telemetry::AnalyticsEvents;
using Platform::Async::Task;
using Platform::Engine::Handle;
using Platform::Engine::Log;

namespace {

// These two are separate from InfoToastSeconds and FailureToastSeconds in the class, so a change
// there does not alter the toasts shown by the chat flows in this file.
constexpr float ChatInfoToastSeconds = 2.0f;
constexpr float ChatFailureToastSeconds = 2.5f;

// Whole seconds since the system clock's epoch, with the fraction cut off, so 1.9 seconds becomes
// 1. It stamps the sent message when that is appended to the cached conversation.
std::int64_t NowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Readable text for an invite bubble. Mode "duo" gives "Join my room" and, on a second line,
// "Mode: duo"; an empty mode falls back to ToolkitChatMessage::DefaultMode.
std::string InviteText(const std::string& mode) {
    return "Join my room\nMode: " + (mode.empty() ? std::string(ToolkitChatMessage::DefaultMode) : mode);
}

// Looks for a conversation id at the top level of a reply, trying the keys in order of preference.
// A value that is not a string, or is empty after Trim, is passed over: {"conversationId": 5,
// "convoId": "c7"} yields "c7". Null data, a non-object or no usable key yields an empty string.
std::string IdField(const Json* data) {
    if (data == nullptr || !data->is_object()) {
        return "";
    }
    for (const char* key : {"conversationId", "convoId", "id"}) {
        const auto value = data->find(key);
        if (value != data->end() && value->is_string()) {
            std::string id = SocialScreenText::Trim(value->get<std::string>());
            if (!id.empty()) {
                return id;
            }
        }
    }
    return "";
}

}  // namespace

// Binds the chat controls of the template to the public fields and wires their callbacks. A
// control missing from the template leaves its pointer unset, which is why the other chat methods
// test these pointers before use.
void FriendPopup::BuildChatPanel() {
    Doc::Element* root = View() != nullptr ? View()->Root() : nullptr;
    if (root == nullptr) {
        return;
    }
    MessagePanel = root->Q("ChatPanel");
    _reveal = root->Q("Reveal");
    if (MessagePanel == nullptr) {
        return;
    }
    ToolkitPopupView::Skin(MessagePanel, FriendUiKit::PopupBgTex);
    // The callbacks capture a handle instead of this and resolve it when they fire, so a click
    // that arrives after the popup is destroyed does nothing.
    Handle<FriendPopup> self(this);
    CloseChatButton = MessagePanel->Q<Doc::Button>("CloseChat");
    if (CloseChatButton != nullptr) {
        ToolkitPopupView::IconButton(CloseChatButton, FriendUiKit::CloseSquareTex, FriendUiKit::CloseIcon,
                                     [self] {
                                         if (FriendPopup* live = self.Get()) {
                                             live->SetActiveChatPanel(false);
                                         }
                                     });
    }
    DeleteFriendButton = MessagePanel->Q<Doc::Button>("DeleteFriend");
    if (DeleteFriendButton != nullptr) {
        ToolkitPopupView::IconButton(DeleteFriendButton, FriendUiKit::BtnRed, FriendUiKit::MinusIcon, [self] {
            if (FriendPopup* live = self.Get()) {
                live->OnDeletePressed();
            }
        });
    }
    // Shared by the input field's submit and the send button. Disabling the button therefore does
    // not stop a submit from the field; the _sendInFlight test in SendChatMessageAsync does.
    const auto send = [self] {
        if (FriendPopup* live = self.Get()) {
            live->SendChatMessage();
        }
    };
    ChatInputField = MessagePanel->Q<Doc::TextField>("ChatInput");
    if (ChatInputField != nullptr) {
        ChatInputField->SetMaxLength(MaxCharLimit);
        ChatInputField->SetPlaceholder(Loc::Tr("Enter text..."));
        ToolkitPopupView::Skin(ChatInputField, FriendUiKit::InputFieldTex);
        ToolkitPopupView::Submit(ChatInputField, send);
    }
    SendMessageButton = MessagePanel->Q<Doc::Button>("Send");
    if (SendMessageButton != nullptr) {
        ToolkitPopupView::IconButton(SendMessageButton, FriendUiKit::SendSquareBlue, FriendUiKit::SendIcon,
                                     send);
    }
    ChatScrollRect = MessagePanel->Q<Doc::ScrollView>("Messages");
    if (ChatScrollRect != nullptr) {
        ChatContent = ChatScrollRect->ContentContainer();
    }
    _chatTitle = MessagePanel->Q<Doc::Label>("ChatTitle");
    // The title shows a name chosen by another player, so markup in it must appear as plain text.
    if (_chatTitle != nullptr) {
        _chatTitle->SetRichText(false);
    }
    // Hidden directly and not through SetActiveChatPanel, so building the panel changes no
    // generation and no shared open-chat state.
    ToolkitPopupView::Visible(MessagePanel, false);
}

// The panel's class list is the only record of whether it is shown; there is no separate flag to
// keep in step. A panel that was not built counts as hidden.
bool FriendPopup::ChatPanelShown() const {
    return MessagePanel != nullptr && !MessagePanel->ClassListContains(ToolkitPopupView::HiddenClass);
}

std::vector<ToolkitChatMessage*> FriendPopup::ChatMessages() const {
    return ChatContent != nullptr ? ChatContent->QueryAll<ToolkitChatMessage>()
                                  : std::vector<ToolkitChatMessage*>{};
}

// Empties the message list, including a bubble whose send is still running. Code that keeps a
// bubble pointer across an await must test its life token first.
void FriendPopup::ClearChatMessages() {
    if (ChatContent != nullptr) {
        ChatContent->Clear();
    }
}

// Shows or hides the chat and brings everything tied to the selection into line. When opening, the
// caller must set _openChatUid and _openChatDisplayName first, because the title and the row
// highlight are taken from them here.
void FriendPopup::SetActiveChatPanel(bool active) {
    if (MessagePanel == nullptr) {
        return;
    }
    // Bumped on opening as well as closing, so closing and reopening the same friend still counts
    // as a new selection. A failed send compares it before putting text back into the input.
    ++_chatSelectionGen;
    ToolkitPopupView::Visible(MessagePanel, active);
    if (_reveal != nullptr) {
        _reveal->EnableInClassList("chat-open", active);
    }
    // Closing forgets the friend both here and in SocialData, where the opened chat id is compared
    // with incoming pushes.
    if (!active) {
        _currentChatItem = nullptr;
        _currentChatItemLife.reset();
        _openChatUid.clear();
        _openChatDisplayName.clear();
        SocialData::SetCurrentOpenedChatId("");
        SocialData::SetCurrentOpenedFriendUid("");
        // Makes a chat load that is still waiting for its reply stale, so it cannot fill the
        // closed panel.
        ++_chatLoadGen;
        ClearChatMessages();
    }
    // Done in both directions, so a draft for one friend never shows up in the chat with another.
    if (ChatInputField != nullptr) {
        ChatInputField->SetValueWithoutNotify("");
    }
    if (_chatTitle != nullptr) {
        _chatTitle->SetText(_openChatDisplayName);
    }
    for (ToolkitFriendItem* row : Rows()) {
        // On close the uid is already empty at this point, so every row loses its highlight.
        row->SetSelected(active && !_openChatUid.empty() && row->OtherUid == _openChatUid);
    }
    if (active && ChatInputField != nullptr) {
        ChatInputField->Focus();
    }
}

// Switches the chat to the clicked row's friend. The uid and name are copied out of the row
// because rows are replaced when the list is rendered, while the conversation stays open.
void FriendPopup::OnFriendChatItemClicked(ToolkitFriendItem* row) {
    if (row == nullptr) {
        return;
    }
    _currentChatItem = row;
    _currentChatItemLife = row->LifeToken();
    _openChatUid = row->OtherUid;
    _openChatDisplayName = row->UserName();
    SocialData::SetCurrentOpenedFriendUid(_openChatUid);
    row->UpdateNewMessageCount(0);
    // A friend with no conversation yet has no summary or an empty Id. The opened chat id is then
    // cleared, since otherwise the id of the previously opened chat would remain and be compared
    // with pushed messages.
    const auto summary = SocialData::GetChatSummaryFor(_openChatUid);
    if (summary && !summary->Id.empty()) {
        SocialData::SetCurrentOpenedChatId(summary->Id);
        SocialData::ResetNewMessagesForChat(summary->Id);
    } else {
        SocialData::SetCurrentOpenedChatId("");
    }
    // Opening does not remove the previous friend's bubbles. The reload that follows does, by
    // clearing the list or painting cached messages before it asks the server.
    SetActiveChatPanel(true);
    StartChatReload();
}

// Ties the open chat to the current set of rows by uid, since the old row pointer may no longer be
// valid. If the uid is empty, no longer a friend or without a row, the chat closes. On success
// neither generation changes, so a draft, a running load and a pending send carry on undisturbed.
void FriendPopup::RebindOpenChatSelection() {
    if (_openChatUid.empty() || FriendListContent == nullptr || !SocialData::IsFriend(_openChatUid)) {
        SetActiveChatPanel(false);
        return;
    }
    ToolkitFriendItem* match = nullptr;
    for (ToolkitFriendItem* row : Rows()) {
        // The first row with the uid wins should there be duplicates.
        if (match == nullptr && row->OtherUid == _openChatUid) {
            match = row;
        }
    }
    if (match == nullptr) {
        SetActiveChatPanel(false);
        return;
    }
    _currentChatItem = match;
    _currentChatItemLife = match->LifeToken();
    match->SetSelected(true);
    SocialData::SetCurrentOpenedFriendUid(_openChatUid);
    // A row without a name does not wipe the name already known.
    if (!match->UserName().empty()) {
        _openChatDisplayName = match->UserName();
    }
    // With no summary the opened chat id is left as it is, because a send or a push may already
    // have set it.
    if (const auto summary = SocialData::GetChatSummaryFor(_openChatUid); summary && !summary->Id.empty()) {
        SocialData::SetCurrentOpenedChatId(summary->Id);
    }
}

void FriendPopup::StartChatReload() {
    Handle<FriendPopup> self(this);
    Platform::Async::DetachedTask::Start("FriendPopup.ReloadChat",
                                         [self] { return ReloadChatUiAsync(self); });
}

// Paints the cached messages at once, then replaces them with the merged result of a server load.
// If the server cannot be reached or reports an error, the cached bubbles stay on screen.
Task<void> FriendPopup::ReloadChatUiAsync(Handle<FriendPopup> self) {
    FriendPopup* popup = self.Get();
    if (popup == nullptr) {
        co_return;
    }
    // Claiming a new generation first makes any earlier load stale, even when this one ends early
    // because there is no conversation. With loads 4 and 5 both waiting, the reply to 4 finds the
    // counter at 5 and is dropped.
    const std::int32_t gen = ++popup->_chatLoadGen;
    const std::string friendUid = !popup->_openChatUid.empty() ? popup->_openChatUid : popup->CurrentRowUid();
    const auto summary = friendUid.empty() ? std::nullopt : SocialData::GetChatSummaryFor(friendUid);
    // No conversation exists until a first message is sent, so there is nothing to request and the
    // panel is left empty.
    if (!summary || summary->Id.empty()) {
        popup->ClearChatMessages();
        co_return;
    }
    const auto cached = SocialData::TryGetConversationMessages(summary->Id);
    if (cached && !cached->empty()) {
        popup->PaintChatMessages(&*cached, gen);
    } else {
        popup->ClearChatMessages();
    }
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        co_return;
    }
    ServerResponse reply;
    try {
        reply = co_await api->LoadConvoData(summary->Id);
    } catch (const std::exception& error) {
        Log::Warning(std::string("[FriendPopup] LoadConvoData threw: ") + error.what());
        co_return;
    }
    // The pointer from before the await may dangle, so it is fetched again. The generation test
    // then drops replies for a chat that was closed or reloaded meanwhile.
    popup = self.Get();
    if (popup == nullptr || popup->_chatLoadGen != gen) {
        co_return;
    }
    if (!reply.IsSuccess()) {
        Log::Warning("[FriendPopup] LoadConvoData error: " + reply.ErrorMessage());
        co_return;
    }
    const std::vector<ConversationMessage> server = SocialData::ParseConversationMessages(reply.JsonData());
    // The list returned by the cache is painted, not the raw server list, so the panel shows what
    // SocialData returned for this conversation.
    const std::vector<ConversationMessage> merged = SocialData::SetConversationMessages(summary->Id, &server);
    // Tested again after the cache update, so nothing is painted if that call led to a close or a
    // newer load.
    if (popup->_chatLoadGen == gen) {
        popup->PaintChatMessages(&merged, gen);
    }
}

// Rebuilds the whole message list; null just clears it. The caller passes the generation it loaded
// under, and painting stops at the first message for which the popup is gone or that generation is
// no longer current.
void FriendPopup::PaintChatMessages(const std::vector<ConversationMessage>* messages,
                                    std::int32_t generation) {
    ClearChatMessages();
    if (messages == nullptr) {
        return;
    }
    const std::string self = ResolveSelfUid();
    const Handle<FriendPopup> alive(this);
    for (const ConversationMessage& message : *messages) {
        if (!alive || _chatLoadGen != generation) {
            break;
        }
        const bool mine = SocialGraph::IsSelfUid(self, message.UserId);
        std::string name = "You";
        // The other side's name falls back from the open chat's display name to the current row's
        // name and then to the raw uid, so a bubble is not left nameless while a uid is known.
        if (!mine) {
            name = !_openChatDisplayName.empty() ? _openChatDisplayName : CurrentRowName();
            if (name.empty()) {
                name = message.UserId;
            }
        }
        const std::string time = SocialGraph::FormatChatTimestamp(message.Timestamp);
        const auto payload = InviteSession::TryParsePayload(message.Content);
        // Invites travel as ordinary message content. Only content that parses to a valid payload
        // becomes an invite bubble with room, mode and sender; everything else is shown as the
        // text it is.
        if (payload && payload->IsValid()) {
            AddChatMessage(name, InviteText(payload->Mode), time, true, payload->RoomId, payload->Mode,
                           message.UserId, mine);
        } else {
            AddChatMessage(name, message.Content, time, false, "", "", "", mine);
        }
    }
}

// Adds one bubble at the end of the list and scrolls to it. Returns null when the panel was not
// built, so callers that keep the result must check it.
ToolkitChatMessage* FriendPopup::AddChatMessage(const std::string& userName, const std::string& message,
                                                const std::string& time, bool isInvite,
                                                const std::string& inviteRoomId,
                                                const std::string& inviteMode,
                                                const std::string& inviteSenderUid, bool isMine) {
    if (ChatContent == nullptr) {
        return nullptr;
    }
    auto* bubble = ChatContent->AddNew<ToolkitChatMessage>(userName, message, time, isInvite, inviteRoomId,
                                                           inviteMode, inviteSenderUid, isMine);
    if (ChatScrollRect != nullptr) {
        const std::weak_ptr<const bool> life = bubble->LifeToken();
        Doc::ScrollView* scroll = ChatScrollRect;
        const std::weak_ptr<const bool> scrollLife = scroll->LifeToken();
        // The scroll runs later, when a repaint may have removed the bubble or the popup may be
        // gone. Both life tokens are tested before either raw pointer is touched.
        scroll->Schedule([bubble, life, scroll, scrollLife] {
            if (!life.expired() && !scrollLife.expired() && bubble->IsAttachedToPanel()) {
                scroll->ScrollTo(*bubble);
            }
        });
    }
    return bubble;
}

// Gives an empty string when there is no API or it throws, so painting and push handling go on
// without a known own uid.
std::string FriendPopup::ResolveSelfUid() {
    try {
        if (LambdaAPI* api = LambdaAPI::Instance()) {
            return api->GetCurrentUid();
        }
    } catch (const std::exception&) {
    }
    return "";
}

void FriendPopup::SendChatMessage() {
    Handle<FriendPopup> self(this);
    Platform::Async::DetachedTask::Start("FriendPopup.SendChat",
                                         [self] { return SendChatMessageAsync(self); });
}

void FriendPopup::SetSendEnabled(bool enabled) {
    if (SendMessageButton != nullptr) {
        SendMessageButton->SetEnabled(enabled);
    }
}

// Refreshes the social data to learn the id of a conversation when the send reply did not carry
// one. The cache is read even if the refresh fails, and an empty string means still unknown. It
// takes no popup handle, so the caller must check the popup again afterwards.
Task<std::string> FriendPopup::DiscoverConversationIdAsync(LambdaAPI* api, std::string otherUid) {
    const SocialData::RemoteApply applyGen = SocialData::BeginRemoteApply();
    const ServerResponse reply = co_await api->GetMySocial();
    if (reply.IsSuccess()) {
        (void)SocialData::TryApplyFromGetMySocial(reply.JsonData(), applyGen);
    }
    const auto summary = SocialData::GetChatSummaryFor(otherUid);
    co_return summary ? summary->Id : std::string();
}

// Sends the input's text. The bubble appears and the input empties before the server answers; a
// failure takes both back through RollbackOptimisticBubble. The caches are updated even if the
// popup has closed meanwhile, while widgets are touched only through a freshly resolved handle.
Task<void> FriendPopup::SendChatMessageAsync(Handle<FriendPopup> self) {
    FriendPopup* popup = self.Get();
    if (popup == nullptr || popup->_sendInFlight || popup->ChatInputField == nullptr) {
        co_return;
    }
    const std::string text = SocialGraph::NormalizeChatText(popup->ChatInputField->Value(), MaxCharLimit);
    if (text.empty()) {
        co_return;
    }
    const std::string otherUid = !popup->_openChatUid.empty() ? popup->_openChatUid : popup->CurrentRowUid();
    if (otherUid.empty()) {
        Utils::SpawnNotification("Cannot message this friend", ChatInfoToastSeconds);
        co_return;
    }
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        Utils::SpawnNotification("Not connected to server", ChatFailureToastSeconds);
        co_return;
    }
    // Set before the first await, so on the main thread a second send cannot slip in. There is no
    // co_return between here and the reset at the end; adding one would leave sending blocked.
    popup->_sendInFlight = true;
    popup->SetSendEnabled(false);
    // Remembers which opening of the chat this send belongs to, together with the input exactly as
    // typed, before normalizing, for a possible rollback.
    const std::int32_t sendGeneration = popup->_chatSelectionGen;
    const std::string previousInput = popup->ChatInputField->Value();
    popup->ChatInputField->SetValueWithoutNotify("");
    ToolkitChatMessage* bubble =
        popup->AddChatMessage("You", text, SocialGraph::FormatChatTimestampNow(), false, "", "", "", true);
    // A chat reload during the send clears the list and this bubble with it, so the pointer is
    // only usable while the token lives.
    const std::weak_ptr<const bool> bubbleLife =
        bubble != nullptr ? bubble->LifeToken() : std::weak_ptr<const bool>();
    popup->ChatInputField->Focus();

    bool threw = false;
    try {
        const auto summary = SocialData::GetChatSummaryFor(otherUid);
        // The first message to a friend has no conversation id to send to, so it goes by uid and
        // creates the conversation. The flag is also reported to analytics.
        const bool isNew = !summary || summary->Id.empty();
        ServerResponse reply;
        if (isNew) {
            reply = co_await api->CreateChatMessage(otherUid, text);
        } else {
            reply = co_await api->SendChatMessage(summary->Id, text);
        }
        if (!reply.IsSuccess()) {
            if (FriendPopup* live = self.Get()) {
                live->RollbackOptimisticBubble(bubble, bubbleLife, previousInput, text, otherUid,
                                               sendGeneration);
            }
            Utils::SpawnNotification(
                reply.ErrorMessage().empty() ? std::string("Failed to send message") : reply.ErrorMessage(),
                ChatFailureToastSeconds);
        } else {
            // Later sources override earlier ones: an id in the reply beats the one from the
            // summary, and the social refresh is asked only if both are missing. With summary id
            // "c1" and reply id "c2", the message is filed under "c2".
            std::string convoId = summary ? summary->Id : std::string();
            const std::string fromJson = SocialGraph::ExtractConversationIdFromResponseJson(
                reply.JsonData() != nullptr ? reply.JsonData()->dump() : "");
            if (!fromJson.empty()) {
                convoId = fromJson;
            } else if (std::string field = IdField(reply.JsonData()); !field.empty()) {
                convoId = field;
            }
            if (convoId.empty()) {
                convoId = co_await DiscoverConversationIdAsync(api, otherUid);
            }
            if (!convoId.empty()) {
                SocialData::UpdateChatSummaryMessage(convoId, text, otherUid);
                FriendPopup* live = self.Get();
                // The player may have moved to another friend during the await. Without this test
                // the shared opened ids would point at a conversation that is not on screen.
                if (live != nullptr && live->GetGameObject().ActiveInHierarchy() &&
                    live->_openChatUid == otherUid) {
                    SocialData::SetCurrentOpenedChatId(convoId);
                    SocialData::SetCurrentOpenedFriendUid(otherUid);
                }
                (void)SocialData::AppendConversationMessage(convoId, NowUnixSeconds(), ResolveSelfUid(),
                                                            text);
            }
            AnalyticsEvents::TrackChatMessageSent(otherUid, static_cast<int>(text.size()), isNew);
            if (FriendPopup* live = self.Get()) {
                ToolkitFriendItem* row = live->CurrentChatItem();
                // The current row may belong to another friend by now, so its preview changes only
                // when the uid still matches. If the summary has no message, a shortened copy of
                // the sent text is used.
                if (row != nullptr && row->OtherUid == otherUid && row->MessageLabel != nullptr) {
                    const auto updated = SocialData::GetChatSummaryFor(otherUid);
                    row->MessageLabel->SetText(updated && !updated->Message.empty()
                                                   ? updated->Message
                                                   : SocialGraph::TruncateChatPreview(text, 25));
                }
            }
        }
    } catch (const std::exception& error) {
        threw = true;
        Log::Warning(std::string("[FriendPopup] send chat threw: ") + error.what());
    }
    // One place handles every exception from the block above, whichever await raised it.
    if (threw) {
        if (FriendPopup* live = self.Get()) {
            live->RollbackOptimisticBubble(bubble, bubbleLife, previousInput, text, otherUid, sendGeneration);
        }
        Utils::SpawnNotification("Failed to send message", ChatFailureToastSeconds);
    }
    if (FriendPopup* live = self.Get()) {
        live->_sendInFlight = false;
        live->SetSendEnabled(true);
    }
}

// Undoes the early display of a failed send: removes the bubble if it still exists and gives the
// player the text back. The text returns only to the same opening of the same chat, and only into
// an empty input, so anything typed since is kept. If the player closed and reopened the same
// friend, the uid matches but the generation differs, and the input is left alone.
void FriendPopup::RollbackOptimisticBubble(ToolkitChatMessage* bubble,
                                           const std::weak_ptr<const bool>& bubbleLife,
                                           const std::string& previousInput, const std::string& text,
                                           const std::string& otherUid, std::int32_t generation) {
    if (bubble != nullptr && !bubbleLife.expired() && bubble->Parent() != nullptr) {
        bubble->Parent()->Remove(bubble);
    }
    if (_openChatUid != otherUid || _chatSelectionGen != generation || ChatInputField == nullptr) {
        return;
    }
    if (!ChatInputField->Value().empty()) {
        return;
    }
    ChatInputField->SetValueWithoutNotify(previousInput.empty() ? text : previousInput);
}

// Shows a pushed message when it belongs to the open conversation; others are ignored here. The
// summary's id is passed along with the opened id, as the opened id can still be empty for a
// conversation that was just created.
void FriendPopup::OnWsChatMessage(const std::string& conversationId, const std::string& senderUid,
                                  const std::string& content) {
    if (conversationId.empty()) {
        return;
    }
    std::string summaryId;
    if (!_openChatUid.empty()) {
        if (const auto summary = SocialData::GetChatSummaryFor(_openChatUid)) {
            summaryId = summary->Id;
        }
    }
    if (!SocialGraph::ShouldAcceptWsChatForOpenConversation(SocialData::CurrentOpenedChatId(), conversationId,
                                                            _openChatUid, summaryId)) {
        return;
    }
    // Adopts the id of an accepted conversation. If a chat was opened without one and a message
    // for "c9" is accepted, "c9" becomes the opened id.
    if (SocialData::CurrentOpenedChatId() != conversationId) {
        SocialData::SetCurrentOpenedChatId(conversationId);
        SocialData::ResetNewMessagesForChat(conversationId);
    }
    // The player's own messages already have a bubble from SendChatMessageAsync, so an echo would
    // show them twice. The test comes after the id is adopted, so even an echo can supply a
    // missing id.
    if (SocialGraph::IsSelfUid(ResolveSelfUid(), senderUid)) {
        return;
    }
    std::string name = !_openChatDisplayName.empty() ? _openChatDisplayName : CurrentRowName();
    if (name.empty()) {
        name = senderUid;
    }
    // The push handler is given no send time, so the bubble shows the time of arrival.
    const std::string time = SocialGraph::FormatChatTimestampNow();
    const auto payload = InviteSession::TryParsePayload(content);
    if (payload && payload->IsValid()) {
        AddChatMessage(name, InviteText(payload->Mode), time, true, payload->RoomId, payload->Mode, senderUid,
                       false);
    } else {
        AddChatMessage(name, content, time, false, "", "", "", false);
    }
    AnalyticsEvents::TrackChatMessageReceived(conversationId, senderUid, true);
}

}  // namespace HN::UI::Screens
