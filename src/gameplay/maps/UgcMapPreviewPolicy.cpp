/*
 * Holds the checks that lead from a backend reply to a usable preview image, each depending only
 * on its arguments. A URL is pulled from the reply and validated as https on an allowed host, and
 * a redirect is resolved and sent through the same validation; body size and image dimensions are
 * held against fixed limits. The Try functions clear error first and fill it only when they return
 * false. IsRequestCurrent tells whether a result still belongs to the current request.
 */
#include "gameplay/maps/UgcMapPreviewPolicy.h"

#include "platform/engine/AsciiText.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::AsciiText;
using Platform::Uri::Uri;

namespace {

// Blank strings count as missing, which lets Extract go on to its next key. The trimmed view
// points into the token's own text, so it is copied before the return.
template <typename J>
std::optional<std::string> ReadStringOf(const J* token) {
    if (token == nullptr || !token->is_string()) {
        return std::nullopt;
    }
    const std::string& text = token->template get_ref<const typename J::string_t&>();
    const std::string_view trimmed = AsciiText::Trim(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    return std::string(trimmed);
}

// The pointer leads into the document itself and holds only while that document is alive and
// unchanged.
template <typename J>
const J* MemberOf(const J& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

template <typename J>
std::string Extract(const J* data) {
    // A loop over the "body" chain: a reply nested any depth costs no stack.
    const J* level = data;
    while (level != nullptr && level->is_object()) {
        // Order matters: a direct URL key beats preview.url and image.url on the same level, and
        // an outer level beats those inside body. With previewUrl blank and image.url "a.png", the
        // blank one is passed over and "a.png" is returned.
        for (const char* key : {"previewDownloadUrl", "previewUrl", "preview_url"}) {
            if (std::optional<std::string> value = ReadStringOf(MemberOf(*level, key))) {
                return *value;
            }
        }
        for (const char* key : {"preview", "image"}) {
            const J* holder = MemberOf(*level, key);
            if (holder != nullptr && holder->is_object()) {
                if (std::optional<std::string> value = ReadStringOf(MemberOf(*holder, "url"))) {
                    return *value;
                }
            }
        }
        const J* body = MemberOf(*level, "body");
        // A body that is text or an array ends the search; it is not parsed as JSON.
        level = (body != nullptr && body->is_object()) ? body : nullptr;
    }
    return {};
}

}  // namespace

std::string UgcMapPreviewPolicy::ExtractPreviewUrl(const nlohmann::json* data) { return Extract(data); }
std::string UgcMapPreviewPolicy::ExtractPreviewUrl(const nlohmann::ordered_json* data) { return Extract(data); }
std::optional<std::string> UgcMapPreviewPolicy::ReadString(const nlohmann::json* token) { return ReadStringOf(token); }
std::optional<std::string> UgcMapPreviewPolicy::ReadString(const nlohmann::ordered_json* token) {
    return ReadStringOf(token);
}

bool UgcMapPreviewPolicy::TryValidateDownloadUrl(std::string_view url, const HostPredicate& isHostAllowed,
                                                 std::optional<Uri>& uri, std::string& error) {
    uri.reset();
    error.clear();
    const std::string_view trimmed = AsciiText::Trim(url);
    std::optional<Uri> parsed = trimmed.empty() ? std::nullopt : Uri::Parse(trimmed);
    if (!parsed || !AsciiText::EqualsIgnoringCase(parsed->Scheme(), "https")) {
        error = "preview download URL must be https";
        return false;
    }
    const std::string host = parsed->Host();
    // An unset predicate allows no host. It is tested before the call because calling an empty
    // std::function throws.
    if (AsciiText::Trim(host).empty() || !isHostAllowed || !isHostAllowed(host)) {
        error = "download host not in allowlist: " + host;
        return false;
    }
    uri = std::move(parsed);
    return true;
}

bool UgcMapPreviewPolicy::TryResolveRedirect(const std::optional<Uri>& current, std::string_view location,
                                             const HostPredicate& isHostAllowed, std::optional<Uri>& next,
                                             std::string& error) {
    // This reset runs before current is read, so next must not be the same object as current.
    next.reset();
    error.clear();
    const std::string_view trimmed = AsciiText::Trim(location);
    if (current && !trimmed.empty()) {
        if (const std::optional<Uri> resolved = Uri::Resolve(*current, trimmed)) {
            // The target gets the same https and host checks as a first URL, or one hop could
            // leave the allowed hosts.
            return TryValidateDownloadUrl(resolved->ToString(), isHostAllowed, next, error);
        }
    }
    error = trimmed.empty() ? "redirect without Location" : "invalid redirect Location";
    return false;
}

bool UgcMapPreviewPolicy::TryValidateBodySize(std::string_view contentLength, std::int64_t actualBytes,
                                              std::string& error) {
    error.clear();
    const std::string_view declared = AsciiText::Trim(contentLength);
    if (!declared.empty()) {
        // A missing or unreadable Content-Length is no failure, as the received bytes decide
        // below. Exactly 8388608 passes and 8388609 is refused.
        const std::optional<std::int64_t> length = AsciiText::ParseInt64(declared);
        if (length && *length > MaxPreviewBytes) {
            error = "preview Content-Length exceeds max";
            return false;
        }
    }
    if (actualBytes < 1) {
        error = "empty preview body";
        return false;
    }
    if (actualBytes > MaxPreviewBytes) {
        error = "preview body exceeds max";
        return false;
    }
    return true;
}

bool UgcMapPreviewPolicy::TryValidateDimensions(std::int64_t width, std::int64_t height, std::string& error) {
    error.clear();
    // Sizes below 1 are reported as a failed decode; 4096 is still accepted and 4097 is not.
    if (width < 1 || height < 1) {
        error = "preview image decode failed";
        return false;
    }
    if (width > MaxPreviewDimension || height > MaxPreviewDimension) {
        error = "preview dimensions exceed max";
        return false;
    }
    return true;
}

bool UgcMapPreviewPolicy::IsRequestCurrent(std::string_view expectedMapId, std::string_view currentMapId,
                                           std::int64_t requestGeneration, std::int64_t currentGeneration,
                                           bool destroyed) {
    // The id alone is not enough: a second request for the same map has the same id but may have a
    // newer generation.
    if (requestGeneration != currentGeneration || destroyed) {
        return false;
    }
    const std::string_view expected = AsciiText::Trim(expectedMapId);
    return !expected.empty() && AsciiText::EqualsIgnoringCase(expected, AsciiText::Trim(currentMapId));
}

std::string UgcMapPreviewPolicy::RedactQuery(std::string_view url) {
    // The first of ? and # decides: "a.png?k=1#f" becomes "a.png?[redacted]", while "a.png#f?k"
    // becomes "a.png".
    const std::size_t cut = url.find_first_of("?#");
    if (cut == std::string_view::npos) {
        return std::string(url);
    }
    return std::string(url.substr(0, cut)) + (url[cut] == '?' ? "?[redacted]" : "");
}

}  // namespace Hobnook::Gameplay::Maps
