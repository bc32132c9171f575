/*
 * Reads ids and upload addresses from JSON replies whose member names vary, and prepares addresses
 * and errors for the log and the dialog. The lookups share one path search in which a missing,
 * null or wrongly typed member counts as empty text, so callers test for an empty string.
 */
#include "ui/screens/maps/editor/PublishMapReplies.h"

#include <initializer_list>

#include <nlohmann/json.hpp>

#include "core/ServerMessageRules.h"
#include "gameplay/maps/UgcPublishMapId.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::Json;

// Whole numbers are written out, so 42 becomes "42". Fractions, booleans, arrays and objects give
// an empty text.
std::string TextOf(const Json* value) {
    if (value == nullptr || value->is_null()) {
        return {};
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    if (value->is_number_integer() || value->is_number_unsigned()) {
        return value->dump();
    }
    return {};
}

// Null in gives null out, which lets a path go on after a missing step: for {"map":"x"} the step
// to "mapId" finds no object and ends in null.
const Json* Member(const Json* object, const char* key) {
    if (object == nullptr || !object->is_object()) {
        return nullptr;
    }
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

// The first non-empty text among the paths (one or two keys deep).
std::string FirstText(const Json* data, std::initializer_list<std::initializer_list<const char*>> paths) {
    for (const auto& path : paths) {
        const Json* at = data;
        for (const char* key : path) {
            at = Member(at, key);
        }
        // An empty text does not end the search, so {"mapId":"","id":"m2"} gives "m2".
        if (std::string text = TextOf(at); !text.empty()) {
            return text;
        }
    }
    return {};
}

}  // namespace

std::string PublishMapReplies::ExtractMapId(const Json* data) {
    return FirstText(data, {{"mapId"}, {"id"}, {"map", "mapId"}});
}

std::string PublishMapReplies::MapUploadUrl(const Json* data) {
    return FirstText(data, {{"mapUploadUrl"}, {"mapUrl"}, {"json", "url"}, {"map", "url"}});
}

std::string PublishMapReplies::PreviewUploadUrl(const Json* data) {
    return FirstText(data, {{"previewUploadUrl"}, {"previewUrl"}, {"preview", "url"}});
}

std::string PublishMapReplies::MemberNames(const Json* data) {
    std::string names;
    if (data == nullptr || !data->is_object()) {
        return names;
    }
    for (auto it = data->begin(); it != data->end(); ++it) {
        if (!names.empty()) {
            names += ",";
        }
        names += it.key();
    }
    return names;
}

std::string PublishMapReplies::RedactUrl(std::string_view url) {
    const std::size_t query = url.find('?');
    if (query == std::string_view::npos) {
        return std::string(url);
    }
    return std::string(url.substr(0, query)) + "?[redacted]";
}

std::string PublishMapReplies::FormatPublishError(std::string_view message) {
    using Hobnook::Gameplay::Maps::UgcPublishMapId;
    std::string readable = Hobnook::Core::ServerMessageRules::ExtractServerMessage(message);
    // The raw message is tested as well, so a denial is still recognised if the extracted text no
    // longer holds its wording.
    if (UgcPublishMapId::IsCreatorDenied(readable) || UgcPublishMapId::IsCreatorDenied(message)) {
        return CreatorDeniedText;
    }
    return readable;
}

}  // namespace HN::UI::Screens
