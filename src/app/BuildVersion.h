#pragma once

#include <string_view>

namespace Hobnook::App {

// The version of this build as the project declares it (CMake's project version), made the
// application's version and the one every analytics event reports.
class BuildVersion {
public:
    static std::string_view Version();
    // After the analytics state is reset: the application and the analytics context take it.
    static void Apply();
};

}  // namespace Hobnook::App
