/*
 * Drives ticket motion through whole HUD frames and checks the phase, colour, alpha and content
 * offset that result. The fixture builds a canvas with a vertical column, and each test adds
 * tickets as slots in that column, so reflow comes from real layout passes. Time moves on by the
 * seconds handed to Frame, and the expected values follow from adding those steps up. One plain
 * test checks the static colour and easing functions without a scene.
 */
#include "gameplay/presentation/hud/OrderTicketMotion.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/presentation/feel/FeelSettings.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/hud/HudTestFixture.h"
#include "gameplay/presentation/hud/HudUi.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/VerticalLayoutGroup.h"

namespace Hobnook::Gameplay::HUD {
namespace {

using Platform::Engine::Handle;
using Platform::UI::Canvas::CanvasGroup;
using Platform::UI::Canvas::Image;
using Platform::UI::Canvas::RectTransform;

// Borrowed pointers into one ticket's nodes. They dangle once the ticket is destroyed, so tests
// that outlive an exit check a Handle instead.
struct TicketParts {
    OrderTicketMotion* motion = nullptr;
    RectTransform* content = nullptr;
    Image* fill = nullptr;
    Image* tile = nullptr;
};

class OrderTicketMotionTest : public Testing::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        RectTransform& canvasRect = RectTransform::Create("Canvas");
        canvasRect.GetGameObject().AddComponent<Platform::UI::Canvas::Canvas>();
        column = &HudUi::Rect("Orders", &canvasRect);
        HudUi::Anchor(*column, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -26.0f}, {386.0f, 400.0f});
        auto* layout = column->GetGameObject().AddComponent<Platform::UI::Canvas::VerticalLayoutGroup>();
        // With controlled heights and no forced expansion, the column's spare height is not shared
        // out. The pitch between tickets is thus 70 + 42 = 112, which the reflow test relies on.
        layout->spacing = 42.0f;
        layout->childControlWidth = true;
        layout->childControlHeight = true;
        layout->childForceExpandHeight = false;
    }
    void TearDown() override {
        // The settings stay null unless a test called ReduceMotion, and the fixture owns them when
        // it did.
        if (feelSettings != nullptr) {
            delete feelSettings;
        }
        HudTest::TearDown();
    }

    // Builds the smallest ticket the motion can drive: a slot sized by the column, a content node
    // inside it, and a tile and bar for Bind to take. The motion component sits on the slot, so
    // moving the content leaves the layout alone.
    TicketParts MakeTicket(const std::string& name) {
        RectTransform& slot = HudUi::Rect(name, column);
        auto* element = slot.GetGameObject().AddComponent<Platform::UI::Canvas::LayoutElement>();
        element->minHeight = element->preferredHeight = 70.0f;
        RectTransform& content = HudUi::Rect("content", &slot);
        Image& tile = HudUi::Panel("dish-tile", &content, Platform::Engine::Color::Gray());
        Image& fill = HudUi::Panel("bar", &content, Platform::Engine::Color::White());
        auto* motion = slot.GetGameObject().AddComponent<OrderTicketMotion>();
        motion->Bind(content, &fill, tile);
        return {motion, &content, &fill, &tile};
    }

    // Turns the setting on through a GameFeelService object. Call it before the actions under
    // test, since the service does not exist in the other tests.
    void ReduceMotion() {
        auto* service =
            Platform::Engine::GameObject::Create("[GameFeelService]")->AddComponent<Feel::GameFeelService>();
        feelSettings = new Feel::FeelSettings();
        feelSettings->reduceMotion = true;
        service->SetFeelSettings(feelSettings);
    }

    // The CanvasGroup lookup is not checked for null, so use this on tickets that have been
    // through Bind.
    static float Alpha(const TicketParts& parts) {
        return parts.content->GetGameObject().GetComponent<CanvasGroup>()->Alpha();
    }

    RectTransform* column = nullptr;
    Feel::FeelSettings* feelSettings = nullptr;
};

