/*
 * Turns a map id, a backend reply or a bare URL into checked map text or a decoded preview
 * texture. By-id calls ask LambdaAPI for a URL and hand it to a by-URL download; map and preview
 * downloads meet in FetchGuarded, which sends one bounded request per hop and collects the body in
 * a BoundedDownloadHandler. Map text then goes through ValidateInlineMapJson, preview bytes
 * through a header check and a decode. Failures come back as text in the result. Shared state is
 * the HTTP client pointer, which must be set before a fetch can succeed, and the one-slot preview
 * gate.
 */
#include "ui/screens/maps/UgcMapDownload.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "backend/LambdaAPI.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapText.h"
#include "gameplay/maps/UgcMapPreviewPolicy.h"
#include "gameplay/maps/UgcMapSecurity.h"
#include "platform/async/CanceledError.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/Delay.h"
#include "platform/engine/AsciiText.h"
#include "platform/http/IHttpClient.h"
#include "platform/uri/Uri.h"

namespace HN::UI::Screens {

using Hobnook::Gameplay::Maps::MapDocument;
using Hobnook::Gameplay::Maps::MapText;
using Hobnook::Gameplay::Maps::UgcMapPreviewPolicy;
using Hobnook::Gameplay::Maps::UgcMapSecurity;
using Hobnook::Gameplay::Maps::UgcNormalEndpointCapability;
using Hobnook::Gameplay::Maps::UgcNormalEndpointCapabilityResult;
using Hobnook::Gameplay::Maps::UgcVerifiedMapCapabilityResult;
using Platform::Async::Task;
using Platform::Engine::AsciiText;
using Platform::Http::HttpFailureKind;
using Platform::Http::HttpRequest;
using Platform::Http::HttpResult;
using Platform::Uri::Uri;

namespace {

// Borrowed pointer: nothing here deletes it, so the client has to outlive the fetches that use it.
// While it is null, SendBoundedAsync answers with a failure instead of sending.
Platform::Http::IHttpClient* g_http = nullptr;

constexpr const char* OfflineText = "offline \u2014 LambdaAPI null";

// Picks the body cap, the URL and redirect rules, the error wording and the output field inside
// FetchGuarded, so that one loop can serve both downloads.
enum class Kind { Map, Preview };

// When error is set, the other fields are still empty. On success a map fills text and a preview
// fills bytes. contentLength is the raw header of the final response, empty if it was absent, and
// the callers check it themselves.
struct FetchOutcome {
    std::optional<std::string> error;
    std::vector<std::uint8_t> bytes;
    std::string text;
    std::string contentLength;
};

// The first URL and every hop: absolute https on an allowed host. The URL is
// trimmed here exactly as the access check trims it.
std::optional<std::string> ValidateHop(Kind kind, const std::string& url, std::optional<Uri>& uri) {
    // The preview rules live in UgcMapPreviewPolicy, which gets the allowlist as a callback. The
    // map rules are written out below, so a change to one kind does not carry over to the other.
    if (kind == Kind::Preview) {
        std::string error;
        if (!UgcMapPreviewPolicy::TryValidateDownloadUrl(
                url, [](std::string_view host) { return UgcMapSecurity::IsHostAllowed(host); }, uri, error)) {
            return error;
        }
        return std::nullopt;
    }
    // Cleared first so that a refused URL cannot leave an older value behind. The caller
    // dereferences uri without a test, which holds because it is filled before the map path
    // returns nullopt.
    uri.reset();
    const std::string_view trimmed = AsciiText::Trim(url);
    std::optional<Uri> parsed = trimmed.empty() ? std::nullopt : Uri::Parse(trimmed);
    if (!parsed || !AsciiText::EqualsIgnoringCase(parsed->Scheme(), "https")) {
        return std::string("map download URL must be https");
    }
    if (!UgcMapSecurity::IsHostAllowed(parsed->Host())) {
        return "download host not in allowlist: " + parsed->Host();
    }
    uri = std::move(parsed);
    return std::nullopt;
}

// Turns a Location header into the next URL to try. current is the URL that was just requested,
// the base a relative Location needs. A map target is not checked against the allowlist here:
// FetchGuarded feeds next back to ValidateHop before sending anything to it.
std::optional<std::string> ResolveHop(Kind kind, const Uri& current, const std::optional<std::string>& location,
                                      std::string& next) {
    if (kind == Kind::Preview) {
        std::optional<Uri> resolved;
        std::string error;
        if (!UgcMapPreviewPolicy::TryResolveRedirect(
                current, location.value_or(""),
                [](std::string_view host) { return UgcMapSecurity::IsHostAllowed(host); }, resolved, error)) {
            return error;
        }
        next = resolved->ToString();
        return std::nullopt;
    }
    if (!location || location->empty()) {
        return std::string("redirect without Location");
    }
    std::optional<Uri> resolved = Uri::Resolve(current, *location);
    // A Location that cannot be resolved against the current URL gets a second chance as an
    // absolute URL of its own.
    if (!resolved) {
        resolved = Uri::Parse(*location);
    }
    if (!resolved) {
        return std::string("invalid redirect Location");
    }
    next = resolved->ToString();
    return std::nullopt;
}

// Says why a request did not succeed. With no answer there is no usable status, so the client's
// error text is used, or the name of the failure kind if that text is empty; with an answer the
// status is given, for example "HTTP 404".
std::string ClientError(const HttpResult& result) {
    if (!result.Answered()) {
        return result.error.empty() ? std::string(Platform::Http::ToString(result.failure)) : result.error;
    }
    return "HTTP " + std::to_string(result.response.status);
}

// The hop loop shared by the map and the preview: no automatic redirects,
// each hop validated again, at most three requests.
Task<FetchOutcome> FetchGuarded(Kind kind, std::string firstUrl, UgcMapDownload::Token token) {
    FetchOutcome out;
    // The cap applies to each request by itself: 2,000,000 bytes for a map, 8,388,608 for a
    // preview.
    const std::int32_t limit = kind == Kind::Map ? UgcMapDownload::MaxMapBodyBytes : UgcMapDownload::MaxPreviewBodyBytes;
    std::string current = std::move(firstUrl);
    int hops = 0;
    while (true) {
        std::optional<Uri> uri;
        if (std::optional<std::string> invalid = ValidateHop(kind, current, uri)) {
            out.error = std::move(invalid);
            break;
        }
        // A new handler per hop, because its exceeded flag is never reset and its body only grows.
        // Bytes from a redirect answer therefore cannot end up in the final body.
        UgcMapDownload::BoundedDownloadHandler handler(limit, token);
        HttpRequest request;
        request.method = Platform::Http::HttpMethod::Get;
        request.url = uri->ToString();
        request.timeout = std::chrono::seconds(UgcMapDownload::RequestTimeoutSeconds);
        // A 3xx has to come back to this loop as an ordinary answer. If the client followed it
        // alone, the target would be contacted before ValidateHop had seen it.
        request.allowRedirect = nullptr;
        request.maxRedirects = 0;
        // The handler caps only a 2xx body it is streamed; the client's own cap holds the
        // body of every other status (an error page, a redirect) to the same size.
        request.maxBodyBytes = static_cast<std::uint64_t>(limit);
        const HttpResult result = co_await UgcMapDownload::SendBoundedAsync(std::move(request), handler, token);
        // The order of these tests decides the message. Cancellation and an exceeded cap both make
        // SendBoundedAsync abort the request, so they are tested before the general failure
        // branch, which would otherwise report them as a plain failed download.
        if (token.IsCancellationRequested()) {
            out.error = "cancelled";
            break;
        }
        if (handler.ExceededLimit() || result.failure == HttpFailureKind::TooLarge) {
            out.error = kind == Kind::Map ? "body exceeds MaxJsonChars" : "preview body exceeds max";
            break;
        }
        const int status = result.response.status;
        if (result.Answered() && status >= 300 && status <= 399) {
            std::string next;
            if (std::optional<std::string> bad = ResolveHop(kind, *uri, result.response.Header("Location"), next)) {
                out.error = std::move(bad);
                break;
            }
            current = std::move(next);
            ++hops;
            // Counts redirects received, not followed. The first two lead to requests two and
            // three; a redirect in answer to the third makes hops 3 and ends the loop. The
            // Location is resolved first, so a bad one is reported as such even on the last hop.
            if (hops >= UgcMapDownload::MaxRequestsPerDownload) {
                out.error = "too many redirects";
                break;
            }
            continue;
        }
        if (!result.Answered() || status < 200 || status > 299) {
            out.error = (kind == Kind::Map ? "download failed: " : "preview download failed: ") + ClientError(result);
            break;
        }
        // Reached only with a 2xx answer. The body must be copied out here, since the handler is
        // destroyed when this iteration ends.
        out.contentLength = result.response.Header("Content-Length").value_or("");
        if (kind == Kind::Map) {
            out.text = handler.ReadUtf8();
        } else {
            out.bytes = handler.CopyBytes();
        }
        break;
    }
    co_return out;
}

// fault must not be null, because std::rethrow_exception requires a real exception. Callers test
// it first or know that a catch has filled it.
std::string ErrorOf(std::exception_ptr fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Tells a cancelled wait from a real error by rethrowing and matching the type, so the preview
// paths can report "cancelled" instead of the exception's own text. Like ErrorOf, it needs a
// non-null fault.
bool IsCancellation(std::exception_ptr fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const Platform::Async::CanceledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Returns a pointer into the given object, valid only while that object lives unchanged. A missing
// key and a value of another type both give null, and find on a non-object simply finds nothing.
template <typename J>
const J* ObjectAt(const J& object, const char* key) {
    const auto it = object.find(key);
    return (it != object.end() && it->is_object()) ? &*it : nullptr;
}

// Only a JSON boolean true counts. The string "true" or the number 1 gives false, and get<bool> is
// not reached for them, so it cannot throw.
template <typename J>
bool TrueAt(const J& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->template get<bool>();
}

std::string Trimmed(const std::string& text) { return std::string(AsciiText::Trim(text)); }

}  // namespace

// ---- handler ----

UgcMapDownload::BoundedDownloadHandler::BoundedDownloadHandler(std::int32_t limit, Token cancellationToken)
    : _limit(limit), _cancellationToken(std::move(cancellationToken)) {}

UgcMapDownload::BoundedDownloadHandler::~BoundedDownloadHandler() { Dispose(); }

// Lets an honest header end the transfer before the body is stored. It only raises the flag; the
// stop comes from the next OnChunk returning false or from the watch loop in SendBoundedAsync. A
// declared length equal to the limit is still allowed.
void UgcMapDownload::BoundedDownloadHandler::OnContentLength(std::int64_t declaredLength) {
    if (declaredLength > _limit) {
        _exceeded = true;
    }
}

// Appends one piece of the body, or returns false to refuse it. The cap is checked before the
// copy, so _body never holds more than _limit bytes. A refusal for cancellation or a null pointer
// leaves the exceeded flag alone and so is not reported as an oversized body.
bool UgcMapDownload::BoundedDownloadHandler::OnChunk(const std::uint8_t* data, std::int64_t length) {
    if (_cancellationToken.IsCancellationRequested() || _exceeded) {
        return false;
    }
    // Comparing with the room left avoids adding an unchecked length to the size. With a limit of
    // 2,000,000 and 1,999,000 bytes held, room is 1,000: a chunk of 1,000 fits, and one of 1,001
    // is refused whole, not cut.
    const std::int64_t room = static_cast<std::int64_t>(_limit) - static_cast<std::int64_t>(_body.size());
    if (length < 0 || length > room) {
        _exceeded = true;
        return false;
    }
    if (data == nullptr && length > 0) {
        return false;
    }
    const std::size_t needed = _body.size() + static_cast<std::size_t>(length);
    if (needed > _body.capacity()) {
        // Doubling keeps the number of reallocations low, and the min stops the request at the
        // cap: 1,048,576 would double to 2,097,152 but is held to 2,000,000 for a map. That is
        // still enough, since the room check has already kept needed within _limit.
        const std::size_t grown = std::max({needed, std::size_t{1024}, _body.capacity() * 2});
        _body.reserve(std::min(static_cast<std::size_t>(_limit), grown));
    }
    _body.insert(_body.end(), data, data + length);
    return true;
}

std::vector<std::uint8_t> UgcMapDownload::BoundedDownloadHandler::CopyBytes() const { return _body; }

// Drops leading byte order marks, repeated ones too, because the loop goes on while the next three
// bytes match. A body made up only of marks becomes an empty string, which DownloadFromUrlAsync
// reports as an empty map. The bytes are not checked for valid UTF-8 here.
std::string UgcMapDownload::BoundedDownloadHandler::ReadUtf8() const {
    std::size_t start = 0;
    while (_body.size() - start >= 3 && _body[start] == 0xEF && _body[start + 1] == 0xBB && _body[start + 2] == 0xBF) {
        start += 3;
    }
    return std::string(reinterpret_cast<const char*>(_body.data()) + start, _body.size() - start);
}

void UgcMapDownload::BoundedDownloadHandler::Dispose() {
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // Calling it again does no harm, so the destructor may follow an earlier explicit call.
    std::vector<std::uint8_t>().swap(_body);
}

// ---- module ----

void UgcMapDownload::SetHttpClient(Platform::Http::IHttpClient* http) { g_http = http; }
Platform::Http::IHttpClient* UgcMapDownload::HttpClient() { return g_http; }

bool UgcMapDownload::IsHostAllowed(std::string_view host) { return UgcMapSecurity::IsHostAllowed(host); }
bool UgcMapDownload::IsKnownCdnHost(std::string_view host) { return UgcMapSecurity::IsKnownCdnHost(host); }

Platform::Async::AsyncSemaphore& UgcMapDownload::PreviewPipeline() {
    // Allocated once and never deleted, so a download still waiting at shutdown does not meet a
    // gate that a static destructor has already torn down.
    static Platform::Async::AsyncSemaphore* gate = new Platform::Async::AsyncSemaphore(1, 1);
    return *gate;
}

Task<HttpResult> UgcMapDownload::SendBoundedAsync(HttpRequest request, BoundedDownloadHandler& handler, Token token) {
    HttpResult result;
    // Read once, so the null test and the call below use the same client even if SetHttpClient
    // runs in between.
    Platform::Http::IHttpClient* http = g_http;
    if (token.IsCancellationRequested()) {
        result = HttpResult::Failure(HttpFailureKind::Canceled, "cancelled");
    } else if (http == nullptr) {
        result = HttpResult::Failure(HttpFailureKind::Other, "no HTTP client");
    } else {
        // The callbacks keep a plain pointer to the handler, so the handler must stay alive until
        // the send has finished. The caller's frame owns it and stays suspended on this task.
        BoundedDownloadHandler* receiver = &handler;
        request.onContentLength = [receiver](std::int64_t declared) {
            receiver->OnContentLength(declared);
            return true;
        };
        request.onChunk = [receiver](const std::uint8_t* data, std::size_t size) {
            return receiver->OnChunk(data, static_cast<std::int64_t>(size));
        };
        // A separate source, because there are two reasons to stop: the caller's token and the
        // handler's cap. The client sees only this one, and the caller's token is not touched by
        // an oversized body.
        Platform::Async::CancellationSource abort;
        Task<HttpResult> sending = http->Send(std::move(request), abort.Token());
        while (!sending.IsCompleted()) {
            if (token.IsCancellationRequested() || handler.ExceededLimit()) {
                abort.Cancel();
                break;
            }
            co_await Platform::Async::Delay(std::chrono::milliseconds(WatchIntervalMs));
        }
        // Awaited after an abort as well. Returning while the request was still running would let
        // the caller destroy the handler that the callbacks point to.
        result = co_await sending;
    }
    co_return result;
}

UgcMapDownload::Result UgcMapDownload::ValidateInlineMapJson(std::string_view mapJson) {
    if (mapJson.empty()) {
        return Result::Failure("empty mapJson");
    }
    // The cheap byte count goes first. UTF-8 text never has more UTF-16 units than bytes, so text
    // within the limit in bytes needs no counting. Beyond it the units decide: a three-byte
    // character counts as one unit and a four-byte one as two, so longer byte counts can still
    // pass.
    if (mapJson.size() > MapDocument::MaxJsonChars && MapText::Utf16Length(mapJson) > MapDocument::MaxJsonChars) {
        return Result::Failure("inline mapJson exceeds MaxJsonChars");
    }
    const MapDocument::ReadResult read = MapDocument::TryFromJson(mapJson, false);
    if (!read.Ok()) {
        return Result::Failure(read.error->empty() ? std::string("invalid mapJson") : *read.error);
    }
    // The parse serves only as a test: the caller gets the original text back, not a rewritten
    // form. PreflightValidateMapJson, in contrast, returns the normalized text.
    return Result::Success(std::string(mapJson));
}

UgcMapDownload::Result UgcMapDownload::PreflightValidateMapJson(std::string_view mapJson) {
    std::optional<std::string> normalized;
    if (std::optional<std::string> error = UgcMapSecurity::PreflightValidateMapJson(mapJson, normalized)) {
        return Result::Failure(std::move(*error));
    }
    // Relies on UgcMapSecurity filling normalized whenever it returns no error; the value is
    // dereferenced without a test.
    return Result::Success(std::move(*normalized));
}

Task<UgcMapDownload::Result> UgcMapDownload::DownloadFromUrlAsync(std::string url, Token token) {
    Result result;
    if (token.IsCancellationRequested()) {
        result = Result::Failure("cancelled");
    } else if (url.empty()) {
        // Only a truly empty string stops here. A URL of nothing but spaces goes on to
        // ValidateHop, which trims it and refuses it as not https.
        result = Result::Failure("empty url");
    } else {
        std::exception_ptr fault;
        FetchOutcome fetched;
        try {
            fetched = co_await FetchGuarded(Kind::Map, std::move(url), token);
        } catch (...) {
            fault = std::current_exception();
        }
        if (fault) {
            result = Result::Failure(ErrorOf(fault));
        } else if (fetched.error) {
            result = Result::Failure(*fetched.error);
        } else {
            // Checks the declared size of the final response on top of the streamed count. A
            // missing or unreadable header gives no number and is passed over, since the handler
            // has already bounded the bytes received.
            const std::optional<std::int64_t> declared =
                AsciiText::ParseInt64(AsciiText::Trim(fetched.contentLength));
            if (declared && *declared > MaxMapBodyBytes) {
                result = Result::Failure("Content-Length exceeds max");
            } else if (fetched.text.empty()) {
                result = Result::Failure("empty map body");
            } else {
                result = ValidateInlineMapJson(fetched.text);
            }
        }
    }
    co_return result;
}

Task<UgcMapDownload::Result> UgcMapDownload::DownloadByMapIdAsync(std::string mapId, Token token) {
    Result result;
    Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance();
    if (token.IsCancellationRequested()) {
        result = Result::Failure("cancelled");
    } else if (AsciiText::Trim(mapId).empty()) {
        result = Result::Failure("empty mapId");
    } else if (api == nullptr) {
        result = Result::Failure(OfflineText);
    } else {
        std::exception_ptr fault;
        try {
            // The URL is requested just before it is used, with a lifetime of 300 passed along.
            // The second argument is false here and true in the preview path, which reads its URL
            // from the reply with a different extractor.
            const Hobnook::Backend::ServerResponse reply =
                co_await api->GetMapDownloadUrls(Trimmed(mapId), false, PresignedLifetimeSeconds);
            if (reply.IsError()) {
                result = Result::Failure("GetMapDownloadUrls: " + reply.ErrorMessage());
            } else {
                std::string url = UgcNormalEndpointCapability::ExtractNormalDownloadUrl(reply.JsonData());
                if (url.empty()) {
                    result = Result::Failure("no map download URL in response");
                } else {
                    result = co_await DownloadFromUrlAsync(std::move(url), token);
                }
            }
        } catch (...) {
            fault = std::current_exception();
        }
        if (fault) {
            result = Result::Failure(ErrorOf(fault));
        }
    }
    co_return result;
}

Task<UgcMapDownload::Result> UgcMapDownload::DownloadForCatalogPreviewByMapIdAsync(std::string mapId, Token token) {
    Result result;
    Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance();
    if (token.IsCancellationRequested()) {
        result = Result::Failure("cancelled");
    } else if (AsciiText::Trim(mapId).empty()) {
        result = Result::Failure("empty mapId");
    } else if (api == nullptr) {
        result = Result::Failure(OfflineText);
    } else {
        std::exception_ptr fault;
        try {
            const Hobnook::Backend::ServerResponse reply = co_await api->GetMapDetail(Trimmed(mapId));
            if (reply.IsError()) {
                result = Result::Failure("GetMapDetail: " + reply.ErrorMessage());
            } else {
                // Copied out of the reply, since the next coroutine takes its data by value. A
                // reply without data becomes a JSON null, which yields no URL and ends as "no
                // preview map URL in detail response".
                Json data = reply.JsonData() != nullptr ? *reply.JsonData() : Json();
                result = co_await DownloadForCatalogPreviewFromDetailData(std::move(data), token);
            }
        } catch (...) {
            fault = std::current_exception();
        }
        if (fault) {
            result = Result::Failure(ErrorOf(fault));
        }
    }
    co_return result;
}

Task<UgcMapDownload::Result> UgcMapDownload::DownloadForCatalogPreviewFromDetailData(Json data, Token token) {
    Result result;
    if (token.IsCancellationRequested()) {
        result = Result::Failure("cancelled");
    } else {
        std::string url = ExtractCatalogPreviewDownloadUrl(&data);
        if (AsciiText::Trim(url).empty()) {
            result = Result::Failure("no preview map URL in detail response");
        } else {
            result = co_await DownloadFromUrlAsync(std::move(url), token);
        }
    }
    co_return result;
}

// Recognizes a reply that withholds the map without being a failed call, by either spelling of the
// blocked flag or by the text paid_map_not_owned in any letter case. "error" is looked at only
// when "message" is absent. Null or non-object data is not a denial.
bool UgcMapDownload::IsCatalogPreviewSoftDeny(const Json* data) {
    if (data == nullptr || !data->is_object()) {
        return false;
    }
    if (TrueAt(*data, "json_url_blocked") || TrueAt(*data, "jsonUrlBlocked")) {
        return true;
    }
    const char* key = data->contains("message") ? "message" : "error";
    const auto it = data->find(key);
    return it != data->end() && it->is_string() &&
           AsciiText::ContainsIgnoringCase(it->get_ref<const std::string&>(), "paid_map_not_owned");
}

// Looks for the URL level by level, going down through "body". A denial at a level ends the search
// before that level's URL is read, and the result is then empty, as it is when nothing is found.
// With the default depth of 4, the outer object and up to four nested bodies are examined.
std::string UgcMapDownload::ExtractCatalogPreviewDownloadUrl(const Json* data, int remainingDepth) {
    const Json* level = data;
    while (level != nullptr && level->is_object() && !IsCatalogPreviewSoftDeny(level)) {
        const Json* taken = nullptr;
        // The first key with a non-null value wins, in this order. If that value turns out blank
        // or not a string, the other keys of this level are not tried, nor is json.url; the search
        // moves on to "body".
        for (const char* key : {"json_url", "jsonUrl", "mapDownloadUrl"}) {
            const auto it = level->find(key);
            if (it != level->end() && !it->is_null()) {
                taken = &*it;
                break;
            }
        }
        if (taken == nullptr) {
            if (const Json* json = ObjectAt(*level, "json")) {
                const auto it = json->find("url");
                taken = it != json->end() ? &*it : nullptr;
            }
        }
        if (taken != nullptr && taken->is_string()) {
            const std::string_view value = AsciiText::Trim(taken->get_ref<const std::string&>());
            if (!value.empty()) {
                return std::string(value);
            }
        }
        if (remainingDepth < 1) {
            break;
        }
        --remainingDepth;
        level = ObjectAt(*level, "body");
    }
    return {};
}

Task<UgcVerifiedMapCapabilityResult> UgcMapDownload::DownloadVerifiedCapabilityByMapIdAsync(
    std::string mapId, std::string expectedContentHash) {
    UgcVerifiedMapCapabilityResult result;
    Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance();
    if (AsciiText::Trim(mapId).empty()) {
        result.Reason = "empty mapId";
    } else if (AsciiText::Trim(expectedContentHash).empty()) {
        result.Reason = "empty room map hash";
    } else if (api == nullptr) {
        result.Reason = OfflineText;
    } else {
        std::exception_ptr fault;
        try {
            const Hobnook::Backend::ServerResponse reply =
                co_await api->GetMapDownloadUrls(Trimmed(mapId), false, PresignedLifetimeSeconds);
            const UgcNormalEndpointCapabilityResult endpoint =
                UgcNormalEndpointCapability::Evaluate(reply.IsError(), &reply.ErrorMessage(), reply.JsonData());
            if (!endpoint.Allowed) {
                // A refused endpoint goes through the same verifier with no payload, so refusals
                // and downloads both get their result from one place. Nothing is downloaded in
                // this case.
                result = UgcNormalEndpointCapability::VerifyDownloadedPayload(endpoint, nullptr, "", expectedContentHash);
            } else {
                // This method takes no token, so it passes a default one. A failed download is not
                // returned at once either: its error text goes to the verifier along with the
                // expected hash.
                const Result fetched = co_await DownloadFromUrlAsync(
                    UgcNormalEndpointCapability::ExtractNormalDownloadUrl(reply.JsonData()), Token());
                result = UgcNormalEndpointCapability::VerifyDownloadedPayload(
                    endpoint, fetched.json ? &*fetched.json : nullptr, fetched.error.value_or(""), expectedContentHash);
            }
        } catch (...) {
            fault = std::current_exception();
        }
        if (fault) {
            result = UgcVerifiedMapCapabilityResult{false, false, ErrorOf(fault), "", ""};
        }
    }
    co_return result;
}

// Judges the backend's reply only; no map is fetched from storage. It sends the same request as
// the verified download, so both evaluate the same kind of answer.
Task<UgcNormalEndpointCapabilityResult> UgcMapDownload::ProbeNormalDownloadCapabilityByMapIdAsync(std::string mapId) {
    UgcNormalEndpointCapabilityResult result;
    Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance();
    if (AsciiText::Trim(mapId).empty()) {
        result.Reason = "empty mapId";
    } else if (api == nullptr) {
        result.Reason = OfflineText;
    } else {
        std::exception_ptr fault;
        try {
            const Hobnook::Backend::ServerResponse reply =
                co_await api->GetMapDownloadUrls(Trimmed(mapId), false, PresignedLifetimeSeconds);
            result = UgcNormalEndpointCapability::Evaluate(reply.IsError(), &reply.ErrorMessage(), reply.JsonData());
        } catch (...) {
            fault = std::current_exception();
        }
        if (fault) {
            result = UgcNormalEndpointCapabilityResult{false, false, ErrorOf(fault)};
        }
    }
    co_return result;
}

// ---- preview ----

bool UgcMapDownload::TryValidatePreviewHeader(std::span<const std::uint8_t> b, int& width, int& height,
                                              std::string& error) {
    // Outputs are set for failure first, so the bare false returns below already carry a message
    // and zero sizes. Reading the size from the header lets an oversized image be refused before
    // LoadImage has to decode it.
    width = 0;
    height = 0;
    error = "unsupported or malformed preview image header";
    if (b.empty()) {
        return false;
    }
    const auto be32 = [&b](std::size_t at) {
        return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
               std::uint32_t{b[at + 3]};
    };
    const auto be16 = [&b](std::size_t at) { return (std::uint32_t{b[at]} << 8) | std::uint32_t{b[at + 1]}; };
    static constexpr std::uint8_t PngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    std::int64_t w = 0;
    std::int64_t h = 0;
    const std::size_t n = b.size();
    // 33 bytes is the signature (8) plus a whole IHDR chunk: length (4), type (4), data (13) and
    // CRC (4). The bound also makes the reads at 16 and 20 safe to index.
    if (n >= 33 && std::equal(PngSignature, PngSignature + 8, b.begin()) && be32(8) == 13 && b[12] == 73 &&
        b[13] == 72 && b[14] == 68 && b[15] == 82) {
        w = be32(16);
        h = be32(20);
    } else if (n >= 4 && b[0] == 255 && b[1] == 216) {
        bool found = false;
        std::size_t pos = 2;
        while (pos < n) {
            if (b[pos] != 255) {
                return false;
            }
            std::size_t m = pos + 1;
            // JPEG allows extra 255 fill bytes before a marker. m ends on the marker code and ff
            // on the last 255 before it, and the offsets below count from there.
            while (m < n && b[m] == 255) {
                ++m;
            }
            if (m >= n) {
                return false;
            }
            const std::size_t ff = m - 1;
            const std::uint8_t marker = b[m];
            // These markers stand alone with no length field, so the walk steps just past them.
            // Reading a length here would take it from unrelated bytes.
            if (marker == 1 || (marker >= 208 && marker <= 215)) {
                pos = m + 1;
                continue;
            }
            if (marker == 217) {
                return false;
            }
            // Compressed data starts after this marker and no longer splits into segments, so the
            // walk ends. If no frame header came before it, w and h are still 0 when they reach
            // the dimension check.
            if (marker == 218) {
                break;
            }
            if (n - ff < 4 || m + 2 >= n) {
                return false;
            }
            const std::size_t length = be16(m + 1);
            // The length counts its own two bytes, so less than 2 is malformed and would keep the
            // walk from moving on properly. The upper bound keeps the segment inside the buffer,
            // which also covers the size reads below.
            if (length < 2 || length > n - (m + 1)) {
                return false;
            }
            // Frame headers carry the image size; 196, 200 and 204 lie in the same range but are
            // not frame headers. The walk goes on after the first one so that a second, which
            // could state another size, is refused.
            if (marker >= 192 && marker <= 207 && marker != 196 && marker != 200 && marker != 204) {
                if (length < 8 || found) {
                    return false;
                }
                // From ff: two marker bytes, two length bytes, one precision byte, then height and
                // width at two bytes each. A length of at least 8 covers them all.
                h = be16(ff + 5);
                w = be16(ff + 7);
                found = true;
            }
            pos = ff + 2 + length;
        }
    }
    if (!UgcMapPreviewPolicy::TryValidateDimensions(w, h, error)) {
        return false;
    }
    // The sides are 64-bit, so two 16-bit JPEG sides cannot overflow: 65535 x 65535 is
    // 4,294,836,225, too much for an int. 2048 x 2048 is exactly 4,194,304 and passes; one more
    // row is refused.
    if (w * h > MaxPreviewPixels) {
        error = "preview pixel count exceeds max";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    error.clear();
    return true;
}

Task<UgcMapDownload::PreviewResult> UgcMapDownload::DownloadPreviewFromUrlAsync(std::string url, Token token) {
    PreviewResult result;
    std::exception_ptr fault;
    try {
        if (token.IsCancellationRequested()) {
            result = PreviewResult::Failure("cancelled");
        } else {
            std::optional<Uri> first;
            std::string error;
            if (!UgcMapPreviewPolicy::TryValidateDownloadUrl(
                    url, [](std::string_view host) { return UgcMapDownload::IsHostAllowed(host); }, first, error)) {
                result = PreviewResult::Failure(error);
            } else {
                // The parsed form of the URL is passed on, and the loop validates it again as its
                // first hop.
                const FetchOutcome fetched = co_await FetchGuarded(Kind::Preview, first->ToString(), token);
                int width = 0;
                int height = 0;
                if (fetched.error) {
                    result = PreviewResult::Failure(*fetched.error);
                } else if (!UgcMapPreviewPolicy::TryValidateBodySize(
                               fetched.contentLength, static_cast<std::int64_t>(fetched.bytes.size()), error)) {
                    result = PreviewResult::Failure(error);
                } else if (!TryValidatePreviewHeader(fetched.bytes, width, height, error)) {
                    result = PreviewResult::Failure(error);
                } else if (token.IsCancellationRequested()) {
                    result = PreviewResult::Failure("cancelled");
                } else {
                    // The 2 x 2 size is only a starting value; after LoadImage the texture must
                    // have the size read from the header.
                    auto texture = std::make_shared<Platform::Render::Texture2D>(
                        2, 2, Platform::Render::TextureFormat::RGBA32, false);
                    if (!texture->LoadImage(fetched.bytes, true)) {
                        result = PreviewResult::Failure("preview image decode failed");
                    } else if (texture->Width() != width || texture->Height() != height) {
                        // Tested again because the decode runs without a pause and may take a
                        // while; a caller that has given up should not be handed a texture.
                        result = PreviewResult::Failure("preview dimensions differ from header");
                    } else if (token.IsCancellationRequested()) {
                        result = PreviewResult::Failure("cancelled");
                    } else {
                        texture->SetName("UgcMapPreview");
                        result = PreviewResult{std::move(texture), ""};
                    }
                    // A texture not handed over is released here.
                }
            }
        }
    } catch (...) {
        fault = std::current_exception();
    }
    if (fault) {
        result = PreviewResult::Failure(IsCancellation(fault) ? std::string("cancelled") : ErrorOf(fault));
    }
    co_return result;
}

Task<UgcMapDownload::PreviewResult> UgcMapDownload::DownloadPreviewByMapIdAsync(std::string mapId, Token token) {
    PreviewResult result;
    if (token.IsCancellationRequested()) {
        result = PreviewResult::Failure("cancelled");
    } else if (AsciiText::Trim(mapId).empty()) {
        result = PreviewResult::Failure("empty mapId");
    } else {
        Platform::Async::AsyncSemaphore& gate = PreviewPipeline();
        bool entered = false;
        std::exception_ptr fault;
        try {
            // The wait itself obeys the token, so a queued preview can be cancelled before its
            // turn. entered becomes true only after the wait succeeds; otherwise fault is set,
            // which the ErrorOf call below depends on.
            co_await gate.WaitAsync(token);
            entered = true;
        } catch (...) {
            fault = std::current_exception();
        }
        if (!entered) {
            result = PreviewResult::Failure(IsCancellation(fault) || token.IsCancellationRequested()
                                                ? std::string("cancelled")
                                                : ErrorOf(fault));
        } else {
            // Created only once the slot is held, as releasing a slot never taken would let two
            // downloads run together. It sits outside the try, so the slot is kept through the URL
            // request, the download and the decode, and is given back on failure too.
            Platform::Async::AsyncSemaphore::ScopedRelease release(gate);
            try {
                Hobnook::Backend::LambdaAPI* api = Hobnook::Backend::LambdaAPI::Instance();
                if (token.IsCancellationRequested()) {
                    result = PreviewResult::Failure("cancelled");
                } else if (api == nullptr) {
                    result = PreviewResult::Failure(OfflineText);
                } else {
                    // Asked for after the gate, not before, so time spent in the queue does not
                    // use up the lifetime of the URL.
                    const Hobnook::Backend::ServerResponse reply =
                        co_await api->GetMapDownloadUrls(Trimmed(mapId), true, PresignedLifetimeSeconds);
                    if (token.IsCancellationRequested()) {
                        result = PreviewResult::Failure("cancelled");
                    } else if (reply.IsError()) {
                        result = PreviewResult::Failure("GetMapDownloadUrls: " + reply.ErrorMessage());
                    } else {
                        std::string url = UgcMapPreviewPolicy::ExtractPreviewUrl(reply.JsonData());
                        if (url.empty()) {
                            result = PreviewResult::Failure("no preview download URL in response");
                        } else {
                            result = co_await DownloadPreviewFromUrlAsync(std::move(url), token);
                        }
                    }
                }
            } catch (...) {
                fault = std::current_exception();
            }
            if (fault) {
                result = PreviewResult::Failure(IsCancellation(fault) ? std::string("cancelled") : ErrorOf(fault));
            }
        }
    }
    co_return result;
}

}  // namespace HN::UI::Screens
