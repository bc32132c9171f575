#pragma once

#include <string>
#include <string_view>

namespace Hobnook::Ads {

// Where the pending claim's JSON text lives between runs. Any call may throw; the store passes
// that on to its caller.
class IPendingRewardClaimPersistence {
public:
    virtual ~IPendingRewardClaimPersistence() = default;

    // The stored text; empty when there is none.
    virtual std::string Load() = 0;
    virtual void Save(std::string_view json) = 0;
    virtual void Clear() = 0;
};

}  // namespace Hobnook::Ads
