#pragma once

#include <string>

namespace Plumwise::Logging {

// The calling thread's stack as text, one frame a line, innermost first.
class StackTrace {
public:
    // `skipFrames` leaves out the innermost frames (the logging code itself).
    static std::string Capture(int skipFrames);
};

}  // namespace Plumwise::Logging
