#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Hobnook::DevServer {

// Text a client sent (a request's "op", a name), made fit for one log line:
// every byte outside printable ASCII is written as \xNN, a backslash as \\,
// and the text is cut to MaxLength bytes of the client's text with "..."
// after it. A newline in it can then never start a line of its own, and a
// long text cannot flood the log.
class ClientLogText {
public:
    static constexpr std::size_t MaxLength = 48;
    // For fault texts, which may quote what a client sent.
    static constexpr std::size_t MaxFaultLength = 200;

    static std::string Escape(std::string_view text, std::size_t maxLength = MaxLength);
};

}  // namespace Hobnook::DevServer
