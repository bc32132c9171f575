// What each pushed message does: the session guard, the social cache, chat
// and room invites. Every handler catches and logs its own faults.

#include <nlohmann/json.hpp>

#include "backend/ISessionGuard.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaJson.h"
#include "backend/LambdaServerConnect.h"
#include "backend/RoomInvitePresenter.h"
#include "backend/ServerPushMessage.h"
#include "backend/SocialData.h"
#include "backend/TextRules.h"
#include "net/social/InviteSession.h"
#include "net/social/SocialGraph.h"
#include "platform/async/DetachedTask.h"
#include "platform/engine/Log.h"
#include "save/GameSceneClassifier.h"

namespace Hobnook::Backend {

using Net::Voice::SocialGraph;
using Platform::Async::Task;
using Platform::Engine::Log;

namespace {

// Turns one received text frame into changes of local state. HandleServerMessage picks the handler
// by message kind; the handlers read the JSON through the small field helpers here, update
// SocialData at once, raise the client's events and show toasts or invites. Friend notices and
// social updates also start a refetch that replaces the quick local edit with the server's
// snapshot, while a shown invite starts a fetch of the sender's name. Those fetches outlive the
// frame, so the social one checks a shared alive flag and a generation number before it touches
// the client again.
std::string Prefixed(std::string_view text) {
    return std::string("[") + LambdaServerConnect::Tag + "] " + std::string(text);
}

// A frame that is not the kind of JSON a step expects.
class PushFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A member read as text: none when absent or null; another kind is an error.
std::optional<std::string> TextField(const Json& object, const char* key) {
    // An array, number or text in place of the object counts as having no such member, not as an
    // error.
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return std::nullopt;
    }
    if (!found->is_string()) {
        // The throw abandons the handler that is reading the frame; its catch logs a warning and
        // the client carries on with later frames.
        throw PushFieldError(std::string("\"") + key + "\" is not a text");
    }
    return found->get<std::string>();
}

// Absent, null and blank members all come back as an empty text, so callers need a single empty()
// test. A number or object still throws.
std::string TrimmedText(const Json& object, const char* key) {
    return TextRules::Trim(TextField(object, key).value_or(""));
}

// Text that does not parse and JSON that is not an object end in the same error, so callers may
// use find on the result without checking its kind.
Json ParseObject(const std::string& frame) {
    std::optional<Json> root = LambdaJson::TryParseJson(frame);
    if (!root || !root->is_object()) {
        throw PushFieldError("the frame is not a JSON object");
    }
    return std::move(*root);
}

// Accepts both frame shapes: fields wrapped in a "data" object, or placed directly at the top. The
// result refers into root, or is root itself, so root must outlive it.
const Json& DataOrRoot(const Json& root) {
    const auto data = root.find("data");
    return (data != root.end() && data->is_object()) ? *data : root;
}

// A JSON integer (or whole real); absent or null gives none.
std::optional<std::int64_t> IntegerField(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return std::nullopt;
    }
    if (found->is_number_integer()) {
        return found->get<std::int64_t>();
    }
    if (found->is_number_float()) {
        const double value = found->get<double>();
        // Converting a double outside the 64-bit range is undefined in C++, so the bounds, just
        // inside about 9.22e18, are tested first. The cast cuts toward zero: 1700000000.0 becomes
        // 1700000000. Values beyond the bounds, and NaN, fall through to the error.
        if (value >= -9.2e18 && value <= 9.2e18) {
            return static_cast<std::int64_t>(value);
        }
    }
    throw PushFieldError(std::string("\"") + key + "\" is not a number");
}

}  // namespace

