/*
 * Finds the user's object in a backend reply and reads single text fields from it. What UserObject
 * returns can go straight into StringField, which takes null, so a reply without data reads as
 * empty text.
 */
#include "ui/screens/social/SocialReplyFields.h"

#include <nlohmann/json.hpp>

#include "backend/ServerResponse.h"
#include "ui/screens/social/SocialScreenText.h"

namespace HN::UI::Screens {

using Hobnook::Backend::Json;

const Json* SocialReplyFields::UserObject(const Hobnook::Backend::ServerResponse& reply) {
    const Json* data = reply.GetData();
    if (data == nullptr) {
        return nullptr;
    }
    const auto body = data->find("body");
    // On JSON that is not an object, find gives end(), so such data is returned whole. The pointer
    // aims into that JSON and lasts no longer than it does.
    return body != data->end() && body->is_object() ? &*body : data;
}

std::string SocialReplyFields::StringField(const Json* object, const char* key) {
    if (object == nullptr) {
        return "";
    }
    const auto value = object->find(key);
    return value != object->end() && value->is_string() ? SocialScreenText::Trim(value->get<std::string>())
                                                        : "";
}

}  // namespace HN::UI::Screens
