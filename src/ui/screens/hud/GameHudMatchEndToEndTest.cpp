// A host and a client in one process play a co-operative match on the
// kitchen's real services; the live HUD is bound to the client's peer only
// and the client's cook is played through the HUD's own buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerSpawnTestSteps.h"
#include "gameplay/player/PlayerTestKitchen.h"
#include "gameplay/player/TouchInputPanel.h"
#include "gameplay/player/TouchPlayerInput.h"
#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/presentation/hud/OrderTicketMotion.h"
#include "net/session/PlayerSpawnService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/render/Shader.h"
#include "platform/tween/TweenDriver.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasPointer.h"
#include "platform/ui/canvas/FontAsset.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/canvas/TextSettings.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/hud/GameHudBinder.h"
#include "ui/screens/hud/GameHudMatchSource.h"
#include "ui/screens/hud/GameHudScreen.h"
#include "ui/screens/hud/GameHudScreens.h"
#include "ui/screens/hud/GameHudValueRules.h"
#include "ui/screens/hud/HudMatchTestCanvas.h"
#include "ui/screens/hud/OrderActionIcons.h"
#include "ui/screens/hud/OrderViewWidget.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIMemory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {
namespace {

namespace Kitchen = Hobnook::Gameplay::Kitchen;
namespace Player = Hobnook::Gameplay::Player;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::UI::UiDriver;
using Player::Testing::PlayerKitchenOptions;
using Player::Testing::PlayerTestKitchen;

// One cook's corner: a tomato crate to the north, a cutting board to the
// east and a delivery window to the west of where the cook starts.
void AddCorner(PlayerKitchenOptions& options, float x) {
    // The crate's item type has to match the recipe's ingredient "tomato" in TwoCorners, or the
    // board could not turn it into the ordered dish.
    const auto tomatoes = [](Kitchen::FoodSpawnCounter& crate) { crate.ConfigureItemType("tomato"); };
    options.counters.push_back({Vector3(x, 0.5f, 2.5f),
                                Player::Testing::Make<Kitchen::FoodSpawnCounter>(tomatoes),
                                Vector3(2.0f, 1.0f, 1.0f)});
    // The board and the window are long in z: centred on 0.5 and 4 deep, they reach from -1.5 to
    // 2.5. A cook who has walked north to the crate, whose near side is at 2.0, can therefore go
    // straight east or west and still meet them.
    options.counters.push_back({Vector3(x + 2.5f, 0.5f, 0.5f),
                                Player::Testing::Make<Kitchen::CuttingCounter>(), Vector3(1.0f, 1.0f, 4.0f)});
    options.counters.push_back({Vector3(x - 2.5f, 0.5f, 0.5f),
                                Player::Testing::Make<Kitchen::DeliverCounter>(), Vector3(1.0f, 1.0f, 4.0f)});
}

PlayerKitchenOptions TwoCorners() {
    PlayerKitchenOptions options;
    options.withMatch = true;
    // The 40 points are what the delivery test expects as its final score, and the output name is
    // the one StartMatch puts in the order pool.
    options.recipesJson = R"({"recipes": [
        {"output": "tomato_sliced", "ingredients": ["tomato"], "actionType": "Chop", "step": 3,
         "point": 40, "waitingTime": 60, "addPlate": false, "justCompareOutput": true}
    ]})";
    // The order of these calls fixes the counter indices: the first corner takes 0 to 2 and the
    // second 3 to 5, each as crate, board, window. The delivery test relies on this when it asks
    // for counter 4, the second corner's board.
    AddCorner(options, 0.0f);
    AddCorner(options, 10.0f);
    return options;
}

// Expects two digits, a separator and two digits: "01:27" gives 1 * 60 + 27 = 87. A text shorter
// than three characters makes the second substr throw.
int ClockSeconds(const std::string& text) {
    return std::atoi(text.substr(0, 2).c_str()) * 60 + std::atoi(text.substr(3, 2).c_str());
}

class GameHudMatchEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::HudMatchTestCanvas::SetUp();
        GameHudScreens::Register();
    }
    void TearDown() override {
        // The kitchen goes first, while the canvas set up before it still exists.
        kitchen.reset();
        Testing::HudMatchTestCanvas::TearDown();
    }

    // The kitchen, a running round, both cooks spawned; the client's cook
    // answers only the touch controls.
    void StartMatch() {
        kitchen = std::make_unique<PlayerTestKitchen>(TwoCorners());
        // The pool has a single entry, so whichever order comes in can be met with a sliced
        // tomato.
        kitchen->level->orderPool = {{"tomato_sliced", 1.0f}};
        // The first test measures against this length: below 89 the clock has run for more than a
        // second.
        kitchen->level->roundSeconds = 90.0f;
        Platform::UI::Canvas::Canvas::AttachTo(kitchen->Harness().Runtime());

        Player::Testing::RestartMatchForBothCooks(*kitchen);
        auto* spawner = Player::Testing::AddJoinOrderSpawner(*kitchen);
        const int hostClient = kitchen->Host().LocalClientId();
        // One pass spawns a cook for the host and one for the client. The Sync after it carries
        // them to the client, which must happen before OnPeer can find the client's copy of the
        // cook.
        ASSERT_EQ(spawner->RunSpawnPass(), 2);
        kitchen->Sync();
        // The host's own cook stands idle: in one process it would read the same touch panel.
        const std::vector<Platform::Netcode::NetworkObject*> hostPlayers = spawner->PlayersOf(hostClient);
        ASSERT_EQ(hostPlayers.size(), 1u);
        hostPlayers.front()->GetComponent<Player::PlayerController>()->UseInput(
            std::make_unique<Player::Testing::ScriptedPlayerInput>());
        const std::vector<Platform::Netcode::NetworkObject*> players =
            spawner->PlayersOf(kitchen->Client(0).LocalClientId());
        ASSERT_EQ(players.size(), 1u);
        // Two views of the same cook: input goes into the client's copy, while Held reads the
        // server's, so a passing check shows that the action crossed the network.
        serverCook = players.front()->GetComponent<Player::PlayerController>();
        clientCook = kitchen->OnPeer(0, serverCook);
        ASSERT_NE(clientCook, nullptr);
        clientCook->UseInput(std::make_unique<Player::TouchPlayerInput>());
        panel = Platform::Engine::GameObject::Create("TouchPanel")->AddComponent<Player::TouchInputPanel>();

        // The binder gets the client's network manager and the client's registry, so the HUD shows
        // what has reached the client and not the host's state directly.
        binder = GameHudScreen::AddToLevelScene(&kitchen->Client(0), nullptr, nullptr,
                                                &kitchen->RegistryOf(0), kitchen->book.get());
        screen = binder->GetComponent<GameHudScreen>();
    }

    // The client's cook walks into the counter in that direction and comes to rest facing it.
    void Face(const Vector2& direction) {
        // The axis maps x to east and y to north: (0, 1) walks to the crate, (1, 0) to the board
        // and (-1, 0) to the window. The 45 frames of walking are followed by 60 with the stick
        // released, so the cook is at rest before a button is pressed.
        panel->MoveAxis = direction;
        kitchen->Frames(45);
        panel->MoveAxis = Vector2::Zero();
        kitchen->Frames(60);
    }
    // A press of a HUD button through the UI, as a thumb would.
    void Tap(const std::string& button) {
        // Checking the layer makes sure that the click landed on a canvas button; the frames after
        // it let the press travel to the server and take effect.
        EXPECT_EQ(UiDriver::Click(button), Platform::UI::UiLayer::Canvas) << button;
        kitchen->Frames(3);
    }
    // Empty hands give an empty string, so tests can compare the result without a null check.
    std::string Held() const {
        const Kitchen::KitchenObject* held = kitchen->ServerManager().GetHeld(serverCook);
        return held != nullptr ? held->ObjectType.Value() : std::string();
    }
    // A handle whose button is gone counts as not shown, and a hidden parent hides the button too.
    bool Shown(const Platform::Engine::Handle<Platform::UI::Canvas::Button>& button) const {
        return button.Get() != nullptr && button->GetGameObject().ActiveInHierarchy();
    }

    // Only the kitchen is owned here. The raw pointers are filled in by StartMatch and stay null
    // if one of its assertions fails before they are set.
    std::unique_ptr<PlayerTestKitchen> kitchen;
    Player::PlayerController* serverCook = nullptr;
    Player::PlayerController* clientCook = nullptr;
    Player::TouchInputPanel* panel = nullptr;
    GameHudBinder* binder = nullptr;
    GameHudScreen* screen = nullptr;
};

