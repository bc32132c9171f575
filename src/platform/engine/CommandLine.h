#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Engine {

// The process's command-line arguments (without the program name), set once
// by the entry point and read by anyone ("--id=2", "-hnAuto=lobby", ...).
class CommandLine {
public:
    static void Set(std::vector<std::string> arguments);
    static std::vector<std::string> Arguments();

    // True when an argument equals flag exactly.
    static bool Has(std::string_view flag);
    // The rest of the first argument that starts with prefix ("--id=" gives "2"
    // for "--id=2"); none when no argument does.
    static std::optional<std::string> ValueOf(std::string_view prefix);
};

}  // namespace Platform::Engine
