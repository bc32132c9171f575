#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Hobnook::Backend {

// The signed-in player's profile as the backend client needs it: identity,
// the cached wallet with its revision, and the owned levels. The profile
// implements it, so the backend client never depends on the profile.
class IBackendAccount {
public:
    virtual ~IBackendAccount() = default;

    virtual std::string Uid() const = 0;
    // Different for every sign-in of the process (a new profile, or the same
    // one made current again), so a late reply can tell whether the sign-in
    // that asked is still the current one.
    virtual std::uint64_t SignInGeneration() const = 0;
    virtual int Coin() const = 0;
    virtual int Gem() const = 0;
    // Raised by every wallet change that a grant makes.
    virtual std::int64_t WalletRevision() const = 0;
    // A present value replaces that balance, a missing one keeps it; the
    // revision goes up and the money labels hear of it either way.
    virtual void ApplyWalletGrant(std::optional<int> coin, std::optional<int> gem) = 0;
    // Adds a 1-based level to the owned ones; smaller numbers are ignored.
    virtual void EnsureLevelOwnedLocally(int level, int stars) = 0;
};

}  // namespace Hobnook::Backend
