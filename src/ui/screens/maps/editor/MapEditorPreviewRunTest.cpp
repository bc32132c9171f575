/*
 * Drives the preview run through a real HUD and editor host, so presses, notices and frame steps
 * take the path they take in the game. Each test opens a read-only map with a chosen number of
 * objects, steps frames until loading ends and presses "animation". The local poses read before
 * the press are the reference for checking that everything returns to rest. The cases cover
 * loading, a failed load, an empty map, a full animation and one cut short.
 */
#include "ui/screens/maps/editor/MapEditorPreviewRun.h"

#include <gtest/gtest.h>

#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/builder/MapBuilderTestFixture.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "platform/engine/Application.h"
#include "platform/ui/document/Button.h"
#include "ui/screens/maps/editor/MapEditorDialogs.h"
#include "ui/screens/maps/editor/MapEditorHudTestScene.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::MapEditor::MapEditorHost;
using Hobnook::Gameplay::Maps::MapDocument;
using Platform::Engine::Vector3;

// A read-only preview of someone's map through the HUD, with the game's
// dialogs installed: the preview run is the HUD's.
class MapEditorPreviewRunTest : public Testing::MapEditorHudScene {
protected:
    // The scene comes up before the dialogs are installed, and TearDown undoes the two in reverse
    // order.
    void SetUp() override {
        MapEditorHudScene::SetUp();
        MapEditorDialogs::Install();
        Platform::Engine::Application::SetIsPlaying(true);
    }

    void TearDown() override {
        MapEditorDialogs::Uninstall();
        MapEditorHudScene::TearDown();
    }

    // Lays the objects out ten to a row, 2 units apart: object 13 gets x = 2 * 3 = 6 and z = 8 + 2
    // * 1 = 10. One frame runs after the HUD is attached, so its button and notice already reflect
    // the host's state when a test looks.
    void OpenPreview(int objectCount) {
        MapDocument map;
        for (int i = 0; i < objectCount; ++i) {
            map.objects.push_back(Hobnook::Gameplay::Maps::Testing::MapEntry(
                "Base", 1, Vector3(2.0f * static_cast<float>(i % 10), 0.0f, 8.0f + 2.0f * static_cast<float>(i / 10))));
        }
        MapEditorHost* host = MapEditorHost::Launch(
            MapEditorHost::LaunchOptions::ReadOnlyPreview("map_p", map.ToJson(true, false), "Theirs"));
        controller = host->Controller();
        hud = MapEditorHud::Attach(*host);
        ASSERT_NE(hud->PreviewRun(), nullptr);
        Frame();
    }

    // The limit of 100 frames turns a load that never ends into a failed expectation and not a
    // hang.
    void FinishLoading() {
        for (int i = 0; i < 100 && MapEditorHost::Current()->IsPreviewLoading(); ++i) {
            Frame();
        }
        // One more frame lets the HUD's update see that loading has ended; the button and notice
        // change only there.
        Frame();
    }

    // The HUD hands out the interface, while the tests need the concrete class for its timing and
    // state.
    MapEditorPreviewRun* Run() const { return dynamic_cast<MapEditorPreviewRun*>(hud->PreviewRun()); }
    bool AnimationEnabled() const { return hud->PreviewAnimationButton()->EnabledSelf(); }

    struct Rest {
        Vector3 position;
        Vector3 scale;
    };
    // Local poses are taken in the controller's order, so a later comparison by index is about the
    // same objects.
    std::vector<Rest> RestPoses() const {
        std::vector<Rest> poses;
        for (const auto& placed : controller->Placed()) {
            const auto& transform = placed.Node->GetTransform();
            poses.push_back({transform.LocalPosition(), transform.LocalScale()});
        }
        return poses;
    }
    // Compares exactly and without a tolerance: the recorded poses are written back, not
    // approached.
    void ExpectAtRest(const std::vector<Rest>& rest) const {
        ASSERT_EQ(controller->Placed().size(), rest.size());
        for (std::size_t i = 0; i < rest.size(); ++i) {
            const auto& transform = controller->Placed()[i].Node->GetTransform();
            EXPECT_EQ(transform.LocalPosition(), rest[i].position) << i;
            EXPECT_EQ(transform.LocalScale(), rest[i].scale) << i;
        }
    }
};

