#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Hobnook::Gameplay::Maps {

// How the backend's map access check ("getMapDownloadUrls") is judged.
struct UgcNormalEndpointCapabilityResult {
    bool Allowed = false;
    bool ExplicitlyDenied = false;
    std::string Reason;
};

// A downloaded map verified against the room's content hash. Json and
// ContentHash are empty unless Allowed.
struct UgcVerifiedMapCapabilityResult {
    bool Allowed = false;
    bool ExplicitlyDenied = false;
    std::string Reason;
    std::string Json;
    std::string ContentHash;
};

class UgcNormalEndpointCapability {
public:
    // "mapDownloadUrl", "mapUrl", "json"."url", "map"."url"; empty when none.
    // Both JSON kinds (the backend client keeps key order) are read alike.
    static std::string ExtractNormalDownloadUrl(const nlohmann::json* data);
    static std::string ExtractNormalDownloadUrl(const nlohmann::ordered_json* data);

    static UgcNormalEndpointCapabilityResult Evaluate(bool responseIsError, const std::string* responseError,
                                                      const nlohmann::json* data);
    static UgcNormalEndpointCapabilityResult Evaluate(bool responseIsError, const std::string* responseError,
                                                      const nlohmann::ordered_json* data);

    // The access check's URL rule: trimmed, absolute, https, host allowed.
    static bool IsSecureDownloadUrl(std::string_view url);

    // A blank expected hash is refused ("empty room map hash") before any
    // comparison; a null downloaded text counts as empty.
    static UgcVerifiedMapCapabilityResult VerifyDownloadedPayload(const UgcNormalEndpointCapabilityResult& endpoint,
                                                                  const std::string* downloadedJson,
                                                                  std::string_view downloadError,
                                                                  std::string_view expectedContentHash);
};

}  // namespace Hobnook::Gameplay::Maps
