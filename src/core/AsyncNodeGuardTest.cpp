/*
 * Checks AsyncNodeGuard against objects that are active, inactive, destroyed or left in an
 * unloaded scene. The fixture starts each test with Lobby loaded, and the tests then change that
 * state through the runtime. Objects and their Image components are checked side by side, because
 * a component must give the same answer as its owner unless it has been removed itself.
 */
#include "core/AsyncNodeGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/Image.h"

namespace Hobnook::Core {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Handle;

class AsyncNodeGuardFixture : public ::testing::Test {
protected:
    AsyncNodeGuardFixture() {
        runtime.RegisterScene("Lobby", [](Platform::Engine::Scene&) {});
        runtime.RegisterScene("Kitchen", [](Platform::Engine::Scene&) {});
        runtime.LoadScene("Lobby");
    }

    // Must stay declared before runtime: members are initialised in declaration order, and runtime
    // is built from this clock.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
};

TEST_F(AsyncNodeGuardFixture, ObjectsAndComponentsAreLiveOnlyWhileActiveInALoadedScene) {
    struct Case {
        const char* name;
        // Builds the node under test; its image is checked too.
        std::function<GameObject*(Platform::Engine::Runtime&)> build;
        // Activity and scene are judged apart, so a node can be live while liveInScene is false,
        // but not the other way round.
        bool live;
        bool liveInScene;
    };
    const Case cases[] = {
        {"active root", [](Platform::Engine::Runtime&) { return GameObject::Create("Badge"); }, true, true},
        {"active child",
         [](Platform::Engine::Runtime&) {
             GameObject* parent = GameObject::Create("Row");
             return GameObject::Create("Badge", &parent->GetTransform());
         },
         true, true},
        {"inactive itself",
         [](Platform::Engine::Runtime&) {
             GameObject* object = GameObject::Create("Badge");
             object->SetActive(false);
             return object;
         },
         false, false},
        {"inactive grandparent",
         [](Platform::Engine::Runtime&) {
             GameObject* top = GameObject::Create("Panel");
             GameObject* row = GameObject::Create("Row", &top->GetTransform());
             GameObject* badge = GameObject::Create("Badge", &row->GetTransform());
             // Only the top object is switched off; the badge's own flag is untouched, so the
             // result must come from its ancestors.
             top->SetActive(false);
             return badge;
         },
         false, false},
        {"kept in a scene that was unloaded",
         [](Platform::Engine::Runtime& runtime) {
             // Lobby's pointer is fetched before Kitchen replaces it as the active scene. The
             // badge is created after that load and then moved back, since an object already in
             // Lobby would not have stayed live.
             Platform::Engine::Scene* lobby = runtime.ActiveScene();
             runtime.LoadScene("Kitchen");
             GameObject* object = GameObject::Create("Badge");
             runtime.MoveToScene(object, lobby);
             return object;
         },
         true, false},
    };
    for (const Case& c : cases) {
        GameObject* object = c.build(runtime);
        auto* image = object->AddComponent<Platform::UI::Canvas::Image>();
        EXPECT_EQ(AsyncNodeGuard::IsLiveNode(object), c.live) << c.name;
        EXPECT_EQ(AsyncNodeGuard::IsLiveSceneNode(object), c.liveInScene) << c.name;
        // Wrapping the pointer yields a handle to Image, which goes through the template overload
        // and its conversion to a component handle.
        EXPECT_EQ(AsyncNodeGuard::IsLiveNode(Handle(image)), c.live) << c.name;
        EXPECT_EQ(AsyncNodeGuard::IsLiveSceneNode(Handle(image)), c.liveInScene) << c.name;
    }
}

TEST_F(AsyncNodeGuardFixture, DestroyedAndMissingNodesAreNeverLive) {
    GameObject* object = GameObject::Create("Avatar");
    auto* image = object->AddComponent<Platform::UI::Canvas::Image>();
    // The handles are taken while both objects exist. After the destroy the raw pointers dangle,
    // and only the handles may still be asked.
    const Handle<GameObject> objectHandle(object);
    const Handle<Platform::UI::Canvas::Image> imageHandle(image);
    ASSERT_TRUE(AsyncNodeGuard::IsLiveSceneNode(imageHandle));

    // The await resumes after the screen was torn down (the object's memory is gone too).
    runtime.DestroyImmediate(object);
    runtime.RunFrame();
    EXPECT_FALSE(AsyncNodeGuard::IsLiveNode(objectHandle));
    EXPECT_FALSE(AsyncNodeGuard::IsLiveSceneNode(objectHandle));
    EXPECT_FALSE(AsyncNodeGuard::IsLiveNode(imageHandle));
    EXPECT_FALSE(AsyncNodeGuard::IsLiveSceneNode(imageHandle));

    // A removed component on a live object.
    GameObject* other = GameObject::Create("Row");
    const Handle<Platform::UI::Canvas::Image> removed(other->AddComponent<Platform::UI::Canvas::Image>());
    // Only the component goes, so its owner stays live while the handle to the image does not.
    runtime.DestroyImmediate(removed.Get());
    EXPECT_TRUE(AsyncNodeGuard::IsLiveNode(other));
    EXPECT_FALSE(AsyncNodeGuard::IsLiveNode(removed));

    // Handles that never pointed at anything take the same path as those whose target is gone.
    EXPECT_FALSE(AsyncNodeGuard::IsLiveNode(Handle<GameObject>()));
    EXPECT_FALSE(AsyncNodeGuard::IsLiveSceneNode(Handle<Platform::Engine::Component>()));
}

TEST_F(AsyncNodeGuardFixture, ANodeLeftBehindByASceneLoadIsNotLive) {
    const Handle<GameObject> lobbyObject(GameObject::Create("LobbyRoster"));
    // Loading Kitchen unloads Lobby together with its objects, so here even the plain check fails,
    // unlike for the badge moved into Lobby afterwards.
    runtime.LoadScene("Kitchen");
    EXPECT_FALSE(AsyncNodeGuard::IsLiveNode(lobbyObject));
    EXPECT_FALSE(AsyncNodeGuard::IsLiveSceneNode(lobbyObject));
}

}  // namespace
}  // namespace Hobnook::Core