TEST_F(MapEditorPreviewRunTest, AnimationWaitsForTheKitchenAndIsOffAfterAnError) {
    // With 20 objects the load is still going on after the first frame, which the loading checks
    // below depend on.
    OpenPreview(20);
    EXPECT_TRUE(MapEditorHost::Current()->IsPreviewLoading());
    EXPECT_FALSE(AnimationEnabled());
    EXPECT_EQ(hud->ToastText(), MapEditorPreviewRun::LoadingNotice);
    Press("animation");
    EXPECT_FALSE(Run()->IsAnimating());
    FinishLoading();
    EXPECT_TRUE(AnimationEnabled());

    // A host whose load failed never animates.
    Hobnook::Gameplay::Maps::MapBuilder::SpawnFlagPrefabResolverOverride =
        [](const Hobnook::Gameplay::Maps::MapObjectCatalog*) -> const Platform::Engine::ObjectTemplate* {
        // The throw stands in for any failure while the map is built; the spawn flag in the map
        // below makes the builder call this resolver.
        throw std::runtime_error("template store broke");
    };
    MapDocument broken;
    broken.objects = {Hobnook::Gameplay::Maps::Testing::MapEntry("spawn_flag", 1, Vector3(2.0f, 0.0f, 8.0f))};
    // The first HUD is destroyed at once, before the second host is launched and given its own.
    Platform::Engine::Object::DestroyImmediate(&hud->GetGameObject());
    MapEditorHost* host = MapEditorHost::Launch(
        MapEditorHost::LaunchOptions::ReadOnlyPreview("map_b", broken.ToJson(true, false), "Bad"));
    hud = MapEditorHud::Attach(*host);
    FinishLoading();
    ASSERT_TRUE(host->PreviewLoadError().has_value());
    EXPECT_FALSE(AnimationEnabled());
    EXPECT_EQ(hud->ToastText(), *host->PreviewLoadError());
    Press("animation");
    EXPECT_FALSE(Run()->IsAnimating());
    // The override is static and would otherwise carry over into later tests.
    Hobnook::Gameplay::Maps::MapBuilder::SpawnFlagPrefabResolverOverride = nullptr;
}

// The load itself succeeds, so the press is accepted; it stops only when no pose could be
// recorded, and the button stays usable.
TEST_F(MapEditorPreviewRunTest, AMapWithoutObjectsHasNothingToAnimate) {
    OpenPreview(0);
    FinishLoading();
    Press("animation");
    EXPECT_FALSE(Run()->IsAnimating());
    EXPECT_EQ(hud->ToastText(), MapEditorPreviewRun::NothingToAnimateNotice);
    EXPECT_TRUE(AnimationEnabled());
}

TEST_F(MapEditorPreviewRunTest, TwentyObjectsDropInOneSecondAndEightyFiveAndEndExactlyAtRest) {
    OpenPreview(20);
    FinishLoading();
    const std::vector<Rest> rest = RestPoses();
    ASSERT_EQ(rest.size(), 20u);

    Press("animation");
    ASSERT_TRUE(Run()->IsAnimating());
    EXPECT_NEAR(Run()->TotalSeconds(), 1.085f, 1e-5f);
    EXPECT_FALSE(AnimationEnabled());
    // The last object has not started yet: raised and small.
    const auto& last = controller->Placed().back().Node->GetTransform();
    // The start pose is 3.5 units up at 5 percent of full size. The last object is the one to
    // check, as it begins after the others.
    EXPECT_NEAR(last.LocalPosition().y, rest.back().position.y + 3.5f, 1e-4f);
    EXPECT_NEAR(last.LocalScale().x, rest.back().scale.x * 0.05f, 1e-4f);

    int frames = 0;
    // The cap of 200 frames, about three times what is needed, keeps a stuck animation from
    // looping forever.
    while (Run()->IsAnimating() && frames < 200) {
        Frame();
        ++frames;
    }
    // 1.085 s at 60 frames a second, plus the frame that ends it.
    EXPECT_GE(frames, 64);
    EXPECT_LE(frames, 67);
    ExpectAtRest(rest);
    EXPECT_TRUE(AnimationEnabled());
    EXPECT_EQ(hud->ToastText(), MapEditorPreviewRun::AnimationCompleteNotice);
}

TEST_F(MapEditorPreviewRunTest, LeavingMidAnimationLeavesNothingRaised) {
    OpenPreview(20);
    FinishLoading();
    const std::vector<Rest> rest = RestPoses();
    Press("animation");
    // Ten frames are about 0.17 of the 1.085 seconds, so objects are still on their way when the
    // HUD is switched off.
    Frame(10);
    ASSERT_TRUE(Run()->IsAnimating());
    hud->GetGameObject().SetActive(false);
    ExpectAtRest(rest);
    EXPECT_FALSE(Run()->IsAnimating());
}

}  // namespace
}  // namespace HN::UI::Screens