// Takes one tomato from crate to board to window using HUD presses, checking the server's state
// after each step and the HUD's reaction to it.
TEST_F(GameHudMatchEndToEndTest, TheClientsHudFollowsTheServerAndItsButtonsDriveTheCook) {
    Platform::Engine::LogCapture quiet;
    StartMatch();
    // A failed ASSERT inside StartMatch returns from that helper but not from the test, so the
    // result is checked here before it is used.
    ASSERT_NE(screen, nullptr);
    Kitchen::OrderService& serverOrders = kitchen->ServerOrders();
    // All the conditions must hold in the same frame: an order is pending, the countdown lies
    // between -1 and 0, and more than one of the 90 seconds has passed. The wait gives up after
    // 1800 frames.
    ASSERT_TRUE(kitchen->FramesUntil(
        [&] {
            const float countdown = kitchen->RoundOn(0).CountdownSecondsLeft.Value();
            return serverOrders.PendingCount() >= 1 && countdown <= 0.0f && countdown >= -1.0f &&
                   kitchen->ServerRound().TimeRemaining.Value() < 89.0f;
        },
        60 * 30))
        << "the countdown ends and an order comes in";
    kitchen->Frames(5);

    // Clock, score and tickets are the server's.
    const int shownClock = ClockSeconds(screen->TimeLabel->text);
    // Rounds a started second up, so 84.2 left counts as 85. One second of difference is allowed
    // because the client's clock may trail the server's across a second boundary.
    const int serverClock = static_cast<int>(std::ceil(kitchen->ServerRound().TimeRemaining.Value()));
    EXPECT_LE(std::abs(shownClock - serverClock), 1) << screen->TimeLabel->text;
    EXPECT_LT(shownClock, 90) << "the clock runs";
    std::vector<int> serverIds;
    for (const Kitchen::OrderState& order : serverOrders.AuthoritativeOrders()) {
        serverIds.push_back(order.orderId);
    }
    ASSERT_FALSE(serverIds.empty());
    // Compares whole lists, so the tickets must also stand in the server's order.
    EXPECT_EQ(binder->TicketIds(), serverIds);
    EXPECT_EQ(UiDriver::TextOf("ScoreLabel"), "Score: 0");
    EXPECT_FALSE(Shown(screen->SwitchButton)) << "one local character: nothing to swap to";

    // Pick up a tomato with the HUD's Interact button.
    Face(Vector2(0.0f, 1.0f));
    EXPECT_FALSE(Shown(screen->ChopButton)) << "not at a cutting board";
    Tap("Interact");
    ASSERT_EQ(Held(), "tomato") << "Interact on the HUD reached the client's cook";
    // Gives the held item time to reach the client, since the HUD picks its buttons from the
    // client's side.
    kitchen->Frames(10);
    EXPECT_TRUE(Shown(screen->ThrowButton)) << "holding an item away from the board: throw";

    // At the board: chop shows in throw's place.
    Face(Vector2(1.0f, 0.0f));
    EXPECT_TRUE(Shown(screen->ChopButton));
    EXPECT_FALSE(Shown(screen->ThrowButton)) << "near the board, throw stays hidden";
    Tap("Interact");
    EXPECT_EQ(Held(), "") << "the tomato went onto the board";
    const Kitchen::CuttingCounter& board = kitchen->ServerCounter<Kitchen::CuttingCounter>(4);
    ASSERT_NE(board.CurrentObject(), nullptr);
    // Rereads the board's object on every pass, because slicing may replace it. The loop ends once
    // the server reports the sliced type, when the board is empty, or after six presses, so a chop
    // that has no effect fails the checks below instead of hanging the test.
    for (int chop = 0; chop < 6 && board.CurrentObject() != nullptr &&
                       board.CurrentObject()->ObjectType.Value() != "tomato_sliced";
         ++chop) {
        Tap("Chop");
        kitchen->Frames(20);
    }
    ASSERT_NE(board.CurrentObject(), nullptr);
    EXPECT_EQ(board.CurrentObject()->ObjectType.Value(), "tomato_sliced") << "Chop on the HUD sliced it";
    Tap("Interact");
    ASSERT_EQ(Held(), "tomato_sliced");

    // Deliver: the ticket leaves as delivered, with its check mark.
    const int delivered = serverOrders.AuthoritativeOrders().front().orderId;
    // The handle is taken before delivery because the binder drops the id at once, while the
    // widget lives on for its exit. It also turns null when the widget is destroyed, which the
    // last check uses.
    Platform::Engine::Handle<OrderViewWidget> ticket = binder->Ticket(delivered);
    ASSERT_NE(ticket.Get(), nullptr);
    Face(Vector2(-1.0f, 0.0f));
    Tap("Interact");
    kitchen->Sync();
    // Only a few frames, so that the ticket is caught in the middle of its exit animation.
    kitchen->Frames(2);
    EXPECT_EQ(Held(), "") << "delivered";
    EXPECT_EQ(kitchen->ServerScore().BlueScore(), 40);
    const std::vector<int> ids = binder->TicketIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), delivered), 0);
    ASSERT_NE(ticket.Get(), nullptr) << "the ticket plays its exit";
    EXPECT_EQ(ticket->Motion()->CurrentPhase(), Hobnook::Gameplay::HUD::OrderTicketMotion::Phase::Success);
    Platform::Engine::GameObject* check = nullptr;
    // The search includes inactive children, so a check mark that exists but is hidden is still
    // found and fails on visibility rather than on being absent.
    for (Platform::UI::Canvas::RectTransform* rect :
         ticket->GetGameObject().GetComponentsInChildren<Platform::UI::Canvas::RectTransform>(true)) {
        if (rect->GetGameObject().Name() == "SuccessCheck") {
            check = &rect->GetGameObject();
        }
    }
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->ActiveInHierarchy()) << "the check mark shows";
    EXPECT_EQ(screen->HurtFlashCount(), 0);
    // Long enough for both the score's count-up and the ticket's exit to finish.
    kitchen->Frames(60);
    EXPECT_EQ(UiDriver::TextOf("ScoreLabel"), "Score: 40") << "the server's score, counted up";
    EXPECT_EQ(ticket.Get(), nullptr) << "the exit animation removed the ticket";
}

