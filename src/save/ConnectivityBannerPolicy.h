#pragma once

namespace Hobnook::Save {

// When the offline banner shows: whenever the backend is not reachable.
class ConnectivityBannerPolicy {
public:
    static bool ShouldShowOfflineBanner(bool isOnline) { return !isOnline; }
    // The same rule, applied to a connectivity-changed event.
    static bool BannerVisibleForConnectivityEvent(bool online) { return !online; }
};

}  // namespace Hobnook::Save
