/*
 * Forwards the publish calls to the backend client and hands back the tasks that client returns.
 * The client is looked up afresh on each call, so nothing here holds on to it between calls.
 * Available() tells whether the lookup would succeed at that moment; a forwarding call made
 * without a client throws instead of returning a task.
 */
#include "ui/screens/maps/editor/LambdaPublishMapBackend.h"

#include <stdexcept>

#include "backend/LambdaAPI.h"

namespace HN::UI::Screens {

using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::PresignedUploadResult;
using Hobnook::Backend::ServerResponse;
using Platform::Async::Task;

namespace {

// Turns a null instance into an exception. The forwarding methods are plain functions, not
// coroutines, so the throw reaches the caller at once, before there is a task to await.
LambdaAPI& Api() {
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        throw std::runtime_error("LambdaAPI unavailable");
    }
    return *api;
}

}  // namespace

bool LambdaPublishMapBackend::Available() const {
    return LambdaAPI::Instance() != nullptr;
}

Task<ServerResponse> LambdaPublishMapBackend::PublishMap(std::string title, std::string mapJson, int priceGems,
                                                         int priceCoins, std::string previewBase64,
                                                         std::string mapId) {
    return Api().PublishMap(std::move(title), std::move(mapJson), priceGems, priceCoins, previewBase64, mapId);
}

Task<ServerResponse> LambdaPublishMapBackend::GetMapUploadUrls(std::string mapId, bool includePreview,
                                                               int expiresIn) {
    return Api().GetMapUploadUrls(mapId, includePreview, expiresIn);
}

Task<PresignedUploadResult> LambdaPublishMapBackend::Upload(std::string url, std::string bytes,
                                                            std::string contentType,
                                                            std::chrono::seconds timeout) {
    // The content type travels as the one header given to the client, and the timeout is passed on
    // unchanged.
    return Api().UploadToPresignedUrlAsync(std::move(url), std::move(bytes), {{"Content-Type", contentType}},
                                           timeout);
}

Task<ServerResponse> LambdaPublishMapBackend::FinalizePublishMap(std::string title, std::string mapId,
                                                                 int priceGems, int priceCoins, bool hasPreview) {
    return Api().FinalizePublishMap(std::move(title), std::move(mapId), priceGems, priceCoins, hasPreview);
}

}  // namespace HN::UI::Screens
