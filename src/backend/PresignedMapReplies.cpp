/*
 * Reads the addresses for uploading and downloading a map from replies that may name them in
 * several ways. Each field has a list of places to look, and the first non-empty string wins, so
 * the order of a list is its priority. An upload needs both map id and map address, while a
 * download returns whatever was found.
 */
#include "backend/PresignedMapReplies.h"

#include <initializer_list>

#include <nlohmann/json.hpp>

namespace Hobnook::Backend {

namespace {

// A nested body deeper than this is not a reply the backend sends.
constexpr int MaxBodyDepth = 8;

struct Path {
    const char* outer;  // nullptr: a top-level member
    const char* member;
};

// A missing member, a wrong type and an empty string all come back as "", so the caller simply
// tries the next place.
std::string TextAt(const Json& object, const Path& path) {
    const Json* holder = &object;
    if (path.outer != nullptr) {
        const auto outer = object.find(path.outer);
        if (outer == object.end() || !outer->is_object()) {
            return "";
        }
        holder = &*outer;
    }
    const auto found = holder->find(path.member);
    if (found == holder->end() || !found->is_string()) {
        return "";
    }
    return found->get<std::string>();
}

std::string FirstText(const Json& object, std::initializer_list<Path> paths) {
    for (const Path& path : paths) {
        std::string text = TextAt(object, path);
        if (!text.empty()) {
            return text;
        }
    }
    return "";
}

// Both directions share the fallbacks; only the first name differs.
std::string MapDocumentUrl(const Json& object, const char* ownMember) {
    return FirstText(object, {{nullptr, ownMember}, {nullptr, "mapUrl"}, {"json", "url"}, {"map", "url"}});
}

}  // namespace

std::optional<PresignedMapReplies::UploadUrls> PresignedMapReplies::ReadUploadUrls(const Json* reply) {
    if (reply == nullptr || !reply->is_object()) {
        return std::nullopt;
    }
    UploadUrls urls;
    urls.MapId = FirstText(*reply, {{nullptr, "mapId"}, {nullptr, "id"}, {"map", "mapId"}});
    urls.MapUrl = MapDocumentUrl(*reply, "mapUploadUrl");
    urls.PreviewUrl =
        FirstText(*reply, {{nullptr, "previewUploadUrl"}, {nullptr, "previewUrl"}, {"preview", "url"}});
    // A missing preview address is accepted and stays empty.
    if (urls.MapId.empty() || urls.MapUrl.empty()) {
        return std::nullopt;
    }
    return urls;
}

PresignedMapReplies::DownloadUrls PresignedMapReplies::ReadDownloadUrls(const Json* reply) {
    DownloadUrls urls;
    if (reply == nullptr || !reply->is_object()) {
        return urls;
    }
    urls.MapUrl = MapDocumentUrl(*reply, "mapDownloadUrl");
    // The preview alone is also sought inside nested "body" objects. Depth 0 is the reply itself,
    // so at most 9 objects are searched; a body that is text ends the walk.
    const Json* level = reply;
    for (int depth = 0; depth <= MaxBodyDepth && level != nullptr && urls.PreviewUrl.empty(); ++depth) {
        urls.PreviewUrl = FirstText(*level, {{nullptr, "previewDownloadUrl"},
                                             {nullptr, "previewUrl"},
                                             {nullptr, "preview_url"},
                                             {"preview", "url"},
                                             {"image", "url"}});
        const auto body = level->find("body");
        level = body != level->end() && body->is_object() ? &*body : nullptr;
    }
    return urls;
}

}  // namespace Hobnook::Backend
