#pragma once

#include <cstdint>
#include <string_view>

namespace QuorvelSocket::Core {

enum class FilterResult : std::int32_t {
    Allowed = 0,
    Oversized = 1,
    Blacklisted = 2,
    RateLimited = 3,
    SignatureFailure = 4,
};

// The result's name, as violation details carry it ("RateLimited").
std::string_view FilterResultName(FilterResult result);

}  // namespace QuorvelSocket::Core
