/*
 * Follows one emote from a client's request through the server to a bubble on each peer, then
 * sends ids the catalog does not know and expects nothing to show. The fixture puts the static
 * bubble service, sheet loaders and validator into a known state, since they outlive a single
 * test. The test then spawns players, sends, and steps the network and some frames before it looks
 * at any bubble.
 */
#include <gtest/gtest.h>

#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerTestKitchen.h"
#include "gameplay/player/emotes/EmoteBubble.h"
#include "gameplay/player/emotes/EmoteBubbleService.h"
#include "gameplay/player/emotes/EmoteCatalog.h"
#include "gameplay/player/emotes/EmoteSheet.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/Screen.h"

namespace Hobnook::Gameplay::Emotes {
namespace {

using Platform::Engine::Vector3;
using Player::PlayerController;
using Player::Testing::PlayerKitchenOptions;
using Player::Testing::PlayerTestKitchen;

// A host and two clients in one process, the server accepting the catalog's
// emote ids and every peer showing the packaged sheets.
class EmoteMatchTest : public ::testing::Test {
protected:
    EmoteMatchTest() {
        EmoteBubbleService::ResetStatics();
        // Empty loaders bring back the packaged PNG files, so this test needs the real sheets in
        // the resource folder.
        EmoteSheet::SetLoaders({}, {});
        PlayerController::SetEmoteValidator(&EmoteCatalog::IsValid);
        EmoteBubbleService::Hook();
        Platform::UI::Canvas::Screen::Set(1500.0f, 700.0f);
        Platform::Render::Camera::SetScreenSize(1500, 700);
    }
    // The validator and service are static, so they are reset for the next test. The sheet loaders
    // already stand at their defaults.
    ~EmoteMatchTest() override {
        EmoteBubbleService::ResetStatics();
        PlayerController::SetEmoteValidator({});
        Platform::UI::Canvas::Screen::Reset();
    }

    static PlayerKitchenOptions TwoClients() {
        PlayerKitchenOptions options;
        options.clients = 2;
        return options;
    }

    // The test checks that bubble images are enabled in view, so both players, at z = 0, must lie
    // in front of this camera at z = -12.
    void AddMainCamera() {
        Platform::Engine::GameObject* eye = Platform::Engine::GameObject::Create("Main Camera");
        eye->SetTag(Platform::Render::Camera::MainCameraTag);
        eye->GetTransform().SetPosition({0.0f, 6.0f, -12.0f});
        eye->AddComponent<Platform::Render::Camera>();
    }
};

TEST_F(EmoteMatchTest, AClientsEmoteShowsOverThatPlayerOnEveryPeerAndAnUnknownIdShowsNothing) {
    PlayerTestKitchen kitchen(TwoClients());
    Platform::Engine::LogCapture quiet;
    AddMainCamera();
    PlayerTestKitchen::Spawned sender = kitchen.SpawnPlayer(Vector3::Zero(), 0);
    PlayerTestKitchen::Spawned bystander = kitchen.SpawnPlayer(Vector3(3.0f, 0.0f, 0.0f), 1);
    ASSERT_NE(sender.owner, nullptr);
    // One player exists once per peer: on the host, on its owner's client and on the other client.
    // Each copy is a separate object and gets a bubble of its own.
    PlayerController* copies[] = {sender.server, sender.owner, kitchen.OnPeer(1, sender.server)};
    ASSERT_NE(copies[2], nullptr);

    ASSERT_TRUE(sender.owner->RequestEmote(EmoteCatalog::IndexOf("need_plate")));
    kitchen.Sync();
    kitchen.Frames(3);
    EmoteBubbleService* service = EmoteBubbleService::Instance();
    ASSERT_NE(service, nullptr);
    // All peers run in one process and share the static service, so it counts three bubbles for
    // one emote.
    EXPECT_EQ(service->ActiveCount(), 3) << "the sender's copy on the host and on both clients";
    for (PlayerController* copy : copies) {
        EmoteBubble* bubble = service->BubbleOf(copy);
        ASSERT_NE(bubble, nullptr);
        EXPECT_TRUE(bubble->IsPlaying());
        EXPECT_EQ(bubble->Target(), copy);
        // rfind with position 0 matches only at the start of the name, so any of the sheet's
        // sixteen frames passes.
        EXPECT_EQ(bubble->ShownSprite()->Name().rfind("need_plate_", 0), 0u);
        EXPECT_TRUE(bubble->GetImage() != nullptr && bubble->GetImage()->Enabled()) << "in view";
    }
    EXPECT_EQ(service->BubbleOf(bystander.server), nullptr);
    EXPECT_EQ(service->BubbleOf(bystander.owner), nullptr);

    // Past the bubble's life every bubble is back in the pool.
    kitchen.Frames(170);
    EXPECT_EQ(service->ActiveCount(), 0);
    EXPECT_EQ(service->PooledCount(), 3);

    // Id 9 is no emote: the sender refuses it, and so does the server when a client sends it anyway.
    int raised = 0;
    // Subscribed after the valid emote, so only the bad ids could raise the count.
    const auto counter = PlayerController::EmotePlayed().Subscribe([&raised](PlayerController*, int) { ++raised; });
    EXPECT_FALSE(sender.owner->RequestEmote(9));
    // Sending on the RPC directly skips the check in RequestEmote, which leaves the server's
    // validator to refuse the id. 9 is one past the last id and -1 one below the first.
    sender.owner->EmoteServerRpc.Send(9);
    sender.owner->EmoteServerRpc.Send(-1);
    kitchen.Sync();
    kitchen.Frames(3);
    // The event is static and the handler holds a reference to the local counter, so it must be
    // removed before the test returns.
    PlayerController::EmotePlayed().Unsubscribe(counter);
    EXPECT_EQ(raised, 0) << "the server broadcast nothing";
    EXPECT_EQ(service->ActiveCount(), 0) << "no peer shows anything";
    for (PlayerController* copy : copies) {
        EXPECT_EQ(service->BubbleOf(copy), nullptr);
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Emotes