// The outer catch covers what the handlers do not catch themselves, such as a fault in the guard
// or in invite extraction, so one bad frame cannot stop the caller's batch.
void LambdaServerConnect::HandleServerMessage(const std::string& frame) {
    try {
        const ServerPushKind kind = ServerPushMessage::KindOf(ServerPushMessage::MessageTypeOf(frame));
        switch (kind) {
            case ServerPushKind::None:
            case ServerPushKind::Pong:
                return;
            case ServerPushKind::SessionReplaced: {
                Log::Info(Prefixed("session_replaced received \xE2\x80\x94 notifying SessionGuard"));
                const LambdaAPI* api = LambdaAPI::Instance();
                // A missing api and a missing guard both end up as a null guard, and so in the
                // same warning.
                if (ISessionGuard* guard = api != nullptr ? api->SessionGuard() : nullptr) {
                    guard->NotifySessionInvalidated("session_replaced");
                } else {
                    Log::Warning(Prefixed("session_replaced: no session guard installed"));
                }
                return;
            }
            case ServerPushKind::UpdateSocial:
                Log::Info(Prefixed("updateSocial \xE2\x80\x94 rehydrate GetMySocial"));
                StartSocialHydrate();
                return;
            case ServerPushKind::InAppNoti:
                HandleInAppNoti(frame);
                return;
            case ServerPushKind::CreateChatMessage:
            case ServerPushKind::UpdateChatMessage: {
                // Chat comes first and swallows its own faults, so the same frame is still
                // searched for an invite when its chat part could not be applied.
                HandleChatPush(frame, kind == ServerPushKind::CreateChatMessage);
                const Net::Voice::InviteFrameResult found = Net::Voice::InviteSession::TryExtractInviteFromWsFrame(frame);
                if (found.Invite) {
                    TryShowRoomInvite(*found.Invite);
                }
                return;
            }
            case ServerPushKind::LobbyRoomMessage:
                if (const auto invite = ServerPushMessage::TryExtractLobbyRoomInvite(frame)) {
                    TryShowRoomInvite(*invite);
                }
                return;
            case ServerPushKind::Other:
                Log::Info(Prefixed("unhandled messageType=") + ServerPushMessage::MessageTypeOf(frame));
                return;
        }
    } catch (const std::exception& error) {
        Log::Warning(Prefixed("push message failed: ") + error.what());
    }
}

// Applies a friend notice in two steps: a local edit, announced at once so the player sees it
// without waiting, and then a refetch that brings in the server's view.
void LambdaServerConnect::HandleInAppNoti(const std::string& frame) {
    try {
        const Json root = ParseObject(frame);
        const Json& source = DataOrRoot(root);
        const std::string kind = TrimmedText(source, "notiType");
        if (!SocialGraph::IsFriendGraphNotiType(kind)) {
            Log::Info(Prefixed("inAppNoti ignored type=") + kind);
            return;
        }
        // "otherUid" wins over "fromUid"; without either there is nobody to add, and the notice is
        // dropped before any state changes.
        std::string other = TrimmedText(source, "otherUid");
        if (other.empty()) {
            other = TrimmedText(source, "fromUid");
        }
        const std::string name = TextRules::Trim(TextField(source, "fromUserName").value_or("Someone"));
        if (other.empty()) {
            Log::Warning(Prefixed("inAppNoti ") + kind + " missing otherUid");
            return;
        }
        // The filter above has let through friend-graph kinds only, so whatever is not a request
        // is taken as a new friendship. Widening that filter calls for a branch here.
        if (TextRules::EqualsIgnoringCase(kind, SocialGraph::NotiFriendRequest)) {
            SocialData::AddOtherRequestLocal(other, UtcNow());
            Toast(name + " sent you a friend request");
        } else {
            SocialData::AddFriendLocal(other);
            Toast("You and " + name + " are now friends");
        }
        SocialDataUpdate.Raise();
        // Started after the local edit, so the apply state it captures does not count that edit as
        // a newer change.
        StartSocialHydrate();
    } catch (const std::exception& error) {
        Log::Warning(Prefixed("HandleInAppNoti failed: ") + error.what());
    }
}

void LambdaServerConnect::StartSocialHydrate() {
    Platform::Async::DetachedTask::Start("social hydrate", HydrateSocialFromServerAsync());
}

