/*
 * Decides whether a player may use a room's map, in two steps that share no state. First the
 * backend's access reply is turned into allowed, explicitly denied or merely unavailable, with a
 * download URL that passes the URL rule as the condition for allowing. The caller then passes that
 * result on with the downloaded text, which is validated, normalized, hashed and compared with the
 * room's hash. The reply helpers are templates because nlohmann's plain and ordered JSON are
 * different types.
 */
#include "gameplay/maps/UgcNormalEndpointCapability.h"

#include <optional>

#include "gameplay/maps/UgcMapSecurity.h"
#include "gameplay/maps/UgcPeerMapAgreement.h"
#include "platform/engine/AsciiText.h"
#include "platform/uri/Uri.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::AsciiText;

namespace {

// A missing key and a value of another type both give an empty string, so get is never called on a
// type that would make it throw.
template <typename J>
std::string StringAt(const J& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        return {};
    }
    return it->template get<std::string>();
}

// An empty string counts as absent and the search moves on: an empty "mapUrl" beside a filled
// "json"."url" gives the latter. The first filled value wins even if the URL rule later rejects
// it; no other place is tried then.
template <typename J>
std::string ExtractUrl(const J* data) {
    if (data == nullptr || !data->is_object()) {
        return {};
    }
    for (const char* key : {"mapDownloadUrl", "mapUrl"}) {
        std::string value = StringAt(*data, key);
        if (!value.empty()) {
            return value;
        }
    }
    const auto json = data->find("json");
    if (json != data->end() && json->is_object()) {
        std::string value = StringAt(*json, "url");
        if (!value.empty()) {
            return value;
        }
    }
    const auto map = data->find("map");
    if (map != data->end() && map->is_object()) {
        return StringAt(*map, "url");
    }
    return {};
}

// Only a JSON boolean counts, so the number 1 or the text "true" reads as false.
template <typename J>
bool IsTrue(const J& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->template get<bool>();
}

// The order of the checks decides the outcome: a reply that is marked blocked is denied even if it
// also carries a usable URL. That branch alone sets ExplicitlyDenied; the other refusals leave it
// false.
template <typename J>
UgcNormalEndpointCapabilityResult EvaluateReply(bool responseIsError, const std::string* responseError,
                                                const J* data) {
    if (responseIsError) {
        return {false, false,
                "map access check failed: " + (responseError != nullptr ? *responseError : std::string("unknown error"))};
    }
    if (data == nullptr || data->is_null()) {
        return {false, false, "map access check returned no data"};
    }
    bool blocked = false;
    std::string message;
    // Data that is no object, such as an array, skips this block, yields no URL and ends at the
    // last refusal.
    if (data->is_object()) {
        blocked = IsTrue(*data, "json_url_blocked") || IsTrue(*data, "jsonUrlBlocked");
        message = StringAt(*data, "message");
        if (message.empty()) {
            message = StringAt(*data, "error");
        }
    }
    if (blocked || AsciiText::ContainsIgnoringCase(message, "paid_map_not_owned")) {
        return {false, true, "paid map is not owned by this account"};
    }
    if (UgcNormalEndpointCapability::IsSecureDownloadUrl(ExtractUrl(data))) {
        return {true, false, ""};
    }
    return {false, false, "secure map download URL is unavailable"};
}

}  // namespace

std::string UgcNormalEndpointCapability::ExtractNormalDownloadUrl(const nlohmann::json* data) { return ExtractUrl(data); }

std::string UgcNormalEndpointCapability::ExtractNormalDownloadUrl(const nlohmann::ordered_json* data) {
    return ExtractUrl(data);
}

UgcNormalEndpointCapabilityResult UgcNormalEndpointCapability::Evaluate(bool responseIsError,
                                                                        const std::string* responseError,
                                                                        const nlohmann::json* data) {
    return EvaluateReply(responseIsError, responseError, data);
}

UgcNormalEndpointCapabilityResult UgcNormalEndpointCapability::Evaluate(bool responseIsError,
                                                                        const std::string* responseError,
                                                                        const nlohmann::ordered_json* data) {
    return EvaluateReply(responseIsError, responseError, data);
}

bool UgcNormalEndpointCapability::IsSecureDownloadUrl(std::string_view url) {
    const std::string_view trimmed = AsciiText::Trim(url);
    if (trimmed.empty()) {
        return false;
    }
    // Parse gives nothing for text it can't read, so the result is tested before its scheme and
    // host are used. Letter case in the scheme is ignored, so "HTTPS" passes too.
    const std::optional<Platform::Uri::Uri> parsed = Platform::Uri::Uri::Parse(trimmed);
    return parsed && AsciiText::EqualsIgnoringCase(parsed->Scheme(), "https") &&
           UgcMapSecurity::IsHostAllowed(parsed->Host());
}

UgcVerifiedMapCapabilityResult UgcNormalEndpointCapability::VerifyDownloadedPayload(
    const UgcNormalEndpointCapabilityResult& endpoint, const std::string* downloadedJson,
    std::string_view downloadError, std::string_view expectedContentHash) {
    // An earlier refusal is handed on with its reason and denial flag, and the payload is not
    // looked at.
    if (!endpoint.Allowed) {
        return {false, endpoint.ExplicitlyDenied, endpoint.Reason, "", ""};
    }
    // This must come before the comparison below, where a blank room hash agrees with anything and
    // would let every valid map through.
    if (AsciiText::Trim(expectedContentHash).empty()) {
        return {false, false, "empty room map hash", "", ""};
    }
    if (!downloadError.empty()) {
        return {false, false, "map payload download failed: " + std::string(downloadError), "", ""};
    }
    // The hash is taken from the normalized text, not from the raw download, and that same text is
    // returned, so Json and ContentHash belong together. Reading it relies on the preflight check
    // filling it whenever it reports no error.
    std::optional<std::string> normalized;
    const std::optional<std::string> error = UgcMapSecurity::PreflightValidateMapJson(
        downloadedJson != nullptr ? std::string_view(*downloadedJson) : std::string_view(), normalized);
    if (error) {
        return {false, false, "map payload validation failed: " + *error, "", ""};
    }
    std::string hash = UgcPeerMapAgreement::ComputeContentHash(*normalized);
    // The downloaded hash goes first because the comparison is not symmetric: only the second
    // value may be blank and still agree.
    if (!UgcPeerMapAgreement::ContentHashesAgree(hash, expectedContentHash)) {
        return {false, false,
                "room map hash mismatch downloaded='" + hash + "' expected='" + std::string(expectedContentHash) + "'",
                "", ""};
    }
    return {true, false, "", std::move(*normalized), std::move(hash)};
}

}  // namespace Hobnook::Gameplay::Maps
