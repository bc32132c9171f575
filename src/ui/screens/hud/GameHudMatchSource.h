#pragma once

#include <string>
#include <vector>

#include "gameplay/kitchen/OrderState.h"

namespace Platform::Netcode {
class NetworkManager;
}

namespace HN::UI::Screens {

// What the live HUD reads of the running match each frame: the replicated
// state of the round controller, the score service and the order service
// of one peer. The kitchen's services stand behind it in the game; tests
// give their own.
class GameHudMatchSource {
public:
    virtual ~GameHudMatchSource() = default;

    // The round controller, the score service and the order service all exist.
    virtual bool HasServices() const = 0;
    virtual float TimeRemaining() const = 0;
    virtual int BlueScore() const = 0;
    virtual int RedScore() const = 0;
    virtual bool IntroActive() const = 0;
    virtual std::string IntroRecipeOutput() const = 0;

    virtual std::vector<Hobnook::Gameplay::Kitchen::OrderState> AuthoritativeOrders() const = 0;
    virtual int SuccessCount() const = 0;
    virtual int FailedCount() const = 0;
    virtual int SnapshotApplyVersion() const = 0;
    virtual float RoundClockNow() const = 0;
    virtual bool OrderPatienceFrozen() const = 0;
};

// The kitchen services of one peer. With a network they are only that
// network's (several peers in one process never read each other's match);
// without one, the process's first live services.
class KitchenGameHudMatchSource : public GameHudMatchSource {
public:
    explicit KitchenGameHudMatchSource(const Platform::Netcode::NetworkManager* network = nullptr)
        : _network(network) {}

    bool HasServices() const override;
    float TimeRemaining() const override;
    int BlueScore() const override;
    int RedScore() const override;
    bool IntroActive() const override;
    std::string IntroRecipeOutput() const override;
    std::vector<Hobnook::Gameplay::Kitchen::OrderState> AuthoritativeOrders() const override;
    int SuccessCount() const override;
    int FailedCount() const override;
    int SnapshotApplyVersion() const override;
    float RoundClockNow() const override;
    bool OrderPatienceFrozen() const override;

private:
    const Platform::Netcode::NetworkManager* _network = nullptr;
};

}  // namespace HN::UI::Screens
