#include "net/transports/reliable_udp/FilterResult.h"

namespace QuorvelSocket::Core {

std::string_view FilterResultName(FilterResult result) {
    switch (result) {
        case FilterResult::Allowed: return "Allowed";
        case FilterResult::Oversized: return "Oversized";
        case FilterResult::Blacklisted: return "Blacklisted";
        case FilterResult::RateLimited: return "RateLimited";
        case FilterResult::SignatureFailure: return "SignatureFailure";
    }
    return "Unknown";
}

}  // namespace QuorvelSocket::Core