// Fetches the whole social snapshot and applies it only if it is still wanted. Everything needed
// to decide that is captured before the await, because the client, the cache and later refetches
// can all move on while the request runs.
Task<void> LambdaServerConnect::HydrateSocialFromServerAsync() {
    // Only the newest refetch counts. If two notices start numbers 1 and 2, the reply to number 1
    // finds the counter at 2 and is ignored, whichever reply comes first.
    const std::int32_t generation = ++_socialHydrateGen;
    const SocialData::RemoteApply applyGeneration = SocialData::BeginRemoteApply();
    // A copy of the shared flag lives in the coroutine, so it can still be read after the client
    // has been destroyed.
    const std::shared_ptr<bool> alive = _alive;
    LambdaAPI* api = LambdaAPI::Instance();
    try {
        if (api != nullptr) {
            const ServerResponse response = co_await api->GetMySocial();
            // The flag must be tested first: when it is false, the generation member belongs to a
            // client that no longer exists and must not be read.
            if (*alive && generation == _socialHydrateGen) {
                if (response.IsSuccess() && !SocialData::TryApplyFromGetMySocial(response.JsonData(), applyGeneration)) {
                    Log::Info(Prefixed("social hydrate apply dropped (local mutation newer)"));
                }
                // Raised for the newest refetch even when the reply failed or the apply was
                // dropped, so listeners cannot take the event as proof of new data.
                SocialDataUpdate.Raise();
            }
        }
    } catch (const std::exception& error) {
        if (*alive && generation == _socialHydrateGen) {
            Log::Warning(Prefixed("social hydrate failed: ") + error.what());
        }
    }
}

// Reads a chat push in any of its accepted shapes, stores the message, then settles unread count
// and presence, and raises ChatMessageReceived last so that listeners find the cache up to date.
void LambdaServerConnect::HandleChatPush(const std::string& frame, bool isCreate) {
    try {
        const Json root = ParseObject(frame);
        const Json& data = DataOrRoot(root);
        const Json* message = nullptr;
        if (const auto found = data.find("message"); found != data.end()) {
            message = &*found;
        } else if (const auto top = root.find("message"); top != root.end()) {
            message = &*top;
        }
        std::string chatId = TrimmedText(data, "conversationId");
        // DataOrRoot returns root itself when there is no wrapper, so comparing addresses avoids
        // searching the same object twice.
        if (chatId.empty() && &data != &root) {
            chatId = TrimmedText(root, "conversationId");
        }
        const bool messageIsObject = message != nullptr && message->is_object();
        std::string content;
        std::string sender;
        if (messageIsObject) {
            content = TrimmedText(*message, "content");
            sender = TrimmedText(*message, "userId");
            if (sender.empty()) {
                sender = TrimmedText(*message, "uid");
            }
        } else {
            // Reached when "message" is missing or is not an object, for example plain text;
            // content and sender are then looked for at the top level.
            content = TrimmedText(root, "content");
            sender = TrimmedText(root, "userId");
        }
        if (sender.empty()) {
            sender = TrimmedText(data, "userId");
        }

        const std::string self = ResolveUid();
        // A message without a sender is not counted as coming from someone else, so it changes
        // neither unread counts nor presence.
        const bool fromOther = !sender.empty() && !SocialGraph::IsSelfUid(self, sender);
        if (chatId.empty() || content.empty()) {
            if (fromOther) {
                // A frame with no chat id or no content stores nothing, but it still shows that
                // its sender is active.
                SocialData::SetPresence(sender, true);
            }
            return;
        }
        std::vector<std::string> users;
        if (isCreate) {
            if (const auto list = data.find("users"); list != data.end() && list->is_array()) {
                for (const Json& entry : *list) {
                    // Entries that are empty or not texts are skipped, so one odd entry does not
                    // lose the message.
                    if (entry.is_string() && !entry.get<std::string>().empty()) {
                        users.push_back(entry.get<std::string>());
                    }
                }
            }
        }
        // The member list is filled only for a create push; for an update it is passed empty,
        // leaving the two uids and fromOther to decide.
        const std::string other = SocialGraph::ResolveChatPushOtherUid(self, sender, fromOther, &users);
        SocialData::UpdateChatSummaryMessage(chatId, content, other);
        std::int64_t time = 0;
        if (messageIsObject) {
            std::optional<std::int64_t> stamp = IntegerField(*message, "timestamp");
            // "ts" is consulted only when "timestamp" is absent or null. With a null "timestamp"
            // and a "ts" of 1700000000, the latter is used.
            if (!stamp) {
                stamp = IntegerField(*message, "ts");
            }
            time = stamp.value_or(0);
        }
        time = SocialGraph::NormalizeUnixSeconds(time);
        // A message without a usable stamp enters as 0; anything still below 1 after normalising
        // takes the local clock, so no message is stored at time zero.
        if (time < 1) {
            time = UtcNow();
        }
        SocialData::AppendConversationMessage(chatId, time, sender, content);
        if (fromOther) {
            const std::string openedFriend = SocialData::CurrentOpenedFriendUid();
            const std::string openedChat = SocialData::CurrentOpenedChatId();
            // Binding the opened chat and counting as unread exclude each other: a message that
            // binds the chat also clears its count, so it is never added as unread.
            if (SocialGraph::ShouldBindOpenedChatOnPush(openedFriend, other, openedChat, chatId)) {
                SocialData::SetCurrentOpenedChatId(chatId);
                SocialData::ResetNewMessagesForChat(chatId);
            } else if (SocialGraph::ShouldIncreaseUnreadOnChatPush(isCreate, true, openedChat, chatId,
                                                                   openedFriend, other)) {
                SocialData::IncreaseNewMessagesForChat(chatId);
            }
            // Presence after the message is stored, so a faulty presence
            // listener cannot lose the message or its unread count.
            SocialData::SetPresence(sender, true);
        }
        ChatMessageReceived.Raise(chatId, sender, content);
    } catch (const std::exception& error) {
        Log::Warning(Prefixed("HandleChatPush failed: ") + error.what());
    }
}

