/*
 * Lets HUD tests drive a real HudController inside an engine runtime, with fakes for the match and
 * the art. A test writes plain fields on the shared fake match and names the art paths that exist,
 * then calls Frame, which moves a manual clock and runs one runtime frame. MatchOver payloads come
 * back through a subscription into a vector that the test can inspect. The installed art, the
 * controller's statics and the screen size are shared beyond one test, so SetUp sets them and
 * TearDown puts them back.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gameplay/kitchen/MatchOverPayload.h"
#include "gameplay/kitchen/OrderState.h"
#include "gameplay/presentation/hud/HudArt.h"
#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/presentation/hud/HudMatchSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/Screen.h"

namespace Hobnook::Gameplay::HUD::Testing {

// The match as a test sets it, frame by frame.
class FakeMatchSource : public HudMatchSource {
public:
    // HasServices needs all three flags, so clearing any one of them acts out a missing service.
    bool round = true;
    bool score = true;
    bool orderService = true;
    bool active = false;
    float timeRemaining = 0.0f;
    // Negative by default, which MatchCountdownOverlay reads as a countdown that is over.
    float countdown = -1.0f;
    int blueScore = 0;
    int stars = 0;
    std::vector<Kitchen::OrderState> orders;
    int successCount = 0;
    int failedCount = 0;
    int snapshotVersion = 0;
    float clockNow = 0.0f;
    bool frozen = false;
    // Mutable because the const BuildMatchOverPayload counts its calls here.
    mutable int payloadsBuilt = 0;

    bool HasServices() const override { return round && score && orderService; }
    // Setting active is not enough on its own: with round cleared the match reads as inactive.
    bool MatchActive() const override { return round && active; }
    float TimeRemaining() const override { return timeRemaining; }
    float CountdownSecondsLeft() const override { return countdown; }
    int BlueScore() const override { return blueScore; }
    int FinalStars() const override { return stars; }
    bool HasOrderService() const override { return orderService; }
    std::vector<Kitchen::OrderState> AuthoritativeOrders() const override { return orders; }
    int SuccessCount() const override { return successCount; }
    int FailedCount() const override { return failedCount; }
    int SnapshotApplyVersion() const override { return snapshotVersion; }
    float RoundClockNow() const override { return clockNow; }
    bool OrderPatienceFrozen() const override { return frozen; }
    // The bool is ignored, and fields other than these three keep the payload's defaults.
    Kitchen::MatchOverPayload BuildMatchOverPayload(bool, const std::string& levelId) const override {
        ++payloadsBuilt;
        Kitchen::MatchOverPayload payload;
        payload.BlueScore = blueScore;
        payload.Stars = stars;
        payload.LevelId = levelId;
        return payload;
    }

    // The reference points into the orders vector, so a later AddOrder or RemoveOrder may leave it
    // dangling; finish with it first. The spawn time is taken from clockNow at the call: set
    // clockNow to 12 before adding and the order has spawned at 12.
    Kitchen::OrderState& AddOrder(int id, const std::string& output, float total = 30.0f) {
        Kitchen::OrderState order;
        order.orderId = id;
        order.recipeOutput = output;
        order.totalWaitingTime = total;
        order.spawnedAtRoundTime = clockNow;
        orders.push_back(order);
        return orders.back();
    }
    // Removes every order with this id and does nothing when none has it.
    void RemoveOrder(int id) {
        std::erase_if(orders, [id](const Kitchen::OrderState& order) { return order.orderId == id; });
    }
};

// Art that exists only where the test says.
class FakeHudArt : public HudArt {
public:
    std::set<std::string> present;
    std::optional<std::string> LoadSprite(const std::string& path) override {
        if (present.count(path) == 0) {
            return std::nullopt;
        }
        return path;
    }
    // The name carries the cell's corner with fractions cut off: atlas "A" with x 64.5 and y 128
    // gives "A#64,128". Width and height are left out, so two cells sharing a corner get the same
    // name.
    std::optional<std::string> SliceSprite(const std::string& atlasPath,
                                           const Platform::Engine::Rect& cell) override {
        if (present.count(atlasPath) == 0) {
            return std::nullopt;
        }
        return atlasPath + "#" + std::to_string(static_cast<int>(cell.x)) + "," +
               std::to_string(static_cast<int>(cell.y));
    }
};

// A runtime with the canvas pass, one HUD controller on a fake match, and
// the MatchOver payloads it raised.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::UI::Canvas::Screen::Set(1500.0f, 700.0f);
        HudController::ResetStatics();
        HudArt::Install(&art);
        Platform::UI::Canvas::Canvas::AttachTo(runtime);
        // The callback captures this fixture, so TearDown has to unsubscribe before the fixture
        // goes away.
        matchOverSubscription = HudController::MatchOver().Subscribe(
            [this](const Kitchen::MatchOverPayload& payload) { payloads.push_back(payload); });
    }
    void TearDown() override {
        HudController::MatchOver().Unsubscribe(matchOverSubscription);
        HudController::ResetStatics();
        HudController::SetPlaybackQuery(nullptr);
        // The installed art is a member of this fixture, so the pointer must be withdrawn before
        // the member is destroyed.
        HudArt::Install(nullptr);
        Platform::UI::Canvas::Screen::Reset();
    }

    // The flag and the match are set after AddComponent, so call this before the first Frame that
    // should see them.
    HudController& MakeController(bool placeholder = true) {
        Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create("HUD");
        HudController* hud = object->AddComponent<HudController>();
        hud->buildPlaceholderUi = placeholder;
        hud->SetMatchSource(match);
        return *hud;
    }

    // The clock moves first, so the frame sees the elapsed time. A large value makes one long
    // frame, not many short ones.
    void Frame(double seconds = 1.0 / 60.0) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }

    // Must stay declared above the runtime, which is constructed from it: members are initialised
    // in declaration order.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    std::shared_ptr<FakeMatchSource> match = std::make_shared<FakeMatchSource>();
    FakeHudArt art;
    std::vector<Kitchen::MatchOverPayload> payloads;
    std::uint64_t matchOverSubscription = 0;
};

}  // namespace Hobnook::Gameplay::HUD::Testing
