/*
 * Checks that a wash in progress survives a change of character model. The fixture builds a player
 * around a skin host and registers two model templates, then steps a manual clock so that frames
 * run only when the test asks. The test starts a wash on the first model's driver, applies another
 * skin, and expects the new driver to be washing and to answer lookups by the player's network id.
 * Factories, driver lookups and caches involved are static, so set-up and tear-down both clear
 * them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gameplay/player/animation/HumanoidTestRig.h"
#include "gameplay/player/animation/IAnimatedPlayer.h"
#include "gameplay/player/animation/PlayerAnimatorDriver.h"
#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/presentation/feel/FeelAnimationBridge.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Feel::FeelAnimationBridge;
using Platform::Engine::GameObject;
using Platform::Engine::Transform;
using ActionKind = PlayerAnimatorDriver::ActionKind;

// A player with fixed answers: spawned, but neither owned nor driven locally, and without move
// input.
class SpawnedPlayer : public Platform::Engine::Component, public IAnimatedPlayer {
public:
    bool IsLocallyDriven() const override { return false; }
    Platform::Engine::Vector2 MoveInputAxis() const override { return {}; }
    float ConfigMoveSpeed() const override { return 8.0f; }
    bool IsDashing() const override { return false; }
    bool IsSpawned() const override { return true; }
    bool IsOwner() const override { return false; }
    // The lookups in the test use this id; 10 stands for an id that no player here has.
    int NetworkObjectId() const override { return 9; }
};

// The model host gives every model it shows a driver; a wash running when the
// player changes skin carries over to the new model's driver.
class PlayerModelRedressTest : public ::testing::Test {
protected:
    PlayerModelRedressTest() : clock(std::make_shared<Platform::Engine::ManualClock>()), runtime(clock) {
        // The stores and statics are reset before the player is created, so the host does not
        // start from a skin choice or cache left by an earlier test.
        Platform::Engine::Preferences::SetStore(std::make_shared<Platform::Engine::MemoryPreferenceStore>());
        Config::CharacterCatalog::SetInstance(nullptr);
        CharacterSkinApplier::ResetStatics();
        Feel::GameFeelService::ResetStatics();
        auto& store = Platform::Engine::ResourceStore::Shared();
        // Both paths build the same rig, so the two models differ as instances and not in their
        // bones.
        for (const char* path : {"Characters/duck_default", "Characters/cat"}) {
            store.RegisterTemplate(
                path, {path, [](GameObject& root) { Testing::HumanoidTestRig::Build(root.GetTransform()); }});
        }
        // Installed before the host is added, so the driver factory is in place when the host
        // shows its first model.
        PlayerAnimatorDriver::InstallAsPoseDriver();
        GameObject* player = GameObject::Create("Player");
        player->AddComponent<SpawnedPlayer>();
        GameObject::Create(CharacterSkinApplier::ModelRootName, &player->GetTransform());
        host = player->AddComponent<CharacterSkinApplier>();
        Frame();
        Frame();
    }

    ~PlayerModelRedressTest() override {
        // Empty functions replace the factory and the search, which would otherwise outlive this
        // fixture and reach later tests in the same process.
        CharacterSkinApplier::SetPoseDriverFactory({});
        FeelAnimationBridge::SetDriverSearch({});
        FeelAnimationBridge::ClearPlayerAnimatorCache();
        Feel::GameFeelService::ResetStatics();
    }

    void Frame() {
        clock->Advance(0.05);
        runtime.RunFrame();
    }

    // Looked up afresh on each call, because applying a skin changes the active instance. Null
    // means that no model is shown or that it carries no driver.
    PlayerAnimatorDriver* ShownDriver() const {
        GameObject* model = host->ActiveInstance();
        return model != nullptr ? model->GetComponentInChildren<PlayerAnimatorDriver>() : nullptr;
    }

    std::shared_ptr<Platform::Engine::ManualClock> clock;
    Platform::Engine::Runtime runtime;
    CharacterSkinApplier* host = nullptr;
};

TEST_F(PlayerModelRedressTest, AWashCarriesOverToTheNewModel) {
    PlayerAnimatorDriver* duckDriver = ShownDriver();
    ASSERT_NE(duckDriver, nullptr);
    EXPECT_TRUE(duckDriver->HasSkeletalWashBones()) << "the host handed over the model to search";
    EXPECT_EQ(FeelAnimationBridge::FindPlayerAnimator(9), duckDriver);
    duckDriver->PlayWash();
    Frame();
    EXPECT_TRUE(duckDriver->UsingSkeletalAction());

    // The handle is taken while the old driver still lives. After the change the raw pointer may
    // dangle, so it is compared but no longer dereferenced.
    const Platform::Engine::Handle<PlayerAnimatorDriver> old(duckDriver);
    ASSERT_TRUE(host->ApplySkin("cat"));
    PlayerAnimatorDriver* catDriver = ShownDriver();
    ASSERT_NE(catDriver, nullptr);
    EXPECT_NE(catDriver, duckDriver);
    Frame();
    EXPECT_FALSE(old.IsAlive());
    EXPECT_EQ(catDriver->CurrentAction(), ActionKind::Wash);
    EXPECT_TRUE(catDriver->UsingSkeletalAction());
    EXPECT_EQ(FeelAnimationBridge::FindPlayerAnimator(9), catDriver);
    EXPECT_FALSE(FeelAnimationBridge::HasPendingWash(9));

    // Without a cached entry the effects layer finds the driver among the players.
    FeelAnimationBridge::ClearPlayerAnimatorCache();
    // The same call gives null here and the driver after InstallDriverSearch, which shows that the
    // second answer comes from the search and not from the cache.
    EXPECT_EQ(FeelAnimationBridge::FindPlayerAnimator(9), nullptr);
    PlayerAnimatorDriver::InstallDriverSearch();
    EXPECT_EQ(FeelAnimationBridge::FindPlayerAnimator(9), catDriver);
    EXPECT_EQ(FeelAnimationBridge::FindPlayerAnimator(10), nullptr);
    catDriver->SetEnabled(false);
    // The lookup above may have filled the cache again, and a cached entry could answer without
    // the search running.
    FeelAnimationBridge::ClearPlayerAnimatorCache();
    EXPECT_EQ(FeelAnimationBridge::FindPlayerAnimator(9), nullptr) << "a disabled driver does not count";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
