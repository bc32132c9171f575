/*
 * Finds the payload inside a backend reply. FindStrictPayload holds the rules for "body", and
 * FindPayload wraps it, adding a fallback to the whole reply.
 */
#include "backend/LambdaReplyBody.h"

#include <nlohmann/json.hpp>

namespace Hobnook::Backend {

std::optional<Json> LambdaReplyBody::FindPayload(const Json* reply) {
    if (reply == nullptr || !reply->is_object()) {
        return std::nullopt;
    }
    std::optional<Json> payload = FindStrictPayload(*reply);
    // For an object reply the strict reader gives none only when "body" is text without a JSON
    // object, as in {"body":"nope","coin":1}.
    return payload ? payload : *reply;
}

std::optional<Json> LambdaReplyBody::FindStrictPayload(const Json& reply) {
    if (!reply.is_object()) {
        return reply;
    }
    const auto body = reply.find("body");
    if (body == reply.end()) {
        return reply;
    }
    if (body->is_object()) {
        return *body;
    }
    if (body->is_string()) {
        std::optional<Json> inner = LambdaJson::TryParseJson(body->get_ref<const std::string&>());
        if (inner && inner->is_object()) {
            return inner;
        }
        return std::nullopt;
    }
    // Reached when "body" is a number, a boolean, null or an array.
    return reply;
}

}  // namespace Hobnook::Backend
