// The user-map senders of LambdaAPI and the presigned upload of map files.
#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/LambdaLog.h"
#include "backend/LambdaParams.h"
#include "backend/TextRules.h"
#include "backend/TransportFailureRules.h"
#include "platform/uri/Uri.h"

namespace Hobnook::Backend {

using Platform::Async::AsyncSemaphore;
using Platform::Async::Task;
using Platform::Http::HttpHeader;
using Platform::Http::HttpMethod;
using Platform::Http::HttpRequest;
using Platform::Http::HttpResult;

namespace {

Json UidAnd(const std::string& uid, const char* key, const LambdaAPI::NullableText& value) {
    Json params = Json::object();
    params["uid"] = uid;
    params[key] = LambdaParams::Text(value);
    return params;
}

void AddLastKey(Json& params, const Json* lastKey) {
    if (LambdaParams::IsNonEmptyObject(lastKey)) {
        params["lastKey"] = *lastKey;
    }
}

Task<PresignedUploadResult> Refused(std::string error) {
    PresignedUploadResult result;
    result.Error = std::move(error);
    return Platform::Async::FromResult(std::move(result));
}

}  // namespace

Task<ServerResponse> LambdaAPI::PublishMap(NullableText title, NullableText mapJson, int priceGems,
                                           int priceCoins, const std::string& previewBase64,
                                           const std::string& mapId) {
    Json params = UidAnd(GetCurrentUid(), "title", title);
    params["mapJson"] = LambdaParams::Text(mapJson);
    params["priceGems"] = priceGems;
    params["priceCoins"] = priceCoins;
    params["buildVersion"] = LambdaConfig::BuildMapVersion;
    if (!previewBase64.empty()) {
        params["previewBase64"] = previewBase64;
    }
    if (!mapId.empty()) {
        params["mapId"] = mapId;
    }
    return Send("publishMap", params, false);
}

Task<ServerResponse> LambdaAPI::GetMapUploadUrls(const std::string& mapId, bool includePreview,
                                                 int expiresIn) {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    params["includePreview"] = includePreview;
    params["expiresIn"] = expiresIn;
    // A blank id, or "new", asks for a new map.
    const std::string trimmed = TextRules::Trim(mapId);
    if (!trimmed.empty() && !TextRules::EqualsIgnoringCase(trimmed, "new")) {
        params["mapId"] = trimmed;
    }
    return Send("getMapUploadUrls", params, false);
}

Task<ServerResponse> LambdaAPI::GetMapDownloadUrls(NullableText mapId, bool includePreview, int expiresIn) {
    Json params = UidAnd(GetCurrentUid(), "mapId", mapId);
    params["includePreview"] = includePreview;
    params["expiresIn"] = expiresIn;
    return Send("getMapDownloadUrls", params, true);
}

Task<ServerResponse> LambdaAPI::FinalizePublishMap(NullableText title, NullableText mapId, int priceGems,
                                                   int priceCoins, bool hasPreview) {
    Json params = UidAnd(GetCurrentUid(), "title", title);
    params["mapId"] = LambdaParams::Text(mapId);
    params["priceGems"] = priceGems;
    params["priceCoins"] = priceCoins;
    params["hasPreview"] = hasPreview;
    return Send("finalizePublishMap", params, true);
}

Task<ServerResponse> LambdaAPI::GetMapDetail(NullableText mapId) {
    return Send("getMapDetail", UidAnd(GetCurrentUid(), "mapId", mapId), true);
}

Task<ServerResponse> LambdaAPI::ListNewMaps(int limit, const Json* lastKey) {
    Json params = Json::object();
    params["limit"] = limit;
    AddLastKey(params, lastKey);
    return Send("listNewMaps", params, false);
}

Task<ServerResponse> LambdaAPI::ListTopMaps(int limit, const Json* lastKey, NullableText period) {
    Json params = Json::object();
    params["limit"] = limit;
    AddLastKey(params, lastKey);
    params["period"] = LambdaParams::Text(period);
    return Send("listTopMaps", params, false);
}

Task<ServerResponse> LambdaAPI::GetMyMaps(int limit, const Json* lastKey) {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    params["limit"] = limit;
    AddLastKey(params, lastKey);
    return Send("getMyMaps", params, false);
}

Task<ServerResponse> LambdaAPI::GetLikedMaps(int limit, const Json* lastKey) {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    params["limit"] = limit;
    AddLastKey(params, lastKey);
    return Send("getLikedMaps", params, false);
}

Task<ServerResponse> LambdaAPI::GetOwnedMaps(int limit) {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    params["limit"] = limit;
    return Send("getOwnedMaps", params, false);
}

Task<ServerResponse> LambdaAPI::LikeMap(NullableText mapId, bool like) {
    Json params = UidAnd(GetCurrentUid(), "mapId", mapId);
    params["like"] = like;
    return Send("likeMap", params, true);
}

Task<ServerResponse> LambdaAPI::IncrementPlayCount(NullableText mapId) {
    Json params = Json::object();
    params["mapId"] = LambdaParams::Text(mapId);
    return Send("incrementPlayCount", params, false);
}

Task<ServerResponse> LambdaAPI::BuyMap(NullableText mapId) {
    return Send("buyMap", UidAnd(GetCurrentUid(), "mapId", mapId), true);
}

Task<ServerResponse> LambdaAPI::DeleteMap(NullableText mapId) {
    return Send("deleteMap", UidAnd(GetCurrentUid(), "mapId", mapId), true);
}

Task<ServerResponse> LambdaAPI::GetCreatorPulseSummary(bool ack) {
    Json params = Json::object();
    params["uid"] = GetCurrentUid();
    params["ack"] = ack;
    return Send("getCreatorPulseSummary", params, false);
}

Task<PresignedUploadResult> LambdaAPI::UploadToPresignedUrlAsync(std::string url, std::string bytesData,
                                                                 std::vector<HttpHeader> headers,
                                                                 std::chrono::seconds timeout) {
    // The refusals come before any slot is taken and log nothing: the
    // address carries its signature in the query.
    if (url.empty()) {
        return Refused("Empty upload URL");
    }
    const std::optional<Platform::Uri::Uri> parsed = Platform::Uri::Uri::Parse(url);
    if (!parsed || parsed->Scheme() != "https") {
        return Refused("Upload URL must be https");
    }
    const std::string host = parsed->Host();
    if (!_uploadHostAllowed || !_uploadHostAllowed(host)) {
        return Refused("Upload host not in allowlist: " + host);
    }
    return PutPresigned(std::move(url), std::move(bytesData), std::move(headers), timeout);
}

Task<PresignedUploadResult> LambdaAPI::PutPresigned(std::string url, std::string bytes,
                                                    std::vector<HttpHeader> headers, std::chrono::seconds timeout) {
    const std::shared_ptr<AsyncSemaphore> slots = _httpSlots;
    const std::shared_ptr<bool> alive = _alive;
    co_await slots->WaitAsync();

    HttpRequest request;
    request.method = HttpMethod::Put;
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.body = std::move(bytes);
    // A whole-request time-out, so that a stalled upload (a network change
    // on a phone) always gives its slot back; and no redirect, since a
    // followed 307 would hand the map and the caller's headers to a host
    // nobody checked.
    request.timeout = timeout.count() > 0 ? timeout : PresignedUploadTimeout;
    request.allowRedirect = nullptr;
    request.maxRedirects = 0;

    HttpResult answer;
    std::exception_ptr fault;
    if (*alive) {
        try {
            answer = co_await _http.Send(std::move(request));
        } catch (...) {
            fault = std::current_exception();
        }
    } else {
        answer = HttpResult::Failure(Platform::Http::HttpFailureKind::Canceled, "client shut down");
    }
    slots->Release();
    if (fault) {
        std::rethrow_exception(fault);
    }

    PresignedUploadResult result;
    result.ResponseCode = answer.response.status;
    if (answer.Answered()) {
        const int status = answer.response.status;
        if (status < 200 || status > 299) {
            LambdaLog::Error("UploadToPresignedUrlAsync: HTTP " + std::to_string(status));
            result.Error = "HTTP error: " + std::to_string(status);
        }
    } else {
        const int code = TransportFailureRules::MapTransportFailure(answer.failure, answer.error);
        LambdaLog::Error("UploadToPresignedUrlAsync: Request error: " + std::to_string(code));
        result.Error = "Connection error: " + std::to_string(code);
    }
    co_return result;
}

}  // namespace Hobnook::Backend
