/*
 * Walks the calling thread's stack with Boost.Stacktrace and writes one line of text per frame.
 */
#include "net/transports/reliable_udp/kit/StackTrace.h"

#include <boost/stacktrace.hpp>

#include <sstream>

namespace Plumwise::Logging {

std::string StackTrace::Capture(int skipFrames) {
    // The extra 1 leaves out Capture's own frame; the largest size_t puts no limit on the depth.
    const boost::stacktrace::stacktrace trace(static_cast<std::size_t>(skipFrames + 1),
                                              static_cast<std::size_t>(-1));
    std::ostringstream text;
    for (const boost::stacktrace::frame& frame : trace) {
        const std::string name = frame.name();
        text << "   at ";
        // Frames without a known symbol show their address instead.
        if (name.empty()) {
            text << frame.address();
        } else {
            text << name;
        }
        const std::string file = frame.source_file();
        if (!file.empty()) {
            text << " in " << file << ":" << frame.source_line();
        }
        text << "\n";
    }
    return text.str();
}

}  // namespace Plumwise::Logging