// Shows an invite only when the menu can present it; otherwise it is logged and dropped, not kept
// for later. Serves both invites found in chat messages and lobby room messages.
void LambdaServerConnect::TryShowRoomInvite(const Net::Voice::InviteFromFrame& invite) {
    try {
        const std::string self = ResolveUid();
        const std::string& sender = invite.SenderUid;
        // Both uids must be known before they are compared, so an invite without a sender is not
        // mistaken for the player's own.
        if (!self.empty() && !sender.empty() && self == sender) {
            Log::Info(Prefixed("invite ignored (self)"));
            return;
        }
        const std::string scene = SceneName();
        const bool inGame = Save::GameSceneClassifier::IsGameSceneName(scene);
        const bool mainMenu = RoomInvitePresenter::IsMainMenuActive();
        const bool presenter = RoomInvitePresenter::HasPresenter();
        // All three values are read beforehand so that the log line can tell which condition held
        // the invite back.
        if (inGame || !mainMenu || !presenter) {
            Log::Info(Prefixed("invite received but not showable (scene=") + scene +
                      " mainMenu=" + (mainMenu ? "True" : "False") + " presenter=" + (presenter ? "True" : "False") +
                      ")");
            return;
        }
        const std::string mode = invite.Payload.Mode.empty() ? "Undefined" : invite.Payload.Mode;
        const std::string& roomId = invite.Payload.RoomId;
        Log::Info(Prefixed("room invite room=") + ServerPushMessage::ShortId(roomId) + " mode=" + mode +
                  " from=" + ServerPushMessage::ShortId(sender));
        // Presented at once with a display name made from the uid, so a slow or failed name lookup
        // does not delay or lose the invite.
        RoomInvitePresenter::Present(roomId, mode, ServerPushMessage::InviteDisplayName(sender), sender);
        if (!sender.empty()) {
            Platform::Async::DetachedTask::Start("invite sender name",
                                                 HydrateInviteSenderNameAsync(roomId, sender));
        }
    } catch (const std::exception& error) {
        Log::Warning(Prefixed("invite handling failed: ") + error.what());
    }
}

// Replaces the provisional name of a shown invite. It is static and takes its texts by value
// because it can outlive both the frame and the client; it touches neither.
Task<void> LambdaServerConnect::HydrateInviteSenderNameAsync(std::string roomId, std::string senderUid) {
    LambdaAPI* api = LambdaAPI::Instance();
    try {
        if (api != nullptr) {
            const ServerResponse response = co_await api->GetUser(senderUid);
            const Json* reply = response.IsSuccess() ? response.GetData() : nullptr;
            if (reply != nullptr && reply->is_object()) {
                // The user's fields may sit inside a "body" object or directly in the reply; both
                // are accepted.
                const auto body = reply->find("body");
                const Json& source = (body != reply->end() && body->is_object()) ? *body : *reply;
                const std::string name = TrimmedText(source, "username");
                if (!name.empty()) {
                    // Room and sender go along with the name to identify the invite it belongs to,
                    // since another one may have been shown during the fetch.
                    RoomInvitePresenter::TryUpdateSenderName(roomId, senderUid, name);
                }
            }
        }
    } catch (const std::exception& error) {
        Log::Warning(Prefixed("invite sender hydrate failed: ") + error.what());
    }
}

}  // namespace Hobnook::Backend
