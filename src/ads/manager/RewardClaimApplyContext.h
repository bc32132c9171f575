#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Hobnook::Save {
class UserData;
}

namespace Hobnook::Ads {

// Who a reward claim was started for, and that player's wallet then. The claim's reply is
// applied only while the same sign-in is current, so a reply that lands after an account switch
// never pays into another player's wallet. Main thread only.
class RewardClaimApplyContext {
public:
    // The context of the signed-in player; null when nobody is signed in.
    static std::shared_ptr<RewardClaimApplyContext> Capture();

    RewardClaimApplyContext(std::shared_ptr<Save::UserData> user, std::string uid,
                            std::uint64_t signInGeneration, std::int32_t coin, std::int32_t gem,
                            std::int64_t walletRevision);

    // The captured profile while it is still the current one of the same sign-in; else null.
    std::shared_ptr<Save::UserData> CurrentUserIfSame() const;
    bool IsSameCurrentUser() const { return CurrentUserIfSame() != nullptr; }
    // The same player and no wallet change since the capture.
    bool IsWalletUnchanged() const;

    const std::string& Uid() const { return _uid; }
    std::int32_t Coin() const { return _coin; }
    std::int32_t Gem() const { return _gem; }
    std::int64_t WalletRevision() const { return _walletRevision; }

private:
    std::weak_ptr<Save::UserData> _user;
    std::string _uid;
    std::uint64_t _signInGeneration = 0;
    std::int32_t _coin = 0;
    std::int32_t _gem = 0;
    std::int64_t _walletRevision = 0;
};

}  // namespace Hobnook::Ads