TEST(OrderTicketMotionRules, PatienceColours) {
    EXPECT_EQ(OrderTicketMotion::PatienceColor(0.0f, 0.0f), OrderTicketMotion::Red);
    EXPECT_EQ(OrderTicketMotion::PatienceColor(0.8f, 0.0f), OrderTicketMotion::Teal);
    // 0.3 lies halfway between the amber and teal points, so each channel must be the mean of the
    // two: red is (0.83 + 0.192157) / 2, about 0.511.
    const auto half = OrderTicketMotion::PatienceColor(0.3f, 0.0f);
    EXPECT_NEAR(half.r, (OrderTicketMotion::Amber.r + OrderTicketMotion::Teal.r) * 0.5f, 1e-5f);
    EXPECT_NEAR(half.g, (OrderTicketMotion::Amber.g + OrderTicketMotion::Teal.g) * 0.5f, 1e-5f);
    const auto pulsed = OrderTicketMotion::PatienceColor(0.1f, 0.12f);
    const auto plain = OrderTicketMotion::PatienceColor(0.1f, 0.0f);
    EXPECT_GT(pulsed.g, plain.g);
    // 1 - (1 - 0.5)^3 = 0.875.
    EXPECT_FLOAT_EQ(OrderTicketMotion::OutCubic(0.5f), 0.875f);
}

TEST_F(OrderTicketMotionTest, EntryStaggersByPlaceAndCapsAtTheFourth) {
    std::vector<TicketParts> tickets;
    for (int i = 0; i < 6; ++i) {
        tickets.push_back(MakeTicket("Ticket " + std::to_string(i)));
    }
    for (TicketParts& parts : tickets) {
        parts.motion->PlayEnter();
    }
    // A zero-length frame runs layout and updates without using up any of the entry time.
    Frame(0.0);
    Frame(0.11);
    // The first has run 0.11 s; the fourth and later start 0.12 s late.
    EXPECT_GT(Alpha(tickets[0]), 0.0f);
    EXPECT_GT(Alpha(tickets[2]), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(tickets[3]), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(tickets[5]), 0.0f);
    EXPECT_LT(tickets[0].content->AnchoredPosition().x, 0.0f);
    // The total is now 0.51 s. The latest entries end at 0.12 + 0.22 = 0.34 s, so every ticket
    // must be at rest.
    Frame(0.4);
    for (const TicketParts& parts : tickets) {
        EXPECT_EQ(parts.motion->CurrentPhase(), OrderTicketMotion::Phase::Idle);
        EXPECT_FLOAT_EQ(Alpha(parts), 1.0f);
        EXPECT_FLOAT_EQ(parts.content->AnchoredPosition().x, 0.0f);
    }
}

TEST_F(OrderTicketMotionTest, ExitsLastTheirDurationsAndASecondRemoveChangesNothing) {
    TicketParts success = MakeTicket("Ticket 1");
    TicketParts fail = MakeTicket("Ticket 2");
    Frame(0.0);
    // Handles are taken while the components are alive, because the raw pointers cannot tell
    // whether the object has gone.
    Handle<OrderTicketMotion> successHandle = success.motion;
    Handle<OrderTicketMotion> failHandle = fail.motion;
    success.motion->Remove(true);
    fail.motion->Remove(false);
    // The first Remove decides the outcome, so this later success must not turn the failure green
    // or restart its clock.
    fail.motion->Remove(true);
    EXPECT_EQ(fail.motion->CurrentPhase(), OrderTicketMotion::Phase::Fail);
    EXPECT_EQ(success.tile->color, OrderTicketMotion::Green);
    EXPECT_EQ(fail.fill->color, OrderTicketMotion::Red);
    // Progress is frozen once an exit starts and keeps its initial 1.0.
    success.motion->SetProgress(0.1f);
    EXPECT_FLOAT_EQ(success.motion->Progress(), 1.0f);
    // At 0.25 s the success is past its 0.14 s confirmation and 0.11 s into the 0.2 s slide, hence
    // the negative x below.
    Frame(0.25);
    EXPECT_TRUE(successHandle.IsAlive());
    EXPECT_TRUE(failHandle.IsAlive());
    EXPECT_LT(success.content->AnchoredPosition().x, 0.0f);
    Frame(0.02);  // 0.27 s: the failure (0.26 s) is over
    EXPECT_FALSE(failHandle.IsAlive());
    EXPECT_TRUE(successHandle.IsAlive());
    Frame(0.08);  // 0.35 s: the success (0.34 s) is over
    EXPECT_FALSE(successHandle.IsAlive());
}

