/*
 * Gives the catalog readers lookups into JSON that check the kind of a value before reading it.
 * The other lookups go through Member, which turns a null pointer, a non-object or an absent key
 * into a null result, so callers can chain them without checks of their own.
 */
#include "gameplay/maps/UgcMapJsonRead.h"

#include <nlohmann/json.hpp>

#include "gameplay/maps/MapText.h"

namespace Hobnook::Gameplay::Maps {

using Json = nlohmann::json;

// The result points into the caller's document, so it is valid only while that document lives and
// the member is not removed.
const Json* UgcMapJsonRead::Member(const Json* object, std::string_view key) {
    if (object == nullptr || !object->is_object()) {
        return nullptr;
    }
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

const Json* UgcMapJsonRead::ObjectMember(const Json* object, std::string_view key) {
    const Json* member = Member(object, key);
    return member != nullptr && member->is_object() ? member : nullptr;
}

bool UgcMapJsonRead::AnyTrue(const Json* object, UgcMapRecord::Keys keys) {
    for (const std::string_view key : keys) {
        const Json* member = Member(object, key);
        if (member != nullptr && member->is_boolean() && member->get<bool>()) {
            return true;
        }
    }
    return false;
}

std::string UgcMapJsonRead::Text(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // Lets an id sent as a number be used like a string: 42 becomes "42".
    if (value.is_number() || value.is_boolean()) {
        return value.dump();
    }
    return {};
}

std::string UgcMapJsonRead::FirstPresentText(const Json* object, UgcMapRecord::Keys keys) {
    for (const std::string_view key : keys) {
        // Presence alone decides. A null or object under the first key gives an empty text, and
        // later keys are not tried.
        if (const Json* member = Member(object, key)) {
            return std::string(MapText::Trim(Text(*member)));
        }
    }
    return {};
}

}  // namespace Hobnook::Gameplay::Maps
