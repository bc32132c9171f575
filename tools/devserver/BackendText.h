#pragma once

#include <string>
#include <string_view>

namespace Hobnook::DevServer {

// Text clean-up the actions share for what a client sends.
class BackendText {
public:
    // The text without the spaces, tabs and line breaks at either end.
    static std::string Trim(std::string_view text);
};

}  // namespace Hobnook::DevServer
