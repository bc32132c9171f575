/*
 * Checks the binding against an in-memory wallet that counts its subscribers and can announce a
 * balance change. The fixture's binding appends each label update to a list, so the tests can
 * assert how many updates came and in what order, as well as their values. Subscriber counts show
 * whether a switch, an unbind or a destroyed binding left a handler behind. One test drops the
 * last owner of a bound wallet to exercise the weak reference.
 */
#include "save/WalletLabelBinding.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "save/IWalletMoneySource.h"

namespace Hobnook::Save {
namespace {

using Labels = std::pair<int, int>;

class FakeWallet : public IWalletMoneySource {
public:
    FakeWallet(int coin, int gem) : _coin(coin), _gem(gem) {}

    int Coin() const override { return _coin; }
    int Gem() const override { return _gem; }
    int SubscribeMoneyUpdated(MoneyUpdatedHandler handler) override {
        // Ids start at 1, so the 0 an unbound binding holds matches no handler.
        _handlers[++_nextId] = std::move(handler);
        return _nextId;
    }
    // Erasing an unknown id does nothing.
    void UnsubscribeMoneyUpdated(int subscriptionId) override { _handlers.erase(subscriptionId); }

    void Change(int coin, int gem) {
        _coin = coin;
        _gem = gem;
        // The loop runs over a copy, so a handler that subscribes or unsubscribes during the call
        // cannot invalidate the iteration.
        const auto handlers = _handlers;
        for (const auto& [id, handler] : handlers) {
            handler(coin, gem);
        }
    }
    std::size_t Subscribers() const { return _handlers.size(); }

private:
    int _coin;
    int _gem;
    int _nextId = 0;
    std::map<int, MoneyUpdatedHandler> _handlers;
};

class WalletLabelBindingTest : public ::testing::Test {
protected:
    std::vector<Labels> shown;
    // Declared after the list, so it is destroyed before the list its callback writes to.
    WalletLabelBinding binding{[this](int coin, int gem) { shown.emplace_back(coin, gem); }};
};

std::shared_ptr<FakeWallet> MakeWallet(int coin, int gem) {
    return std::make_shared<FakeWallet>(coin, gem);
}

TEST_F(WalletLabelBindingTest, NoWalletShowsZeros) {
    binding.Bind(nullptr);
    EXPECT_EQ(shown, (std::vector<Labels>{{0, 0}}));
    EXPECT_EQ(binding.BoundUser(), nullptr);
}

TEST_F(WalletLabelBindingTest, BindingTheSameWalletTwiceRefreshesButSubscribesOnce) {
    const auto wallet = MakeWallet(120, 4);
    binding.Bind(wallet);
    binding.Bind(wallet);
    EXPECT_EQ(shown, (std::vector<Labels>{{120, 4}, {120, 4}}));
    EXPECT_EQ(wallet->Subscribers(), 1u);

    shown.clear();
    wallet->Change(90, 6);
    EXPECT_EQ(shown, (std::vector<Labels>{{90, 6}})) << "one change, one call, coin first";
}

TEST_F(WalletLabelBindingTest, AfterUnbindTheOldWalletNoLongerReachesTheLabels) {
    const auto wallet = MakeWallet(10, 1);
    binding.Bind(wallet);
    binding.Unbind();
    wallet->Change(99, 9);
    EXPECT_EQ(shown, (std::vector<Labels>{{10, 1}})) << "the labels keep the last values";
    EXPECT_EQ(wallet->Subscribers(), 0u);
    EXPECT_EQ(binding.BoundUser(), nullptr);
}

TEST_F(WalletLabelBindingTest, SyncToFollowsAccountSwitchesAndSignOut) {
    const auto first = MakeWallet(10, 1);
    const auto second = MakeWallet(50, 5);
    binding.Bind(first);
    shown.clear();

    binding.SyncTo(first);
    // Unlike Bind, SyncTo does not refresh a wallet that is already bound.
    EXPECT_TRUE(shown.empty()) << "the same wallet: no call at all";

    binding.SyncTo(second);
    EXPECT_EQ(shown, (std::vector<Labels>{{50, 5}})) << "another wallet is shown at once";
    EXPECT_EQ(first->Subscribers(), 0u);
    EXPECT_EQ(second->Subscribers(), 1u);
    EXPECT_EQ(binding.BoundUser(), second);

    first->Change(1, 1);
    second->Change(60, 7);
    EXPECT_EQ(shown.back(), (Labels{60, 7}));
    // The two entries are {50, 5} from the switch and {60, 7} from the second wallet; the first
    // wallet's change added none.
    EXPECT_EQ(shown.size(), 2u);

    binding.SyncTo(nullptr);
    EXPECT_EQ(shown.back(), (Labels{0, 0})) << "signed out";
    EXPECT_EQ(second->Subscribers(), 0u);
    shown.clear();
    binding.SyncTo(nullptr);
    // With nothing bound, a null wallet already counts as bound, so the labels are not zeroed
    // again.
    EXPECT_TRUE(shown.empty());
}

TEST_F(WalletLabelBindingTest, AProfileDestroyedWhileBoundIsNeitherTouchedNorConfusedWithTheNext) {
    auto signedOut = MakeWallet(10, 1);
    binding.Bind(signedOut);
    // The binding holds only a weak reference, so this destroys the wallet.
    signedOut.reset();
    EXPECT_EQ(binding.BoundUser(), nullptr);

    // Whatever address the next profile gets, it is bound and shown.
    const auto next = MakeWallet(70, 2);
    binding.SyncTo(next);
    EXPECT_EQ(shown.back(), (Labels{70, 2}));
    EXPECT_EQ(next->Subscribers(), 1u);

    auto dropped = MakeWallet(5, 5);
    binding.SyncTo(dropped);
    dropped.reset();
    // The destroyed wallet still counts as bound until now, so null differs from it and the labels
    // go to zero.
    binding.SyncTo(nullptr);
    EXPECT_EQ(shown.back(), (Labels{0, 0}));
    binding.Unbind();
}

TEST(WalletLabelBinding, LeavesNoSubscriptionBehindAndNeedsACallback) {
    const auto wallet = MakeWallet(3, 3);
    {
        WalletLabelBinding binding([](int, int) {});
        binding.Bind(wallet);
        EXPECT_EQ(wallet->Subscribers(), 1u);
    }
    EXPECT_EQ(wallet->Subscribers(), 0u) << "a destroyed binding unsubscribes";

    try {
        WalletLabelBinding binding{WalletLabelBinding::ApplyLabels{}};
        FAIL() << "a binding without a callback was created";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "applyLabels");
    }
}

}  // namespace
}  // namespace Hobnook::Save
