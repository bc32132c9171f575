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
    // True when the text reached lasting storage; false when it did not (it may then live
    // only in memory, and a kill would lose it).
    virtual bool Save(std::string_view json) = 0;
    virtual bool Clear() = 0;
};

}  // namespace Hobnook::Ads
