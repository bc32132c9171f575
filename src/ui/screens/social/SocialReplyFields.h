#pragma once

#include <string>

#include "backend/LambdaJson.h"

namespace Hobnook::Backend {
class ServerResponse;
}

namespace HN::UI::Screens {

// Reading another player's profile out of a backend reply, as the friend
// list and the request list both do.
class SocialReplyFields {
public:
    // The reply's user: its "body" object when it has one, else the reply itself; null without data.
    static const Hobnook::Backend::Json* UserObject(const Hobnook::Backend::ServerResponse& reply);
    // The field's text, trimmed; empty when the object is null or the field is missing or not text.
    static std::string StringField(const Hobnook::Backend::Json* object, const char* key);
};

}  // namespace HN::UI::Screens
