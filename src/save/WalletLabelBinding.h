#pragma once

#include <functional>
#include <memory>

namespace Hobnook::Save {

class IWalletMoneySource;

// Keeps a screen's coin and gem labels in step with one wallet: the current
// values when it binds, every MoneyUpdated of that wallet, and 0 and 0 when
// there is none. Rebinding to whatever the current user is lets a screen
// follow sign-in, sign-out and account switches without leaving a
// subscription on an old profile.
//
// The wallet is watched, not owned: a profile dropped at sign-out may be
// destroyed while still bound, and the binding then neither touches it nor
// mistakes a new profile for it. Main thread only.
class WalletLabelBinding {
public:
    using ApplyLabels = std::function<void(int coin, int gem)>;

    // Throws std::invalid_argument naming "applyLabels" when it is empty.
    explicit WalletLabelBinding(ApplyLabels applyLabels);
    ~WalletLabelBinding();
    WalletLabelBinding(const WalletLabelBinding&) = delete;
    WalletLabelBinding& operator=(const WalletLabelBinding&) = delete;

    // Binding the wallet already bound only refreshes the labels.
    void Bind(const std::shared_ptr<IWalletMoneySource>& source);
    // Binds only when the wallet differs from the bound one; the main menu
    // calls it every frame.
    void SyncTo(const std::shared_ptr<IWalletMoneySource>& source);
    // The labels keep their last values.
    void Unbind();

    // The bound wallet; empty when none is bound or it no longer exists.
    std::shared_ptr<IWalletMoneySource> BoundUser() const { return _boundUser.lock(); }

private:
    bool IsBound(const std::shared_ptr<IWalletMoneySource>& source) const;
    void Refresh();

    ApplyLabels _applyLabels;
    std::weak_ptr<IWalletMoneySource> _boundUser;
    bool _hasBoundUser = false;
    int _subscriptionId = 0;
};

}  // namespace Hobnook::Save
