/*
 * Runs the skin and accessory synchronisation over a test network, from the owner's saved choices
 * to the models on the other peers. The fixture fills the shared stores and catalogs before a
 * player is spawned, since the owner reads them as its client side starts. Each test then spawns a
 * player on the server, steps the harness so that messages travel, and compares the server's
 * stored ids with what the copies wear. Stepping the network and running a frame are separate: the
 * owner's periodic check is driven by RunFrame.
 */
#include "gameplay/player/appearance/PlayerSkinSync.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gameplay/player/appearance/AccessorySelectionBridge.h"
#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "gameplay/player/appearance/SkinSyncTestWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkObject.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::GameObject;
using Platform::Netcode::NetworkManager;
using Platform::Netcode::NetworkObject;

// The templates are empty objects named after the last part of their path, such as
// "cat_tripo-1-sushi", so a test can tell from the instance's name which model was built.
void RegisterModels() {
    auto& store = Platform::Engine::ResourceStore::Shared();
    for (const char* path : {"Characters/duck_default", "Characters/cat_tripo-1-sushi"}) {
        const std::string name = std::string(path).substr(std::string("Characters/").size());
        store.RegisterTemplate(path, {name, [](GameObject&) {}});
    }
}

// A host and two clients; a player owned by the first client.
class PlayerSkinSyncTest : public Testing::SkinSyncTestWorld {
protected:
    // The saved look is the cat skin with a beret and no glasses. The skin differs from the
    // "duck.default" fallback, so a lost or refused choice shows up in the assertions.
    PlayerSkinSyncTest() {
        Platform::Engine::Preferences::SetStore(std::make_shared<Platform::Engine::MemoryPreferenceStore>());
        Platform::Engine::Preferences::Store().SetString(CharacterSkinApplier::SkinPreferenceKey, "cat.tripo-1-sushi");
        Config::AccessorySelectionBridge::Set("hats.04-beret", "");
        Config::GeneratedAccessoryCatalog::LoadFromText(
            R"({"items": [{"id": "hats.04-beret", "category": "hats"}, {"id": "hats.07-bucket", "category": "hats"},
                          {"id": "glasses.12-star", "category": "glasses"}]})");
        Config::CharacterCatalog::SetInstance(std::make_unique<Config::CharacterCatalog>());
        RegisterModels();
        harness.Step(ConnectSteps);
    }

    // The catalogs and the selection are process-wide, so they are put back here to keep one
    // test's items and choices out of the next.
    ~PlayerSkinSyncTest() override {
        Config::GeneratedAccessoryCatalog::Reset();
        Config::AccessorySelectionBridge::Reset();
        Config::CharacterCatalog::SetInstance(nullptr);
    }

    static CharacterSkinApplier* HostOf(PlayerSkinSync* sync) { return sync->GetComponent<CharacterSkinApplier>(); }
    // Reads the active flag of the body root, the part that hiding affects; it says nothing about
    // whether a skin was built.
    static bool ModelShown(PlayerSkinSync* sync) {
        return HostOf(sync)->BodyRoot()->GetGameObject().ActiveSelf();
    }
};

TEST_F(PlayerSkinSyncTest, OwnerChoiceReachesEveryPeerAndALateJoiner) {
    PlayerSkinSync* server = SpawnPlayer();
    harness.Step(RoundTrip);
    PlayerSkinSync* owner = CopyOn(harness.Client(0), server->ObjectId());
    PlayerSkinSync* other = CopyOn(harness.Client(1), server->ObjectId());
    ASSERT_TRUE(owner != nullptr && other != nullptr);
    // The first round trip creates the copies; this one gives the owner's requests time to reach
    // the server and the stored values time to come back out.
    harness.Step(RoundTrip);

    EXPECT_EQ(server->SkinId.Value(), "cat.tripo-1-sushi");
    EXPECT_EQ(server->HatId.Value(), "hats.04-beret");
    EXPECT_EQ(HostOf(owner)->ActiveSkinId(), "cat.tripo-1-sushi") << "the owner dresses at once";
    // The server's copy is checked along with the other client's because the server is a host: its
    // own client side runs, so its model must be dressed as well.
    for (PlayerSkinSync* copy : {other, server}) {
        EXPECT_EQ(HostOf(copy)->ActiveSkinId(), "cat.tripo-1-sushi");
        ASSERT_NE(HostOf(copy)->ActiveInstance(), nullptr);
        EXPECT_EQ(HostOf(copy)->ActiveInstance()->Name(), "cat_tripo-1-sushi");
        EXPECT_TRUE(ModelShown(copy));
        EXPECT_EQ(HostOf(copy)->EquippedHat(), "hats.04-beret");
    }

    // This client joins after the ids were stored, so it sees no request from the owner and
    // depends on the values that come with the spawned object.
    NetworkManager& late = harness.AddClient();
    harness.Step(ConnectSteps);
    PlayerSkinSync* latecomer = CopyOn(late, server->ObjectId());
    ASSERT_NE(latecomer, nullptr);
    EXPECT_EQ(HostOf(latecomer)->ActiveSkinId(), "cat.tripo-1-sushi");
    EXPECT_TRUE(ModelShown(latecomer)) << "a late joiner sees the skin without a hidden phase";
    EXPECT_EQ(HostOf(latecomer)->EquippedHat(), "hats.04-beret");
}

