#pragma once

#include "ui/screens/maps/catalog/IUgcMapCatalogDataSource.h"

namespace Hobnook::Backend {
class LambdaAPI;
class ServerResponse;
}  // namespace Hobnook::Backend

namespace HN::UI::Screens {

// The catalog's lists from the game's backend client. Holds nothing: every
// call reaches the client's one instance, and throws std::logic_error
// "LambdaAPI unavailable" when there is none (the calling load reports it).
class LambdaUgcMapCatalogDataSource : public IUgcMapCatalogDataSource {
public:
    static constexpr const char* UnavailableError = "LambdaAPI unavailable";

    static Hobnook::Backend::LambdaAPI& Api();

    std::string CurrentUid() const override;
    Platform::Async::Task<Response> GetOwnedMaps(int limit) override;
    Platform::Async::Task<Response> GetCreatedMaps(int limit, const nlohmann::json* lastKey) override;
    Platform::Async::Task<Response> GetLikedMaps(int limit, const nlohmann::json* lastKey) override;
    Platform::Async::Task<Response> GetNewMaps(int limit, const nlohmann::json* lastKey) override;
    Platform::Async::Task<Response> GetTopMaps(int limit, const nlohmann::json* lastKey,
                                               const std::string& period) override;

    // The reply's data when it is an object, and its error text.
    static Platform::Async::Task<Response> Wrap(Platform::Async::Task<Hobnook::Backend::ServerResponse> request);
};

}  // namespace HN::UI::Screens
