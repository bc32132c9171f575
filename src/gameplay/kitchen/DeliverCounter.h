#pragma once

#include <functional>
#include <string_view>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/TeamType.h"
#include "platform/netcode/ObserversRpc.h"

namespace Hobnook::Gameplay::Kitchen {

// The delivery window of a team: a player holding a dish hands it to the
// order stream, which scores it; a refused dish stays in the hands and every
// client plays the rejection. Every attempt is reported, and a dish that no
// open order asks for is reported as rejected.
class DeliverCounter : public CounterBase {
public:
    // Finds a player's join order from the session's rosters; -1 when unknown.
    using JoinOrderResolver = std::function<int(const KitchenPlayer& player)>;

    static constexpr std::string_view NoMatchingOrderReason = "no_matching_order";

    TeamType team = TeamType::Blue;

    Platform::Netcode::ObserversRpc<Vector3> DeliveryRejectJuiceObserversRpc{
        this, "DeliveryRejectJuiceObserversRpc", [](const Vector3& position) { OnDeliveryRejectJuice(position); }};

    TeamType Team() const { return team; }
    void ApplyImportedTeam(TeamType value) { team = value; }

    // The session layer installs how join orders are looked up; an empty
    // resolver restores "unknown".
    static void SetJoinOrderResolver(JoinOrderResolver resolver);
    static bool HasJoinOrderResolver();
    static int ResolveJoinOrder(const KitchenPlayer* player);
    static bool OrderHadMatchingOutput(std::string_view itemType);
    static std::string_view TeamName(TeamType team);

    bool CanBeMergeCounter() const override { return false; }
    bool AcceptsPlacement() const override { return false; }
    // How fast the delivery window's belt surface scrolls.
    static constexpr float BeltScrollSpeed = 1.2f;

    void Awake() override;
    void ServerInteract(KitchenPlayer* player) override;
    KitchenGameplayMath::ThrowCounterKind ThrowKind() const override {
        return KitchenGameplayMath::ThrowCounterKind::Deliver;
    }

private:
    static void OnDeliveryRejectJuice(const Vector3& position);
};

}  // namespace Hobnook::Gameplay::Kitchen
