/*
 * Plays one networked session in a single process and checks that the owner's choice of
 * accessories reaches the model on each peer, including one that connects late. The fixture fills
 * the process-wide catalogs, fit text and selection before it connects. The test then spawns a
 * player and steps the harness until the copies exist, and ExpectDressed inspects one peer's model
 * at a time. A hat change through the selection bridge afterwards drives the same path again, and
 * the triangle counts follow from the fit records that the fixture installs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gameplay/player/appearance/AccessorySelectionBridge.h"
#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/appearance/CharacterSkinResources.h"
#include "gameplay/player/appearance/GeneratedAccessoryCatalog.h"
#include "gameplay/player/appearance/PlayerSkinSync.h"
#include "gameplay/player/appearance/SkinSyncTestWorld.h"
#include "gameplay/player/cosmetics/CharacterAccessorySockets.h"
#include "gameplay/player/cosmetics/CosmeticsSetup.h"
#include "gameplay/player/cosmetics/CosmeticsTestScene.h"
#include "gameplay/player/cosmetics/GeneratedAccessoryAttachment.h"
#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"
#include "gameplay/player/cosmetics/WearablePairFit.h"
#include "gameplay/presentation/visuals/GameShaders.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ResourceStore.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::GameObject;
using Platform::Netcode::NetworkManager;
using Platform::Netcode::NetworkObject;

std::unique_ptr<Config::CharacterCatalog> DuckCatalog() {
    Config::CharacterCatalog::CharacterDef duck;
    duck.characterId = "duck";
    // The shaders are registered before the material is built, because Shader::Find looks its
    // shader up by name.
    Visual::GameShaders::Register();
    auto body = std::make_shared<Platform::Render::Material>(Platform::Render::Shader::Find("HN/Unlit/Character"));
    body->SetName("DuckBody");
    for (const char* skinId : {"default", "chef"}) {
        Config::CharacterCatalog::SkinDef skin;
        skin.skinId = skinId;
        skin.SetBodyMaterial(body);
        skin.resourcesPath = std::string("Characters/Skins/duck_") + skinId;
        duck.skins.push_back(skin);
    }
    auto catalog = std::make_unique<Config::CharacterCatalog>();
    catalog->EditorSetData({duck}, nullptr);
    return catalog;
}

// A host and two clients; a duck chef owned by the first client, in a chef's
// hat and star glasses. The chef's hat and the bucket hide different parts of the head.
class CosmeticsSyncTest : public Testing::SkinSyncTestWorld {
protected:
    CosmeticsSyncTest() {
        // The memory store goes in before the skin is written, so the write lands in it.
        Platform::Engine::Preferences::SetStore(std::make_shared<Platform::Engine::MemoryPreferenceStore>());
        // The value joins the catalog's character id and skin id with a dot. The same text keys
        // the fit records below, so the two must agree or the hats find no record.
        Platform::Engine::Preferences::Store().SetString(CharacterSkinApplier::SkinPreferenceKey,
                                                         "duck.chef");
        Config::AccessorySelectionBridge::Set("hats.01-chef-white", "glasses.12-star");
        Config::GeneratedAccessoryCatalog::LoadFromText(
            R"({"items": [{"id": "hats.01-chef-white", "category": "hats"}, {"id": "hats.07-bucket", "category": "hats"},
                          {"id": "glasses.12-star", "category": "glasses"}]})");
        Config::CharacterCatalog::SetInstance(DuckCatalog());
        // HatRecord turns a height into a region 10 high that starts there: for 1.6 the centre is
        // at 6.6 and the region runs from 1.6 to 11.6. The bucket starts lower, at 1.3, and so
        // hides more of the head.
        WearablePairFit::UseText(R"({"records": [)" +
                                 CosmeticsTest::HatRecord("duck.chef", "01-chef-white", 1.6f) + "," +
                                 CosmeticsTest::HatRecord("duck.chef", "07-bucket", 1.3f) + "]}");
        // Install reads both catalogs once, at this call, so it has to follow them. A hat added to
        // the accessory catalog later would get no template from it, and equipping a hat without a
        // template returns false.
        CosmeticsSetup::Install(Platform::Engine::ResourceStore::Shared());
        harness.Step(ConnectSteps);
    }

    // What the constructor installed is static and outlives the fixture. It is cleared here so
    // that the next test does not inherit the provider, the fit text or the catalogs.
    ~CosmeticsSyncTest() override {
        CosmeticsSetup::Uninstall();
        WearablePairFit::Reload();
        Config::CharacterSkinResources::ClearRegistry();
        Config::GeneratedAccessoryCatalog::Reset();
        Config::AccessorySelectionBridge::Reset();
        Config::CharacterCatalog::SetInstance(nullptr);
    }

    // The hat and glasses worn on the head sockets of the peer's model, and
    // the number of head triangles that the hat leaves.
    static void ExpectDressed(PlayerSkinSync* copy, const std::string& hat, int headTriangles,
                              const char* peer) {
        // A failed ASSERT returns from this helper alone, so the test goes on to the next peer;
        // the trace tells which peer a failure belongs to.
        SCOPED_TRACE(peer);
        ASSERT_NE(copy, nullptr);
        GameObject* model = copy->GetComponent<CharacterSkinApplier>()->ActiveInstance();
        ASSERT_NE(model, nullptr);
        auto* equipment = model->GetComponent<GeneratedCosmeticEquipment>();
        ASSERT_NE(equipment, nullptr);
        EXPECT_EQ(equipment->SkinId, "duck.chef");
        Platform::Engine::Transform* head = CharacterAccessorySockets::FindHeadBone(model->GetTransform());
        for (GeneratedAccessoryAttachment* socket :
             {equipment->hatSocket.Get(), equipment->glassesSocket.Get()}) {
            ASSERT_NE(socket, nullptr);
            EXPECT_EQ(socket->GetTransform().Parent(), head);
        }
        ASSERT_NE(equipment->hatInstance.Get(), nullptr);
        EXPECT_EQ(equipment->hatInstance->Name(), hat);
        EXPECT_EQ(equipment->hatInstance->GetTransform().Parent(), &equipment->hatSocket->GetTransform());
        auto* hatRenderer = equipment->hatInstance->GetComponentInChildren<Platform::Render::MeshRenderer>(true);
        ASSERT_NE(hatRenderer, nullptr);
        ASSERT_NE(hatRenderer->SharedMaterial(), nullptr);
        // The suffix is given by the accessory template's own material, so its absence means that
        // another material has taken the slot.
        EXPECT_NE(hatRenderer->SharedMaterial()->Name().find("(placeholder)"), std::string::npos)
            << "the hat keeps its own material, not the body's";
        ASSERT_NE(equipment->glassesInstance.Get(), nullptr);
        EXPECT_EQ(equipment->glassesInstance->Name(), "12-star");
        EXPECT_EQ(equipment->glassesInstance->GetTransform().Parent(),
                  &equipment->glassesSocket->GetTransform());
        const auto mesh = CosmeticsTest::Body(*model)->SharedMesh();
        EXPECT_NE(mesh->Name().find("(hood occlusion)"), std::string::npos);
        // AllTriangles lists vertex indices, three to a triangle: 66 indices make the 22 triangles
        // left under the chef's hat.
        EXPECT_EQ(static_cast<int>(mesh->AllTriangles().size() / 3), headTriangles);
    }
};

TEST_F(CosmeticsSyncTest, EveryPeerAndALateJoinerWearTheOwnersHatAndGlasses) {
    PlayerSkinSync* server = SpawnPlayer();
    harness.Step(RoundTrip);
    // The copies are looked up by the host's object id, so the spawn must have reached both
    // clients before these lines.
    PlayerSkinSync* owner = CopyOn(harness.Client(0), server->ObjectId());
    PlayerSkinSync* other = CopyOn(harness.Client(1), server->ObjectId());
    harness.Step(RoundTrip);
    // 24 triangles: the chef's hat hides the head's top (2); the bucket also its upper sides (4 more).
    ExpectDressed(server, "01-chef-white", 22, "host");
    ExpectDressed(owner, "01-chef-white", 22, "owner");
    ExpectDressed(other, "01-chef-white", 22, "other client");

    // This client joins after the outfit was chosen. It passes only if the worn items come with
    // the state a joiner receives, not just with messages about changes.
    NetworkManager& late = harness.AddClient();
    harness.Step(ConnectSteps);
    PlayerSkinSync* latecomer = CopyOn(late, server->ObjectId());
    ExpectDressed(latecomer, "01-chef-white", 22, "late joiner");

    Config::AccessorySelectionBridge::SetHat("hats.07-bucket");
    RunFrame(0.6);
    harness.Step(RoundTrip);
    RunFrame(0.0);  // the replaced hats go at the end of the frame
    ExpectDressed(server, "07-bucket", 18, "host after the change");
    ExpectDressed(owner, "07-bucket", 18, "owner after the change");
    ExpectDressed(other, "07-bucket", 18, "other client after the change");
    ExpectDressed(latecomer, "07-bucket", 18, "late joiner after the change");
    GameObject* model = latecomer->GetComponent<CharacterSkinApplier>()->ActiveInstance();
    // Two attachments, one for the hat and one for the glasses, show that the change reused the
    // sockets instead of adding a second set.
    EXPECT_EQ(model->GetComponentsInChildren<GeneratedAccessoryAttachment>(true).size(), 2u);
    // Equip puts the new hat under the same socket before the old one is gone, so a count of 2
    // would mean that the old hat outlived its frame.
    EXPECT_EQ(model->GetComponent<GeneratedCosmeticEquipment>()->hatSocket->GetTransform().ChildCount(), 1)
        << "the chef's hat is gone";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
