#pragma once

#include <string_view>

namespace Platform::Device {

// Only https links go to the system browser: a link from a server or a
// player could otherwise start a local file, a custom scheme handler or a
// clear-text page.
class UrlOpenRules {
public:
    static bool MayOpen(std::string_view url);
};

}  // namespace Platform::Device
