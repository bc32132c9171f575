/*
 * Declares the publish backend that reaches the server through LambdaAPI. Two shapes of publishing
 * are offered: one call that carries the map JSON and the preview itself, and a set of calls for
 * upload URLs, the upload of bytes and a closing call. The class has no fields, so instances share
 * no state of their own.
 */
#pragma once

#include "ui/screens/maps/editor/IPublishMapBackend.h"

namespace HN::UI::Screens {

// The publish calls through the live backend client (LambdaAPI::Instance()).
class LambdaPublishMapBackend : public IPublishMapBackend {
public:
    // A snapshot: the other methods look the client up again and can still throw afterwards.
    bool Available() const override;
    Platform::Async::Task<Hobnook::Backend::ServerResponse> PublishMap(std::string title, std::string mapJson,
                                                                       int priceGems, int priceCoins,
                                                                       std::string previewBase64,
                                                                       std::string mapId) override;
    Platform::Async::Task<Hobnook::Backend::ServerResponse> GetMapUploadUrls(std::string mapId,
                                                                             bool includePreview,
                                                                             int expiresIn) override;
    Platform::Async::Task<Hobnook::Backend::PresignedUploadResult> Upload(std::string url, std::string bytes,
                                                                          std::string contentType,
                                                                          std::chrono::seconds timeout) override;
    // Takes a flag for the preview, where PublishMap takes the picture's data.
    Platform::Async::Task<Hobnook::Backend::ServerResponse> FinalizePublishMap(std::string title,
                                                                               std::string mapId, int priceGems,
                                                                               int priceCoins,
                                                                               bool hasPreview) override;
};

}  // namespace HN::UI::Screens
