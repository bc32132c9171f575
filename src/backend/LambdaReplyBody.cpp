#include "backend/LambdaReplyBody.h"

#include <nlohmann/json.hpp>

namespace Hobnook::Backend {

std::optional<Json> LambdaReplyBody::FindPayload(const Json* reply) {
    if (reply == nullptr || !reply->is_object()) {
        return std::nullopt;
    }
    const auto body = reply->find("body");
    if (body != reply->end()) {
        if (body->is_object()) {
            return *body;
        }
        if (body->is_string()) {
            std::optional<Json> inner = LambdaJson::TryParseJson(body->get_ref<const std::string&>());
            if (inner && inner->is_object()) {
                return inner;
            }
        }
    }
    return *reply;
}

}  // namespace Hobnook::Backend
