#pragma once

#include <string>

namespace Platform::Eos {

// What a platform is started with.
struct PlatformOptions {
    std::string ProductName = "Hobnook";
    // This device's identity for device-id logins. The back end keeps only
    // a hash of it; it is never logged.
    std::string DeviceKey;
};

}  // namespace Platform::Eos
