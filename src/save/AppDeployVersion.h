#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Save {

// The app's own build ("bundle") number and the forced-update decision made
// against the bundle number that the server configuration announces.
class AppDeployVersion {
public:
    static constexpr int LocalBundle = 34;

    static int ResolveLocalBundle() { return LocalBundle; }
    // Only a strictly newer server bundle forces an update.
    static bool RequiresForceUpdate(int localBundle, int serverBundle);
    // The server's link, trimmed, unless it is blank; else the platform's store page.
    static std::string ResolveUpdateLink(std::string_view serverUpdateLink,
                                         std::string_view platformFallback);
};

}  // namespace Hobnook::Save
