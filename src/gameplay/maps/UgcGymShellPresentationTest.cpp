/*
 * Drives the show and hide calls against real GameObjects in a Runtime owned by the fixture, and
 * reads both the active flag and the captured log. The last test needs no Runtime, because floor
 * counting and the two yes-or-no rules work on plain values and callbacks.
 */
#include "gameplay/maps/UgcGymShellPresentation.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Gameplay::Maps {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Shell = UgcGymShellPresentation;

// Both texts must equal the logged messages exactly, since CountLines compares whole lines.
constexpr const char* HidLine = "[UgcGymShell] Hid KitchenGym root Floor plane (document floors present).";
constexpr const char* ShowedLine = "[UgcGymShell] Showed KitchenGym root Floor plane (no placed floors).";

int CountLines(const LogCapture& log, std::string_view text) {
    int count = 0;
    for (const auto& line : log.Lines()) {
        count += line.text == text ? 1 : 0;
    }
    return count;
}

class UgcGymShellPresentationTest : public ::testing::Test {
protected:
    Platform::Engine::Runtime runtime;
};

TEST_F(UgcGymShellPresentationTest, FloorHiddenForMapFloorsAndShownWithout) {
    GameObject* kitchen = GameObject::Create("Kitchen");
    GameObject::Create("Floor", &kitchen->GetTransform());  // not a root: never the shell floor
    GameObject* floor = GameObject::Create("Floor");
    // Has to exist before the first hide, or that line would be missing from the count.
    LogCapture log;

    EXPECT_FALSE(Shell::SyncShellFloorVisibility(false, 3)) << "not a custom map";
    EXPECT_TRUE(floor->ActiveSelf());

    EXPECT_TRUE(Shell::SyncShellFloorVisibility(true, 3));
    EXPECT_FALSE(floor->ActiveSelf());
    EXPECT_TRUE(Shell::ApplyShellFloorVisibility(true, 3)) << "a second hide still reports the floor hidden";
    // Two calls hid the floor but only the first changed it, so one line is expected.
    EXPECT_EQ(CountLines(log, HidLine), 1);

    // With count 0 Apply returns before it looks for the floor, which therefore stays hidden until
    // the Sync call below shows it.
    EXPECT_FALSE(Shell::ApplyShellFloorVisibility(true, 0)) << "apply only ever hides";
    EXPECT_TRUE(Shell::SyncShellFloorVisibility(true, 0));
    EXPECT_TRUE(floor->ActiveSelf());
    EXPECT_TRUE(Shell::ShowRootShellFloorIfPresent());
    EXPECT_EQ(CountLines(log, ShowedLine), 1);

    EXPECT_EQ(Shell::FindRootShellFloor(false), floor);
    floor->SetActive(false);
    EXPECT_EQ(Shell::FindRootShellFloor(false), nullptr);
    EXPECT_EQ(Shell::FindRootShellFloor(true), floor);
}

TEST_F(UgcGymShellPresentationTest, NoShellFloorReportsFalse) {
    // The name comparison is case-sensitive, so this root is no match.
    GameObject::Create("floor");
    EXPECT_FALSE(Shell::HideRootShellFloorIfPresent());
    EXPECT_FALSE(Shell::ShowRootShellFloorIfPresent());
    EXPECT_FALSE(Shell::IsRootShellFloor("", false));
    EXPECT_FALSE(Shell::IsRootShellFloor("Floor", true));
    EXPECT_TRUE(Shell::IsRootShellFloor("Floor", false));
}

// A plain TEST needs a suite name different from the fixture's, because GoogleTest fails a suite
// that mixes TEST and TEST_F.
TEST(UgcGymShellPresentation, DocumentFloorsByLayerOrType) {
    // Three of the five count: the first and last by layer 0, the last despite its empty type, and
    // "floor_outside" by its type. "Stove" fails both tests, and the empty type on layer 3 is not
    // passed to isFloor.
    const std::vector<std::pair<int, std::string>> objects = {
        {0, "floor_inside"}, {1, "Stove"}, {1, "floor_outside"}, {3, ""}, {0, ""},
    };
    const auto typeAt = [&objects](int i) { return objects[i].first; };
    const auto objectTypeAt = [&objects](int i) { return objects[i].second; };
    const auto isFloor = [](std::string_view type) { return type.starts_with("floor"); };
    EXPECT_EQ(Shell::CountDocumentFloors(5, typeAt, objectTypeAt, isFloor), 3);
    EXPECT_EQ(Shell::CountDocumentFloors(0, typeAt, objectTypeAt, isFloor), 0);
    // The nullptr becomes an empty std::function, which makes the count 0 instead of throwing.
    EXPECT_EQ(Shell::CountDocumentFloors(5, typeAt, nullptr, isFloor), 0);

    EXPECT_TRUE(Shell::ShouldHideShellFloor(true, 1));
    EXPECT_FALSE(Shell::ShouldHideShellFloor(false, 1));
    EXPECT_TRUE(Shell::ShouldShowShellFloor(true, 0));
    EXPECT_FALSE(Shell::ShouldShowShellFloor(true, 2));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
