#pragma once

#include <string>
#include <vector>

#include "gameplay/kitchen/MatchOverPayload.h"
#include "gameplay/kitchen/OrderState.h"

namespace Platform::Netcode {
class NetworkManager;
}

namespace Hobnook::Gameplay::HUD {

// What the HUD reads of the running match each frame: the round
// controller's, score service's and order service's synced state. The
// kitchen's services stand behind it in the game; tests give their own.
class HudMatchSource {
public:
    virtual ~HudMatchSource() = default;

    // The round controller, the score service and the order service all exist.
    virtual bool HasServices() const = 0;
    virtual bool MatchActive() const = 0;
    virtual float TimeRemaining() const = 0;
    virtual float CountdownSecondsLeft() const = 0;
    virtual int BlueScore() const = 0;
    virtual int FinalStars() const = 0;

    virtual bool HasOrderService() const = 0;
    virtual std::vector<Kitchen::OrderState> AuthoritativeOrders() const = 0;
    virtual int SuccessCount() const = 0;
    virtual int FailedCount() const = 0;
    virtual int SnapshotApplyVersion() const = 0;
    virtual float RoundClockNow() const = 0;
    virtual bool OrderPatienceFrozen() const = 0;

    virtual Kitchen::MatchOverPayload BuildMatchOverPayload(bool isPvp, const std::string& levelId) const = 0;
};

// The kitchen's services of one peer (the given network), or the first
// live ones when no network is given.
class KitchenHudMatchSource : public HudMatchSource {
public:
    explicit KitchenHudMatchSource(const Platform::Netcode::NetworkManager* network = nullptr)
        : _network(network) {}

    bool HasServices() const override;
    bool MatchActive() const override;
    float TimeRemaining() const override;
    float CountdownSecondsLeft() const override;
    int BlueScore() const override;
    int FinalStars() const override;
    bool HasOrderService() const override;
    std::vector<Kitchen::OrderState> AuthoritativeOrders() const override;
    int SuccessCount() const override;
    int FailedCount() const override;
    int SnapshotApplyVersion() const override;
    float RoundClockNow() const override;
    bool OrderPatienceFrozen() const override;
    Kitchen::MatchOverPayload BuildMatchOverPayload(bool isPvp, const std::string& levelId) const override;

private:
    const Platform::Netcode::NetworkManager* _network = nullptr;
};

}  // namespace Hobnook::Gameplay::HUD
