// A host and a client in one process play a short match on the real order
// service, each with its own HUD controller watching its own peer.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gameplay/kitchen/MatchTestRig.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/presentation/hud/HudMatchSource.h"
#include "gameplay/presentation/hud/HudPresentationLink.h"
#include "gameplay/presentation/hud/OrderTicketMotion.h"
#include "gameplay/presentation/hud/OrderTicketView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/Text.h"

namespace Hobnook::Gameplay::HUD {
namespace {

using Kitchen::Testing::MatchRig;
using Kitchen::Testing::MatchRigOptions;

std::vector<int> OrderIds(const std::vector<Kitchen::OrderState>& orders) {
    std::vector<int> ids;
    for (const Kitchen::OrderState& order : orders) {
        ids.push_back(order.orderId);
    }
    return ids;
}

// Both peers live in this one process, so the source is bound to the given network. Without it,
// the source would fall back to the services' shared Instance, and both HUDs could end up reading
// the same peer.
HudController& HudFor(MatchRig& rig, Platform::Netcode::NetworkManager& network, const char* name) {
    Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create(name);
    HudController* hud = object->AddComponent<HudController>();
    hud->recipeBook = rig.book.get();
    hud->SetMatchSource(std::make_shared<KitchenHudMatchSource>(&network));
    return *hud;
}

TEST(HudMatchEndToEnd, BothClientsFollowTheOrdersAndRaiseOneMatchOverEach) {
    // Statics outlive a single test, so they are reset here and again at the end.
    HudController::ResetStatics();
    MatchRig rig(MatchRigOptions{.clients = 1, .withRound = true});
    HudPresentationLink hudLink;
    // The hooks keep a pointer to a local object, so nullptr is installed again before hudLink
    // goes out of scope.
    Kitchen::MatchPresentationHooks::Install(&hudLink);
    Platform::UI::Canvas::Canvas::AttachTo(rig.Harness().Runtime());
    // With burger as the sole entry in the pool, the burger delivered below is sure to fit the
    // front order.
    rig.level->orderPool = {{"burger", 1.0f}};
    rig.level->roundSeconds = 20.0f;
    rig.level->baseTargetScore = 20;
    std::vector<Kitchen::MatchOverPayload> payloads;
    // One subscription is enough for both controllers because the event is static. The lambda
    // holds payloads by reference, hence the Unsubscribe before the test returns.
    const auto subscription = HudController::MatchOver().Subscribe(
        [&payloads](const Kitchen::MatchOverPayload& payload) { payloads.push_back(payload); });

    Kitchen::RoundController& round = *rig.Server().round;
    // The round is ended and synced before either controller exists, so the StartMatch below is
    // the start that both of them watch.
    round.EndMatch(false);
    rig.Sync();
    HudController& hostHud = HudFor(rig, rig.Host(), "HUD host");
    HudController& clientHud = HudFor(rig, rig.Client(0), "HUD client");
    round.StartMatch();
    rig.Frames(2);
    rig.Sync();
    ASSERT_TRUE(rig.OnClient(0).round->MatchActive.Value());

    // The countdown, then the first order after its delay.
    rig.Frames(30 * 6);
    rig.Sync();
    // The HUDs read synced state in their own frames, so frames must run after the Sync before
    // tickets are compared.
    rig.Frames(2);
    Kitchen::OrderService& hostOrders = *rig.Server().orders;
    Kitchen::OrderService& clientOrders = *rig.OnClient(0).orders;
    ASSERT_FALSE(hostOrders.AuthoritativeOrders().empty());
    EXPECT_EQ(hostHud.TicketIds(), OrderIds(hostOrders.AuthoritativeOrders()));
    EXPECT_EQ(clientHud.TicketIds(), OrderIds(clientOrders.AuthoritativeOrders()));
    // Two empty lists would also compare equal, so this makes sure the client really shows a
    // ticket.
    EXPECT_FALSE(clientHud.TicketIds().empty());

    // A burger is delivered: each HUD's ticket leaves as delivered.
    const int delivered = hostOrders.AuthoritativeOrders().front().orderId;
    // The handles are taken before the delivery because the id drops out of TicketIds afterwards,
    // while the view lives on to play its exit.
    Platform::Engine::Handle<OrderTicketView> hostTicket = hostHud.Ticket(delivered);
    Platform::Engine::Handle<OrderTicketView> clientTicket = clientHud.Ticket(delivered);
    ASSERT_TRUE(hostTicket.IsAlive());
    ASSERT_TRUE(clientTicket.IsAlive());
    Kitchen::DeliveredDish dish{"burger", {"bread", "meat_cooked", "plate"}, Platform::Engine::Vector3()};
    ASSERT_TRUE(
        hostOrders.MatchDelivery(dish, Kitchen::TeamType::Blue, Kitchen::OrderService::UnknownJoinOrder));
    // Sync carries the removal to the client, and the frame after it lets the client's HUD react.
    // The wait is kept short so that the leaving tickets are still alive for the phase checks.
    rig.Frames(1);
    rig.Sync();
    rig.Frames(1);
    ASSERT_TRUE(hostTicket.IsAlive());
    ASSERT_TRUE(clientTicket.IsAlive());
    EXPECT_EQ(hostTicket->Motion()->CurrentPhase(), OrderTicketMotion::Phase::Success);
    EXPECT_EQ(clientTicket->Motion()->CurrentPhase(), OrderTicketMotion::Phase::Success);
    // No fail flash may appear, since the order was removed as completed and did not expire.
    EXPECT_EQ(hostHud.FailFlashCount(), 0);
    EXPECT_EQ(clientHud.FailFlashCount(), 0);
    const std::vector<int> hostIds = hostHud.TicketIds();
    const std::vector<int> clientIds = clientHud.TicketIds();
    EXPECT_EQ(std::count(hostIds.begin(), hostIds.end(), delivered), 0);
    EXPECT_EQ(std::count(clientIds.begin(), clientIds.end(), delivered), 0);
    EXPECT_EQ(clientHud.TicketIds(), OrderIds(clientOrders.AuthoritativeOrders()));

    // The clock runs out.
    EXPECT_TRUE(payloads.empty());
    // At 30 frames to the second this is 21 seconds, longer than the 20 second round.
    rig.Frames(30 * 21);
    rig.Sync();
    rig.Frames(3);
    ASSERT_FALSE(rig.OnClient(0).round->MatchActive.Value());
    ASSERT_EQ(payloads.size(), 2u) << "one event from each peer's controller";
    for (const Kitchen::MatchOverPayload& payload : payloads) {
        // Both payloads are held against the server's score, so the one built from the client's
        // synced services must agree with the host.
        EXPECT_EQ(payload.BlueScore, rig.Server().score->BlueScore());
        EXPECT_EQ(payload.BlueScore, 20);
        EXPECT_EQ(payload.Stars, round.FinalStars.Value());
        EXPECT_GE(payload.Stars, 1);
        EXPECT_EQ(payload.BlueDelivered, 1);
    }
    // The match stays inactive for ten more frames, which must not raise the event again.
    rig.Frames(10);
    EXPECT_EQ(payloads.size(), 2u);
    ASSERT_NE(clientHud.EndLabel(), nullptr);
    // rfind with position 0 tests for a prefix. The star line after it is left out, as the exact
    // number of stars is not fixed here.
    EXPECT_EQ(clientHud.EndLabel()->text.rfind("MATCH OVER\nScore: 20\n", 0), 0u);

    HudController::MatchOver().Unsubscribe(subscription);
    Kitchen::MatchPresentationHooks::Install(nullptr);
    HudController::ResetStatics();
}

}  // namespace
}  // namespace Hobnook::Gameplay::HUD
