/*
 * Loads each level scene of the packaged catalog through the game's own scene registration and
 * checks its main camera. The scene names are gathered from the catalog first, then one runtime
 * loads them in turn. The log is captured throughout, so a missing-camera message from any of the
 * scenes fails the test at the end.
 */
#include "scenes/LevelSceneCamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/LevelCatalog.h"
#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/player/MatchPlayCameraEnsure.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "scenes/LevelSceneBuilder.h"
#include "scenes/ShellScenes.h"

namespace Hobnook::Core {
namespace {

// Every level scene of the packaged catalog, loaded as the game registers it, holds the camera
// the match's follow camera is installed on.
TEST(LevelSceneCamera, EveryLevelSceneHasTheMainCameraTheFollowCameraNeeds) {
    Platform::Engine::LogCapture log;
    auto clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    Gameplay::Match::KitchenData::LoadResult loaded = Gameplay::Match::KitchenData::LoadPackaged();
    ASSERT_TRUE(loaded.data) << loaded.error;
    // The peer list is empty, which the camera does not mind: the builder creates it before it
    // looks at the peers.
    ShellScenes::RegisterAll(runtime, loaded.data, [] { return std::vector<LevelScenePeer>{}; });

    std::vector<std::string> scenes;
    for (const auto& list : {loaded.data->levels->coopLevels, loaded.data->levels->pvpLevels}) {
        for (const Gameplay::Kitchen::LevelCatalog::Definition& level : list) {
            if (level) {
                scenes.push_back(LevelSceneBuilder::SceneNameOf(*level));
            }
        }
    }
    if (loaded.data->levels->tutorialLevel) {
        scenes.push_back(ShellScenes::TutorialScene);
    }
    // Without this an empty catalog would pass, since the loop below would check nothing.
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        ASSERT_TRUE(runtime.LoadScene(scene)) << scene;
        // The checks follow a full frame, so a camera added or lost during it counts too.
        runtime.RunFrame();
        Platform::Render::Camera* camera = Gameplay::Cameras::MatchPlayCameraEnsure::ResolveMainCamera(true);
        ASSERT_NE(camera, nullptr) << scene;
        EXPECT_EQ(camera->GetGameObject().Name(), LevelSceneCamera::ObjectName) << scene;
        EXPECT_EQ(camera->GetGameObject().GetScene(), runtime.ActiveScene())
            << scene << ": it goes with the scene";
        // Exactly one also shows that the previous scene's camera went when this scene took over.
        EXPECT_EQ(Platform::Render::Camera::AllCameras(true).size(), 1u) << scene;
    }
    EXPECT_FALSE(log.Contains("No Camera found"));
    ShellScenes::Unregister(runtime);
}

}  // namespace
}  // namespace Hobnook::Core
