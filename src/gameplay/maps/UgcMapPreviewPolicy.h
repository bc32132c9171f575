#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/uri/Uri.h"

namespace Hobnook::Gameplay::Maps {

// Where a preview image URL is found in a backend reply, which URLs and
// redirects may be followed, the size limits of a preview, and whether a
// finished preview download still belongs to the row that asked for it.
class UgcMapPreviewPolicy {
public:
    static constexpr std::int64_t MaxPreviewBytes = 8'388'608;
    static constexpr int MaxPreviewDimension = 4096;

    using HostPredicate = std::function<bool(std::string_view host)>;

    // Searched level by level through nested "body" objects, to any depth,
    // without recursion.
    static std::string ExtractPreviewUrl(const nlohmann::json* data);
    static std::string ExtractPreviewUrl(const nlohmann::ordered_json* data);
    // A string value trimmed, or null when it is not a non-empty string.
    static std::optional<std::string> ReadString(const nlohmann::json* token);
    static std::optional<std::string> ReadString(const nlohmann::ordered_json* token);

    static bool TryValidateDownloadUrl(std::string_view url, const HostPredicate& isHostAllowed,
                                       std::optional<Platform::Uri::Uri>& uri, std::string& error);
    static bool TryResolveRedirect(const std::optional<Platform::Uri::Uri>& current, std::string_view location,
                                   const HostPredicate& isHostAllowed, std::optional<Platform::Uri::Uri>& next,
                                   std::string& error);
    static bool TryValidateBodySize(std::string_view contentLength, std::int64_t actualBytes, std::string& error);
    static bool TryValidateDimensions(std::int64_t width, std::int64_t height, std::string& error);
    static bool IsRequestCurrent(std::string_view expectedMapId, std::string_view currentMapId,
                                 std::int64_t requestGeneration, std::int64_t currentGeneration, bool destroyed);

    // A URL for logs and shown texts: the query replaced by "?[redacted]".
    static std::string RedactQuery(std::string_view url);
};

}  // namespace Hobnook::Gameplay::Maps
