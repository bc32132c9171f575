#include "save/WalletLabelBinding.h"

#include <stdexcept>
#include <utility>

#include "save/IWalletMoneySource.h"

namespace Hobnook::Save {

WalletLabelBinding::WalletLabelBinding(ApplyLabels applyLabels) : _applyLabels(std::move(applyLabels)) {
    if (!_applyLabels) {
        throw std::invalid_argument("applyLabels");
    }
}

WalletLabelBinding::~WalletLabelBinding() {
    // The wallet's handler list would otherwise keep a pointer to this binding.
    Unbind();
}

bool WalletLabelBinding::IsBound(const std::shared_ptr<IWalletMoneySource>& source) const {
    if (!source) {
        return !_hasBoundUser;
    }
    // The same object, told apart by ownership rather than address: a new
    // profile at the address of a destroyed one is another wallet.
    return _hasBoundUser && !_boundUser.owner_before(source) && !source.owner_before(_boundUser);
}

void WalletLabelBinding::Bind(const std::shared_ptr<IWalletMoneySource>& source) {
    if (!IsBound(source)) {
        Unbind();
        if (!source) {
            _applyLabels(0, 0);
            return;
        }
        _boundUser = source;
        _hasBoundUser = true;
        _subscriptionId =
            source->SubscribeMoneyUpdated([this](int coin, int gem) { _applyLabels(coin, gem); });
    }
    Refresh();
}

void WalletLabelBinding::SyncTo(const std::shared_ptr<IWalletMoneySource>& source) {
    if (!IsBound(source)) {
        Bind(source);
    }
}

void WalletLabelBinding::Unbind() {
    if (const std::shared_ptr<IWalletMoneySource> source = _boundUser.lock()) {
        source->UnsubscribeMoneyUpdated(_subscriptionId);
    }
    _boundUser.reset();
    _hasBoundUser = false;
    _subscriptionId = 0;
}

void WalletLabelBinding::Refresh() {
    const std::shared_ptr<IWalletMoneySource> source = _boundUser.lock();
    if (!source) {
        _applyLabels(0, 0);
        return;
    }
    _applyLabels(source->Coin(), source->Gem());
}

}  // namespace Hobnook::Save
