/*
 * Builds the JSON texts of the push messages, wrapping the fields in a "messageType" and "data"
 * envelope and serializing them through one shared dump step.
 */
#include "BackendPushFrames.h"

#include <nlohmann/json.hpp>

namespace Hobnook::DevServer {

namespace {

// Keeps members in the order written, so "messageType" leads.
using Frame = nlohmann::ordered_json;

// Writes compact text (indent -1). The replace handler puts U+FFFD in place of invalid UTF-8,
// where the default handler would throw in the middle of a push.
std::string Dump(const Frame& frame) {
    return frame.dump(-1, ' ', false, Frame::error_handler_t::replace);
}

// The type is assigned before the data because the ordered JSON keeps insertion order.
Frame Envelope(const char* messageType, Frame data) {
    Frame frame;
    frame["messageType"] = messageType;
    frame["data"] = std::move(data);
    return frame;
}

}  // namespace

std::string BackendPushFrames::UpdateSocial() {
    return Dump(Envelope("updateSocial", Frame::object()));
}

std::string BackendPushFrames::InAppNotice(const std::string& notiType, const std::string& otherUid,
                                           const std::string& fromUserName) {
    Frame data;
    data["notiType"] = notiType;
    data["otherUid"] = otherUid;
    data["fromUserName"] = fromUserName;
    return Dump(Envelope("inAppNoti", std::move(data)));
}

// Nests the message inside "data", beside the conversation id and the participants, and sets the
// type first as Envelope does.
std::string BackendPushFrames::ChatMessage(const std::string& messageType, const std::string& conversationId,
                                           const std::string& content, const std::string& userId,
                                           std::int64_t timestamp, const std::vector<std::string>& users) {
    Frame message;
    message["content"] = content;
    message["userId"] = userId;
    message["timestamp"] = timestamp;
    Frame data;
    data["conversationId"] = conversationId;
    data["message"] = std::move(message);
    data["users"] = users;
    Frame frame;
    frame["messageType"] = messageType;
    frame["data"] = std::move(data);
    return Dump(frame);
}

}  // namespace Hobnook::DevServer
