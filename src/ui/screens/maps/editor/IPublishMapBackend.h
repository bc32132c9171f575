#pragma once

#include <chrono>
#include <string>

#include "backend/PresignedUploadResult.h"
#include "backend/ServerResponse.h"
#include "platform/async/Task.h"

namespace HN::UI::Screens {

// The four backend calls a map publish makes: the direct publish, the
// presigned road's upload addresses, a PUT to one of them and the finalize.
// The game's is LambdaPublishMapBackend; tests answer with their own.
class IPublishMapBackend {
public:
    virtual ~IPublishMapBackend() = default;

    // Whether a backend client is there to ask.
    virtual bool Available() const = 0;
    virtual Platform::Async::Task<Hobnook::Backend::ServerResponse> PublishMap(
        std::string title, std::string mapJson, int priceGems, int priceCoins, std::string previewBase64,
        std::string mapId) = 0;
    virtual Platform::Async::Task<Hobnook::Backend::ServerResponse> GetMapUploadUrls(std::string mapId,
                                                                                     bool includePreview,
                                                                                     int expiresIn) = 0;
    virtual Platform::Async::Task<Hobnook::Backend::PresignedUploadResult> Upload(std::string url, std::string bytes,
                                                                                  std::string contentType,
                                                                                  std::chrono::seconds timeout) = 0;
    virtual Platform::Async::Task<Hobnook::Backend::ServerResponse> FinalizePublishMap(
        std::string title, std::string mapId, int priceGems, int priceCoins, bool hasPreview) = 0;
};

}  // namespace HN::UI::Screens
