#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/maps/UgcNormalEndpointCapability.h"
#include "platform/async/AsyncSemaphore.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResult.h"
#include "platform/render/Texture2D.h"

namespace Platform::Http {
class IHttpClient;
}

namespace HN::UI::Screens {

// The only code that fetches a published user map or its preview image from
// the backend's storage: short-lived https URLs from
// the backend, the host allowlist, manual redirects checked hop by hop, byte
// caps held while streaming, and validation before any caller sees the bytes.
class UgcMapDownload {
public:
    using Json = nlohmann::ordered_json;
    using Token = Platform::Async::CancellationToken;

    struct Result {
        std::optional<std::string> json;
        std::optional<std::string> error;
        bool Ok() const { return json && !json->empty() && (!error || error->empty()); }
        static Result Success(std::string text) { return {std::move(text), std::nullopt}; }
        static Result Failure(std::string text) { return {std::nullopt, std::move(text)}; }
    };

    struct PreviewResult {
        // Belongs to the caller on success.
        std::shared_ptr<Platform::Render::Texture2D> texture;
        std::string error;
        bool Ok() const { return texture != nullptr && error.empty(); }
        static PreviewResult Failure(std::string text) { return {nullptr, std::move(text)}; }
    };

    // The streaming receiver of one request. Its callbacks run on the HTTP
    // client's worker thread; the flag is read by the watcher on the main one.
    class BoundedDownloadHandler {
    public:
        static constexpr std::size_t ReceiveBufferBytes = 32768;

        BoundedDownloadHandler(std::int32_t limit, Token cancellationToken);
        ~BoundedDownloadHandler();
        BoundedDownloadHandler(const BoundedDownloadHandler&) = delete;
        BoundedDownloadHandler& operator=(const BoundedDownloadHandler&) = delete;

        void OnContentLength(std::int64_t declaredLength);
        bool OnChunk(const std::uint8_t* data, std::int64_t length);
        bool ExceededLimit() const { return _exceeded.load(); }
        std::vector<std::uint8_t> CopyBytes() const;
        std::string ReadUtf8() const;
        std::size_t Capacity() const { return _body.capacity(); }
        std::size_t Size() const { return _body.size(); }
        void Dispose();

    private:
        std::int32_t _limit;
        Token _cancellationToken;
        std::vector<std::uint8_t> _body;
        std::atomic<bool> _exceeded{false};
    };

    static constexpr std::int32_t MaxMapBodyBytes = 2'000'000;
    static constexpr std::int32_t MaxPreviewBodyBytes = 8'388'608;
    static constexpr std::int64_t MaxPreviewPixels = 4'194'304;
    static constexpr int RequestTimeoutSeconds = 30;
    static constexpr int PresignedLifetimeSeconds = 300;
    static constexpr int MaxRequestsPerDownload = 3;
    static constexpr int CatalogPreviewBodyNestLimit = 4;
    static constexpr int WatchIntervalMs = 16;
    static constexpr const char* DownloadAllowlistPrefsKey = "HN_MapDownloadHostAllowlist";
    static constexpr const char* UploadAllowlistPrefsKey = "HN_MapUploadHostAllowlist";

    // The HTTP client the storage transfers go through (the game's own, set
    // at start-up by the backend service). Null: every fetch fails.
    static void SetHttpClient(Platform::Http::IHttpClient* http);
    static Platform::Http::IHttpClient* HttpClient();

    static Platform::Async::Task<Result> DownloadByMapIdAsync(std::string mapId, Token token = {});
    static Platform::Async::Task<Result> DownloadForCatalogPreviewByMapIdAsync(std::string mapId, Token token = {});
    static Platform::Async::Task<Result> DownloadForCatalogPreviewFromDetailData(Json data, Token token = {});
    static Platform::Async::Task<Result> DownloadFromUrlAsync(std::string url, Token token = {});
    static Platform::Async::Task<Hobnook::Gameplay::Maps::UgcVerifiedMapCapabilityResult>
    DownloadVerifiedCapabilityByMapIdAsync(std::string mapId, std::string expectedContentHash);
    static Platform::Async::Task<Hobnook::Gameplay::Maps::UgcNormalEndpointCapabilityResult>
    ProbeNormalDownloadCapabilityByMapIdAsync(std::string mapId);

    static Result ValidateInlineMapJson(std::string_view mapJson);
    static Result PreflightValidateMapJson(std::string_view mapJson);

    // Searched through at most `remainingDepth` nested "body" objects, in a loop.
    static std::string ExtractCatalogPreviewDownloadUrl(const Json* data,
                                                        int remainingDepth = CatalogPreviewBodyNestLimit);
    static bool IsCatalogPreviewSoftDeny(const Json* data);
    static bool IsHostAllowed(std::string_view host);
    static bool IsKnownCdnHost(std::string_view host);

    // Not sent at all when the token is already cancelled; watched every
    // 16 ms and aborted on cancellation or when the handler passed its cap.
    static Platform::Async::Task<Platform::Http::HttpResult> SendBoundedAsync(Platform::Http::HttpRequest request,
                                                                             BoundedDownloadHandler& handler,
                                                                             Token token);

    static Platform::Async::Task<PreviewResult> DownloadPreviewByMapIdAsync(std::string mapId, Token token = {});
    static Platform::Async::Task<PreviewResult> DownloadPreviewFromUrlAsync(std::string url, Token token = {});
    static bool TryValidatePreviewHeader(std::span<const std::uint8_t> bytes, int& width, int& height,
                                         std::string& error);

    // One preview download by map id at a time, across the whole game.
    static Platform::Async::AsyncSemaphore& PreviewPipeline();
};

}  // namespace HN::UI::Screens
