#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backend/LambdaJson.h"

namespace HN::UI::Screens {

// How the publish dialog reads the backend's publish replies and writes what
// it shows and logs of them. Replies are read at the top level only. Pure.
class PublishMapReplies {
public:
    static constexpr const char* CreatorDeniedText = "Only the map creator can update this map.";

    // The published map's id: "mapId", else "id", else "map"."mapId", each
    // as text (a number is written out); empty when none.
    static std::string ExtractMapId(const Hobnook::Backend::Json* data);
    // "mapUploadUrl", else "mapUrl", else "json"."url", else "map"."url".
    static std::string MapUploadUrl(const Hobnook::Backend::Json* data);
    // "previewUploadUrl", else "previewUrl", else "preview"."url".
    static std::string PreviewUploadUrl(const Hobnook::Backend::Json* data);
    // The names of the reply's members joined by "," (for the "no upload
    // URL" error).
    static std::string MemberNames(const Hobnook::Backend::Json* data);

    // An upload address as it may appear in the log: everything from the
    // first "?" (the signature) becomes "?[redacted]".
    static std::string RedactUrl(std::string_view url);
    // The readable server message, or the creator-denial text when either
    // that or the raw message says only the creator may update the map.
    static std::string FormatPublishError(std::string_view message);
};

}  // namespace HN::UI::Screens