TEST_F(GameHudMatchEndToEndTest, AVersusMatchShowsBothTeamScores) {
    Platform::Engine::LogCapture quiet;
    StartMatch();
    // The versus mode and the local team come from these two callbacks, so the test can switch the
    // HUD over without setting up a real versus match.
    binder->SetVersusQuery([] { return true; });
    binder->SetLocalTeamResolver([] { return std::optional<Kitchen::TeamType>(Kitchen::TeamType::Blue); });
    kitchen->ServerScore().Award(Kitchen::TeamType::Red, 30);
    kitchen->ServerScore().Award(Kitchen::TeamType::Blue, 10);
    kitchen->Sync();
    // The labels count up to a new score, so they are read only after they have had time to settle
    // at 30 and 10.
    kitchen->Frames(40);

    EXPECT_TRUE(UiDriver::IsShown("PvpScoreParent"));
    EXPECT_FALSE(UiDriver::IsShown("ScoreLabel")) << "the co-op score makes way for the team scores";
    EXPECT_EQ(UiDriver::TextOf("RedScore"), "30");
    EXPECT_EQ(UiDriver::TextOf("BlueScore"), "10");
    EXPECT_EQ(screen->RedTeamScoreLabel->text, "30");
    EXPECT_EQ(screen->BlueTeamScoreLabel->text, "10");
    EXPECT_TRUE(screen->RedTeamSlot->ActiveInHierarchy());
}

TEST_F(GameHudMatchEndToEndTest, EachPeersHudReadsOnlyItsOwnPeersMatch) {
    Platform::Engine::LogCapture quiet;
    StartMatch();
    // Both sources live in one process and differ only in the manager they are given, which is
    // what keeps their answers apart.
    const KitchenGameHudMatchSource onHost(&kitchen->Host());
    const KitchenGameHudMatchSource onClient(&kitchen->Client(0));
    ASSERT_TRUE(onHost.HasServices());
    ASSERT_TRUE(onClient.HasServices());
    // The server's new score has not reached the client yet: each source sees its own peer.
    kitchen->ServerScore().Award(Kitchen::TeamType::Blue, 25);
    // No frame or Sync runs between the award and these reads; either one could carry the 25
    // points to the client and spoil the comparison.
    EXPECT_EQ(onHost.BlueScore(), 25);
    EXPECT_EQ(onClient.BlueScore(), 0);
    EXPECT_EQ(screen->ScoreLabel->text, "Score: 0");
    kitchen->Sync();
    kitchen->Frames(40);
    EXPECT_EQ(onClient.BlueScore(), 25);
    EXPECT_EQ(screen->ScoreLabel->text, "Score: 25");
}

}  // namespace
}  // namespace HN::UI::Screens
