/*
 * Snapshots the signed-in player's identity and wallet, then compares them with the live profile
 * when asked. The profile is held weakly, so the snapshot alone does not keep it alive, and the
 * wallet check passes through the identity check first.
 */
#include "ads/manager/RewardClaimApplyContext.h"

#include <utility>

#include "profile/UserData.h"

namespace Hobnook::Ads {

std::shared_ptr<RewardClaimApplyContext> RewardClaimApplyContext::Capture() {
    std::shared_ptr<Save::UserData> user = Save::UserData::CurrentUser();
    if (!user) {
        return nullptr;
    }
    const std::string uid = user->Uid();
    const std::uint64_t generation = user->SignInGeneration();
    const std::int32_t coin = user->Coin();
    const std::int32_t gem = user->Gem();
    const std::int64_t revision = user->WalletRevision();
    return std::make_shared<RewardClaimApplyContext>(std::move(user), uid, generation, coin, gem, revision);
}

RewardClaimApplyContext::RewardClaimApplyContext(std::shared_ptr<Save::UserData> user, std::string uid,
                                                 std::uint64_t signInGeneration, std::int32_t coin,
                                                 std::int32_t gem, std::int64_t walletRevision)
    : _user(std::move(user)),
      _uid(std::move(uid)),
      _signInGeneration(signInGeneration),
      _coin(coin),
      _gem(gem),
      _walletRevision(walletRevision) {}

std::shared_ptr<Save::UserData> RewardClaimApplyContext::CurrentUserIfSame() const {
    std::shared_ptr<Save::UserData> captured = _user.lock();
    std::shared_ptr<Save::UserData> current = Save::UserData::CurrentUser();
    // The null test comes first because an expired profile and a signed-out current user would
    // compare equal. The uid and the sign-in generation are compared as well, since the same
    // profile object could by then stand for another sign-in.
    if (!captured || captured != current || captured->Uid() != _uid ||
        captured->SignInGeneration() != _signInGeneration) {
        return nullptr;
    }
    return captured;
}

bool RewardClaimApplyContext::IsWalletUnchanged() const {
    const std::shared_ptr<Save::UserData> user = CurrentUserIfSame();
    // Equal balances are not enough: with 50 coins then and now but a different revision, the
    // wallet counts as changed.
    return user && user->Coin() == _coin && user->Gem() == _gem && user->WalletRevision() == _walletRevision;
}

}  // namespace Hobnook::Ads