TEST_F(OrderTicketMotionTest, DisableDestroysAnExitingTicketAndSnapsAnIdleOne) {
    TicketParts exiting = MakeTicket("Ticket 1");
    TicketParts idle = MakeTicket("Ticket 2");
    Frame(0.0);
    Handle<OrderTicketMotion> exitingHandle = exiting.motion;
    exiting.motion->Remove(false);
    // Despite its name, this ticket is partway into its entry when disabled. The snap must finish
    // it at full alpha, or it would stay faded.
    idle.motion->PlayEnter();
    exiting.motion->SetEnabled(false);
    idle.motion->SetEnabled(false);
    Frame(0.0);
    EXPECT_FALSE(exitingHandle.IsAlive());
    EXPECT_EQ(idle.motion->CurrentPhase(), OrderTicketMotion::Phase::Idle);
    EXPECT_FLOAT_EQ(Alpha(idle), 1.0f);
}

TEST_F(OrderTicketMotionTest, ReflowKeepsTheScreenPlaceThenGlidesInPointTwoSeconds) {
    TicketParts first = MakeTicket("Ticket 1");
    TicketParts second = MakeTicket("Ticket 2");
    // These frames let the motion record the slot's settled place before the column changes.
    // Without that there is no earlier position to glide from.
    Frame(0.0);
    Frame(0.016);
    RectTransform& slot = RectTransform::Of(second.motion->GetGameObject());
    const float before = slot.AnchoredPosition().y;
    Platform::Engine::Object::DestroyImmediate(&first.motion->GetGameObject());
    Frame(0.016);
    const float after = slot.AnchoredPosition().y;
    // The slot moved up by one ticket and the spacing; the content stays put on screen.
    EXPECT_NEAR(after - before, 112.0f, 0.5f);
    // The slot rose by 112, so the content starts at -112 relative to it and the two cancel out.
    EXPECT_NEAR(second.content->AnchoredPosition().y, before - after, 0.5f);
    Frame(0.1);
    EXPECT_GT(std::abs(second.content->AnchoredPosition().y), 0.5f);
    // At least 0.21 s of glide time has now passed, more than ReflowDuration.
    Frame(0.11);
    EXPECT_NEAR(second.content->AnchoredPosition().y, 0.0f, 1e-3f);
}

// Covers entry, reflow, pulse and exit in turn. Each must leave position and scale untouched while
// alpha still changes.
TEST_F(OrderTicketMotionTest, ReducedMotionFadesOnlyAndNeverGlides) {
    ReduceMotion();
    TicketParts first = MakeTicket("Ticket 1");
    TicketParts second = MakeTicket("Ticket 2");
    Frame(0.0);
    second.motion->PlayEnter();
    EXPECT_FLOAT_EQ(second.content->AnchoredPosition().x, 0.0f);
    Platform::Engine::Object::DestroyImmediate(&first.motion->GetGameObject());
    Frame(0.016);
    EXPECT_FLOAT_EQ(second.content->AnchoredPosition().y, 0.0f);
    second.motion->SetProgress(0.1f);
    // 0.1 is low enough to pulse normally. A pulse weight of zero shows that the pulse is off too.
    EXPECT_EQ(second.fill->color, OrderTicketMotion::PatienceColor(0.1f, 0.0f));
    second.motion->Remove(true);
    // 0.2 s falls after the 0.14 s confirmation but before the 0.34 s end, so the ticket still
    // exists and is partly faded.
    Frame(0.2);
    EXPECT_FLOAT_EQ(second.content->AnchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(second.content->GetTransform().LocalScale().x, 1.0f);
    EXPECT_LT(Alpha(second), 1.0f);
}

}  // namespace
}  // namespace Hobnook::Gameplay::HUD
