/*
 * Turns a text frame from the push gateway into a message kind, a room invite or short texts for
 * display and logs. A caller can pass the result of MessageTypeOf to KindOf;
 * TryExtractLobbyRoomInvite parses the frame by itself and does not check its type. Missing
 * members and members of the wrong kind are read as absent, so a malformed frame ends in an empty
 * result.
 */
#include "backend/ServerPushMessage.h"

#include <nlohmann/json.hpp>

#include "backend/LambdaJson.h"
#include "backend/TextRules.h"
#include "platform/engine/Utf16Text.h"
#include "save/SessionPushClassifier.h"

namespace Hobnook::Backend {

namespace {

// Folds only the ASCII letters A to Z, whatever the locale; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// A member's text; none when absent, null or of another kind.
std::optional<std::string> TextOf(const Json& object, const char* key) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

}  // namespace

std::string ServerPushMessage::MessageTypeOf(std::string_view frame) {
    return Save::SessionPushClassifier::ExtractMessageType(frame);
}

ServerPushKind ServerPushMessage::KindOf(std::string_view messageType) {
    struct Entry {
        const char* name;
        ServerPushKind kind;
    };
    static constexpr Entry Kinds[] = {
        {Pong, ServerPushKind::Pong},
        {SessionReplaced, ServerPushKind::SessionReplaced},
        {UpdateSocial, ServerPushKind::UpdateSocial},
        {InAppNoti, ServerPushKind::InAppNoti},
        {CreateChatMessage, ServerPushKind::CreateChatMessage},
        {UpdateChatMessage, ServerPushKind::UpdateChatMessage},
        {LobbyRoomMessage, ServerPushKind::LobbyRoomMessage},
    };
    // Tested before the table so that a frame without a type gives None, while an unknown type
    // gives Other.
    if (messageType.empty()) {
        return ServerPushKind::None;
    }
    for (const Entry& entry : Kinds) {
        if (EqualsIgnoringCase(messageType, entry.name)) {
            return entry.kind;
        }
    }
    return ServerPushKind::Other;
}

std::optional<Net::Voice::InviteFromFrame> ServerPushMessage::TryExtractLobbyRoomInvite(std::string_view frame) {
    const std::optional<Json> root = LambdaJson::TryParseJson(frame);
    if (!root || !root->is_object()) {
        return std::nullopt;
    }
    const auto data = root->find("data");
    const Json& source = (data != root->end() && data->is_object()) ? *data : *root;
    // The top-level "message" is used only when the source has no such text. An empty "message"
    // under "data" is still a text, so it hides the top-level one and no invite is found.
    std::string text = TextRules::Trim(TextOf(source, "message").value_or(TextOf(*root, "message").value_or("")));
    if (text.empty()) {
        return std::nullopt;
    }
    std::string innerSender;
    // The text was trimmed above, so leading white space cannot hide the brace. A text that starts
    // like an object but does not parse is given up.
    if (text.front() == '{') {
        const std::optional<Json> inner = LambdaJson::TryParseJson(text);
        if (!inner || !inner->is_object()) {
            return std::nullopt;
        }
        const std::string content = TextRules::Trim(TextOf(*inner, "content").value_or(""));
        // Without "content" the object's own text goes on to the payload parser, and a "senderUid"
        // inside it is not used.
        if (!content.empty()) {
            innerSender = TextRules::Trim(TextOf(*inner, "senderUid").value_or(""));
            text = content;
        }
    }
    std::optional<Net::Voice::InvitePayload> payload = Net::Voice::InviteSession::TryParsePayload(text);
    if (!payload || !payload->IsValid()) {
        return std::nullopt;
    }
    Net::Voice::InviteFromFrame invite;
    invite.Payload = *payload;
    const std::string envelopeSender = TextRules::Trim(TextOf(source, "senderUid").value_or(""));
    // An envelope sender "u1" wins over an inner "u2"; a missing or blank one lets "u2" through.
    // With neither the uid stays empty, which InviteDisplayName shows as "Someone".
    invite.SenderUid = envelopeSender.empty() ? innerSender : envelopeSender;
    return invite;
}

std::string ServerPushMessage::InviteDisplayName(std::string_view senderUid) {
    if (senderUid.empty()) {
        return "Someone";
    }
    const std::string uid(senderUid);
    const auto maxLength = static_cast<std::size_t>(DisplayNameMaxLength);
    // Length is counted in UTF-16 units, not bytes, so an emoji written as a surrogate pair takes
    // two of the twelve.
    if (Platform::Engine::Utf16Text::Length(uid) <= maxLength) {
        return uid;
    }
    // The three bytes are the ellipsis in UTF-8, one more unit: a uid of 20 letters gives its
    // first 12 and the ellipsis, 13 units in all.
    return std::string(Platform::Engine::Utf16Text::Prefix(uid, maxLength)) + "\xE2\x80\xA6";
}

std::string ServerPushMessage::ShortId(std::string_view id) {
    if (id.empty()) {
        return "?";
    }
    // Counts bytes, unlike InviteDisplayName: "12345678" stays whole and "123456789" loses its
    // last digit.
    if (id.size() <= 8) {
        return std::string(id);
    }
    return std::string(id.substr(0, 8));
}

}  // namespace Hobnook::Backend
