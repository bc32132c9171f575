#pragma once

#include <functional>

namespace Hobnook::Save {

// A wallet that labels can follow: the signed-in player's profile.
class IWalletMoneySource {
public:
    using MoneyUpdatedHandler = std::function<void(int coin, int gem)>;

    virtual ~IWalletMoneySource() = default;

    virtual int Coin() const = 0;
    virtual int Gem() const = 0;
    // Raised after every wallet change with the new balance. Subscribing
    // returns the id that unsubscribes; both are safe from any thread.
    virtual int SubscribeMoneyUpdated(MoneyUpdatedHandler handler) = 0;
    virtual void UnsubscribeMoneyUpdated(int subscriptionId) = 0;
};

}  // namespace Hobnook::Save
