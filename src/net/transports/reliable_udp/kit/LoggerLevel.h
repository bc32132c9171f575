#pragma once

#include <cstdint>

namespace Plumwise::Logging {

// The least severe kind of message that passes; there is deliberately no value 0.
enum class LoggerLevel : std::uint8_t {
    Error = 1,
    Warning = 2,
    Information = 3,
    Disabled = 4,
};

}  // namespace Plumwise::Logging