TEST_F(PlayerSkinSyncTest, RemoteModelHiddenUntilTheSkinArrives) {
    // Held before the spawn, so the player appears on the other client while SkinId is still
    // empty. That makes the hidden phase observable instead of passing within a step.
    harness.HoldServer(true);  // the owner's requests wait
    PlayerSkinSync* server = SpawnPlayer();
    harness.Step(RoundTrip);
    PlayerSkinSync* other = CopyOn(harness.Client(1), server->ObjectId());
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->SkinId.Value().empty());
    EXPECT_FALSE(ModelShown(other));
    EXPECT_EQ(HostOf(other)->ActiveInstance(), nullptr);

    // Once released, the waiting request is handled, and the change handler both applies the skin
    // and shows the model.
    harness.HoldServer(false);
    harness.Step(RoundTrip);
    EXPECT_TRUE(ModelShown(other));
    EXPECT_EQ(HostOf(other)->ActiveSkinId(), "cat.tripo-1-sushi");
}

TEST_F(PlayerSkinSyncTest, ServerKeepsAccessoriesToTheirCategoryAndRefusesCraftedSkins) {
    // Must come before the spawn: the owner reads the preference once, when its client side
    // starts.
    Platform::Engine::Preferences::Store().DeleteKey(CharacterSkinApplier::SkinPreferenceKey);
    PlayerSkinSync* server = SpawnPlayer();
    harness.Step(RoundTrip);
    PlayerSkinSync* owner = CopyOn(harness.Client(0), server->ObjectId());
    ASSERT_NE(owner, nullptr);
    harness.Step(RoundTrip);
    EXPECT_EQ(server->SkinId.Value(), "duck.default") << "no saved skin: the host's default is sent";

    struct Case {
        const char* hat;
        const char* glasses;
        const char* storedHat;
        const char* storedGlasses;
    };
    // The first row swaps two known ids, so both slots end up empty although both items exist. The
    // last shows that an unknown hat is dropped while the valid glasses beside it are kept.
    const Case cases[] = {
        {"glasses.12-star", "hats.04-beret", "", ""},
        {"hats.04-beret", "", "hats.04-beret", ""},
        {"hats.unknown", "glasses.12-star", "", "glasses.12-star"},
    };
    for (const Case& c : cases) {
        // Sent directly through the owner's copy, bypassing the selection bridge, so the server's
        // own checks are what is being tested.
        owner->ServerSetAccessories.Send(c.hat, c.glasses);
        harness.Step(RoundTrip);
        EXPECT_EQ(server->HatId.Value(), c.storedHat) << c.hat << " / " << c.glasses;
        EXPECT_EQ(server->GlassesId.Value(), c.storedGlasses) << c.hat << " / " << c.glasses;
    }

    PlayerSkinSync* other = CopyOn(harness.Client(1), server->ObjectId());
    // Moves the skin away from the default first; otherwise the first crafted id could be ignored
    // altogether and the expected "duck.default" would still be there.
    owner->ServerSetSkin.Send("cat.tripo-1-sushi");
    harness.Step(RoundTrip);
    EXPECT_EQ(HostOf(other)->ActiveSkinId(), "cat.tripo-1-sushi");
    // The first two hold slashes and "..", "cat" has only safe characters but no variant, and the
    // last is empty. Each is replaced by the fallback, which also reaches the other client's
    // model.
    for (const char* crafted : {"../../../etc/passwd", "cat/../../x", "cat", ""}) {
        owner->ServerSetSkin.Send(crafted);
        harness.Step(RoundTrip);
        EXPECT_EQ(server->SkinId.Value(), "duck.default") << crafted;
        EXPECT_EQ(HostOf(other)->ActiveSkinId(), "duck.default") << crafted;
    }

    Platform::Engine::LogCapture log;
    // The id itself is well formed and differs from the stored one, so an unchanged value can only
    // come from the sender not being the owner.
    other->ServerSetSkin.Send("cat.tripo-1-sushi");
    harness.Step(RoundTrip);
    EXPECT_EQ(server->SkinId.Value(), "duck.default") << "only the owner may ask";
}

TEST_F(PlayerSkinSyncTest, OwnerRepublishesAChangedHatWithinHalfASecond) {
    PlayerSkinSync* server = SpawnPlayer();
    harness.Step(RoundTrip);
    PlayerSkinSync* owner = CopyOn(harness.Client(0), server->ObjectId());
    PlayerSkinSync* other = CopyOn(harness.Client(1), server->ObjectId());
    ASSERT_TRUE(owner != nullptr && other != nullptr);
    // This check also fixes the time from which the half second counts, so the hat must be changed
    // after it.
    RunFrame(0.0);  // the first check sends the start pair once more
    harness.Step(RoundTrip);
    EXPECT_EQ(server->HatId.Value(), "hats.04-beret");

    Config::AccessorySelectionBridge::SetHat("hats.07-bucket");
    // 0.3 seconds after the check is below the 0.5 interval, so nothing is sent; the 0.25 added
    // below makes 0.55 and lets the next check through.
    RunFrame(0.3);
    harness.Step(RoundTrip);
    EXPECT_EQ(server->HatId.Value(), "hats.04-beret") << "the next check is half a second after the last";
    RunFrame(0.25);
    harness.Step(RoundTrip);
    EXPECT_EQ(server->HatId.Value(), "hats.07-bucket");
    EXPECT_EQ(HostOf(other)->EquippedHat(), "hats.07-bucket");
    EXPECT_EQ(HostOf(owner)->EquippedHat(), "hats.07-bucket");
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
