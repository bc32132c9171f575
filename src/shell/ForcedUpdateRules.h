#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Hobnook::Core {

enum class StorePlatform { Android, Ios, Other };

// The forced-update rule of the server configuration: the member "android"
// or "ios" names the lowest build ("bundle") that may still play and where
// to get a newer one ("updateLink").
class ForcedUpdateRules {
public:
    struct Decision {
        std::string platformName;  // "Android" or "iOS"
        int localBundle = 0;
        int serverBundle = 0;
        // Always an https address: the server's, else the store fallback.
        std::string updateLink;
    };

    // None when the build may go on: no data, a platform other than Android
    // and iOS, no platform member, no readable "bundle", or a bundle not above ours.
    static std::optional<Decision> Evaluate(const nlohmann::ordered_json* data, StorePlatform platform,
                                            int localBundle, std::string_view fallbackLink);

    // The server's link only when it is an https address; the browser is
    // never sent anywhere else on the server's word.
    static std::string SafeUpdateLink(std::string_view serverLink, std::string_view fallbackLink);
};

}  // namespace Hobnook::Core
