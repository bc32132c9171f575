/*
 * Tests the character preview on a manual clock: rig creation and release, padding, model
 * switches, drags and turns, camera framing and socket ids. A typical test attaches a preview to a
 * fresh object, calls ShowModel, runs some frames through the scene, then reads back the
 * turntable's yaw or the camera's position. Expected distances and angles follow the formulas of
 * PreviewFramingMath, so a changed constant there has to be matched here. Rig slots are shared
 * between previews, so the slot test needs none alive when it starts.
 */
#include "ui/screens/preview/Character3DPreview.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/canvas/RawImage.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/screens/preview/PreviewFramingMath.h"
#include "ui/screens/preview/PreviewTestScene.h"
#include "ui/screens/preview/StorePreviewPodium.h"

namespace HN::UI::Screens {
namespace {

using Platform::Engine::Bounds;
using Platform::Engine::GameObject;
using Platform::Engine::Object;
using Platform::Engine::Vector3;
using Platform::Render::Camera;

// Turns the forward vector by the local rotation and measures its angle from the z axis in the xz
// plane, in degrees. The result lies within -180 to 180, so a turn of 270 would read as -90; the
// angles expected here stay below half a turn.
float Yaw(const Platform::Engine::Transform& transform) {
    const Vector3 forward = transform.LocalRotation() * Vector3::Forward();
    return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}

class Character3DPreviewTest : public ::testing::Test {
protected:
    // Each call makes its own owner object, so two previews in one test have separate hosts. The
    // default padding of 1.15 lies above the texture floor of 0.65 and so passes unchanged, which
    // the expected distances rely on.
    Character3DPreview* Preview(float pad = 1.15f) {
        GameObject* owner = GameObject::Create("LobbyScreen");
        return Character3DPreview::AttachTexture(owner->GetTransform(), pad);
    }
    // Distance from the framed box's centre to the camera.
    static float CameraDistance(Character3DPreview& preview, const Bounds& framed) {
        return (preview.PreviewCamera()->GetTransform().Position() - framed.center).Magnitude();
    }

    // Declared first, so it is built before the templates below and destroyed after them.
    Testing::PreviewScene scene;
    // The two boxes differ in height and width, so a switch between them gives the camera a new
    // place to go. Tall has extents (0.25, 1, 0.25), length about 1.061, and wide has (1, 0.5,
    // 0.25), length about 1.146. At padding 1.15 and a 30 degree field that makes distances of
    // about 4.55 and 4.92.
    Platform::Engine::ObjectTemplate tall =
        Testing::BoxesTemplate("Tall", {{Vector3(-0.25f, 0.0f, -0.25f), Vector3(0.25f, 2.0f, 0.25f)}});
    Platform::Engine::ObjectTemplate wide =
        Testing::BoxesTemplate("Wide", {{Vector3(-1.0f, 0.0f, -0.25f), Vector3(1.0f, 1.0f, 0.25f)}});
};

TEST_F(Character3DPreviewTest, EachPreviewBuildsAPrivateRigInTheFirstFreeSlot) {
    // A rig left alive by another test would hold a slot and shift the numbers below, so the test
    // stops here if there is one.
    ASSERT_TRUE(Character3DPreview::LiveRigSlots().empty());
    Character3DPreview* first = Preview();
    Character3DPreview* second = Preview();
    EXPECT_EQ(first->RigSlot(), 0);
    EXPECT_EQ(second->RigSlot(), 1);
    const Vector3 a = first->RigRoot()->GetTransform().Position();
    const Vector3 b = second->RigRoot()->GetTransform().Position();
    EXPECT_EQ(a, Vector3(4000.0f, -4000.0f, 4000.0f));
    // RigPosition adds 64 to x for each slot, so slot 1 stands at x 4064 while slot 0 stands at
    // 4000.
    EXPECT_FLOAT_EQ(b.x - a.x, 64.0f);

    // The rig: a texture, a camera that sees only layer 30 into it, a light kept off.
    const auto& texture = first->Texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 512);
    EXPECT_EQ(texture->Depth(), 16);
    EXPECT_EQ(texture->Name(), "CharPreviewRT");
    Camera* camera = first->PreviewCamera();
    EXPECT_EQ(camera->TargetTexture(), texture);
    // The same layer is set on the rig root below; if the two differed, the camera would not draw
    // what the rig holds.
    EXPECT_EQ(camera->CullingMask(), Platform::Physics::LayerMask(1u << 30));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 30.0f);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.05f);
    EXPECT_FALSE(camera->Enabled()) << "no model yet";
    EXPECT_EQ(first->RigRoot()->Layer(), 30);
    EXPECT_FALSE(first->PreviewLight()->Enabled());
    EXPECT_FLOAT_EQ(first->PreviewLight()->Intensity(), 1.1f);
    EXPECT_EQ(first->PreviewLight()->RenderingLayerMask(), 128u);

    // A weak pointer watches the texture without owning it. A shared copy held here would keep it
    // alive, and expired() could not become true.
    std::weak_ptr<Platform::Render::RenderTexture> released = texture;
    Platform::Engine::Handle<GameObject> firstRig(first->RigRoot());
    Object::DestroyImmediate(&first->GetGameObject());
    // Destroys still waiting in the queue are carried out here, so the checks on the texture and
    // the rig must come after it.
    scene.runtime.FlushDestroys();
    EXPECT_TRUE(released.expired()) << "the texture goes with its preview";
    EXPECT_FALSE(firstRig.IsAlive()) << "the rig goes too";
    // The second preview still holds slot 1, so taking slot 0 shows that the lowest free slot is
    // reused rather than the next higher one.
    Character3DPreview* third = Preview();
    EXPECT_EQ(third->RigSlot(), 0) << "slot 0 is free again";
    // Both remaining previews must go, or the static slot list would carry their rigs over into
    // later tests.
    Object::DestroyImmediate(&second->GetGameObject());
    Object::DestroyImmediate(&third->GetGameObject());
    scene.runtime.FlushDestroys();
    EXPECT_TRUE(Character3DPreview::LiveRigSlots().empty());
}

TEST_F(Character3DPreviewTest, PaddingsHaveFloorsAndThePodiumRaisesThem) {
    GameObject* host = GameObject::Create("Shop");
    auto& hostRect = Platform::UI::Canvas::RectTransform::Of(*host);
    // The requested 0.5 lies below both floors: Attach raises it to 0.9, while a texture-only
    // preview stops at 0.65. SetFramePadding applies the same floor again, so a later call can't
    // get below it.
    Character3DPreview* attached = Character3DPreview::Attach(hostRect, true, 0.5f);
    EXPECT_FLOAT_EQ(attached->FramePadding(), 0.9f);
    ASSERT_NE(attached->Image(), nullptr);
    EXPECT_TRUE(attached->Image()->raycastTarget);
    EXPECT_FALSE(attached->Image()->Enabled());
    Character3DPreview* lobby = Preview(0.5f);
    EXPECT_FLOAT_EQ(lobby->FramePadding(), 0.65f);
    EXPECT_EQ(lobby->Image(), nullptr);
    lobby->SetFramePadding(0.5f);
    EXPECT_FLOAT_EQ(lobby->FramePadding(), 0.65f);

    struct Case {
        float pad;
        bool podium, head;
        float used;
    };
    // Only the first case meets the podium floor: max(0.7, 0.82) is 0.82. A head close-up or a
    // missing podium leaves 0.7 alone, and 1.15 is already above the floor.
    const Case cases[] = {{0.7f, true, false, 0.82f}, {0.7f, true, true, 0.7f}, {0.7f, false, false, 0.7f},
                          {1.15f, true, false, 1.15f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(PreviewFramingMath::Padding(c.pad, c.podium, c.head), c.used);
    }

    // On the podium with 0.7, the camera stands at the distance of 0.82.
    lobby->SetFramePadding(0.7f);
    lobby->EnableStorePodium();
    lobby->ShowModel(&tall, nullptr, nullptr);
    Bounds framed = Character3DPreview::ComputeBounds(*lobby->PreviewModel());
    // With the podium on, the framed box covers model and podium together. The model's box alone
    // would give the wrong centre and too short a distance.
    framed.Encapsulate(lobby->Podium()->GetBounds());
    // The field of view is 30 degrees, so half of it, 15, goes into the tangent. The factor is the
    // podium's 0.82 and not the 0.7 that was set.
    const float expected = framed.extents.Magnitude() / std::tan(15.0f * 3.14159265f / 180.0f) * 0.82f;
    EXPECT_NEAR(CameraDistance(*lobby, framed), expected, 1e-3f);
    const Vector3 toCamera = (lobby->PreviewCamera()->GetTransform().Position() - framed.center).Normalized();
    // Normalising scales y and z alike, so their ratio is still the elevation put into
    // ViewDirection: 0.23 on the podium, 0.12 otherwise.
    EXPECT_NEAR(toCamera.y / toCamera.z, 0.23f, 1e-4f) << "the podium view looks down a little more";
}

TEST_F(Character3DPreviewTest, ShowingAModelPutsItOnThePreviewLayerAndTurnsTheCameraOn) {
    Character3DPreview* preview = Preview();
    const auto* duck = Testing::PreviewScene::Duck();
    ASSERT_NE(duck, nullptr);
    const auto model = Hobnook::Gameplay::Player::PlaceholderSkinModels::Template("duck.default");
    preview->ShowModel(&model, duck, nullptr);
    GameObject* shown = preview->PreviewModel();
    ASSERT_NE(shown, nullptr);
    // Drags and turns rotate the turntable, so the model has to hang below it to turn with them.
    EXPECT_EQ(shown->GetTransform().Parent(), preview->Turntable());
    EXPECT_TRUE(preview->PreviewCamera()->Enabled());
    for (auto* renderer : shown->GetComponentsInChildren<Platform::Render::Renderer>(true)) {
        // Layer 30 is the only one the rig's camera draws, and rendering mask 128 equals the mask
        // of the preview light. A renderer that lacks the first is not drawn at all.
        EXPECT_EQ(renderer->GetGameObject().Layer(), 30);
        EXPECT_EQ(renderer->RenderingLayerMask(), 128u);
    }
    // Sockets for the catalog skin, so accessories can be tried on.
    EXPECT_TRUE(preview->PreviewAccessories("24-santa", "01-round"));
    auto* equipment = shown->GetComponentInChildren<Hobnook::Gameplay::Player::GeneratedCosmeticEquipment>(true);
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(equipment->HatId(), "24-santa");
    ASSERT_NE(equipment->hatInstance.Get(), nullptr);
    for (auto* renderer : equipment->hatInstance->GetComponentsInChildren<Platform::Render::Renderer>(true)) {
        EXPECT_EQ(renderer->GetGameObject().Layer(), 30) << "new accessory renderers are seen by the rig";
        EXPECT_EQ(renderer->RenderingLayerMask(), 128u);
    }
    Platform::Engine::LogCapture quiet;
    // An id that can't be equipped makes the whole call report false. Two empty ids are a valid
    // request: they take the accessories off and report true, as the empty hat id confirms.
    EXPECT_FALSE(preview->PreviewAccessories("no-such-hat", "")) << "one equip failed";
    EXPECT_TRUE(preview->PreviewAccessories("", ""));
    EXPECT_EQ(equipment->HatId(), "");

    // The light is on only while this preview's camera renders.
    bool litDuringRender = false;
    // The probe overwrites its result on each camera's event, so just the preview's camera is
    // rendered while it is subscribed. It captures locals by reference and must be unsubscribed
    // before they go out of scope.
    const auto probe = Camera::BeginCameraRendering.Subscribe(
        [&](Camera& camera) { litDuringRender = &camera == preview->PreviewCamera() && preview->PreviewLight()->Enabled(); });
    preview->PreviewCamera()->Render();
    Camera::BeginCameraRendering.Unsubscribe(probe);
    EXPECT_TRUE(litDuringRender);
    EXPECT_FALSE(preview->PreviewLight()->Enabled());
    GameObject* other = GameObject::Create("World camera");
    // Another camera's render must leave the preview light off, or the light could reach the world
    // that camera draws.
    other->AddComponent<Camera>()->Render();
    EXPECT_FALSE(preview->PreviewLight()->Enabled());

    // A null template means no model: the camera goes off, and accessories are refused because
    // nothing is there to wear them.
    preview->ShowModel(nullptr, nullptr, nullptr);
    EXPECT_FALSE(preview->HasModel());
    EXPECT_FALSE(preview->PreviewCamera()->Enabled());
    EXPECT_FALSE(preview->PreviewAccessories("24-santa", ""));
}

TEST_F(Character3DPreviewTest, TheCacheKeepsThePreviousModelForAnInstantSwitchBack) {
    Character3DPreview* preview = Preview();
    preview->CachePreviousModel = true;
    preview->ShowModel(&tall, nullptr, nullptr);
    GameObject* firstA = preview->PreviewModel();
    preview->ShowModel(&tall, nullptr, nullptr);
    // The pointer is compared, so building an equal copy of the model would fail here too.
    EXPECT_EQ(preview->PreviewModel(), firstA) << "the same template and skin: nothing to do";
    preview->ShowModel(&wide, nullptr, nullptr);
    GameObject* b = preview->PreviewModel();
    EXPECT_NE(b, firstA);
    // The replaced model is kept inactive rather than destroyed. Only one is held: when A comes
    // back from the cache, B takes its place there.
    EXPECT_EQ(preview->CachedModel(), firstA);
    EXPECT_FALSE(firstA->ActiveSelf());
    preview->ShowModel(&tall, nullptr, nullptr);
    EXPECT_EQ(preview->PreviewModel(), firstA) << "A reused";
    EXPECT_TRUE(firstA->ActiveSelf());
    EXPECT_EQ(preview->CachedModel(), b);

    // The handles are made while both objects live. Afterwards IsAlive can be asked of them, where
    // reading the raw pointers would touch destroyed objects.
    Platform::Engine::Handle<GameObject> cached(b);
    Platform::Engine::Handle<GameObject> shown(firstA);
    preview->ShowModel(nullptr, nullptr, nullptr);
    scene.runtime.FlushDestroys();
    EXPECT_FALSE(cached.IsAlive()) << "showing none releases the cache";
    EXPECT_FALSE(shown.IsAlive());

    // With the cache off, the replaced model is destroyed and CachedModel stays null, so a switch
    // back would have to build it again.
    preview->CachePreviousModel = false;
    preview->ShowModel(&tall, nullptr, nullptr);
    Platform::Engine::Handle<GameObject> replaced(preview->PreviewModel());
    preview->ShowModel(&wide, nullptr, nullptr);
    scene.runtime.FlushDestroys();
    EXPECT_FALSE(replaced.IsAlive()) << "without the cache the old model goes";
    EXPECT_EQ(preview->CachedModel(), nullptr);
}

TEST_F(Character3DPreviewTest, AModelWithoutRenderersIsFramedOnAUnitBoxAboveItsOrigin) {
    GameObject* empty = GameObject::Create("Empty");
    empty->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    const Bounds box = Character3DPreview::ComputeBounds(*empty);
    // The fallback box has its bottom on the object's origin: y 2 plus half a unit gives 2.5.
    // PosedBodyBounds must fall back to the same box.
    EXPECT_EQ(box.center, Vector3(1.0f, 2.5f, 3.0f));
    EXPECT_EQ(box.Size(), Vector3::One());
    EXPECT_EQ(Character3DPreview::PosedBodyBounds(*empty), box);

    Character3DPreview* preview = Preview();
    // The build function adds nothing, so ShowModel has to frame an object that has no renderers.
    const Platform::Engine::ObjectTemplate nothing{"Nothing", [](GameObject&) {}};
    preview->ShowModel(&nothing, nullptr, nullptr);
    const Vector3 centre = preview->Turntable()->Position() + Vector3(0.0f, 0.5f, 0.0f);
    // A unit box has extents of 0.5 on each axis, so their length is the root of 0.75, about
    // 0.866, and the distance comes to about 3.72.
    const float expected = std::sqrt(0.75f) / std::tan(15.0f * 3.14159265f / 180.0f) * 1.15f;
    EXPECT_NEAR((preview->PreviewCamera()->GetTransform().Position() - centre).Magnitude(), expected, 1e-3f);
}

TEST_F(Character3DPreviewTest, DragsTurnAtOnceAndOnlyAQuickReleaseKeepsInertia) {
    EXPECT_FLOAT_EQ(PreviewFramingMath::DragVelocity(10.0f, 1.0f / 60.0f), 240.0f) << "600 clamped";
    // Zero seconds is raised to the minimum of 1/120, which avoids a division by zero: -10 times
    // 120 is -1200, clamped to -240.
    EXPECT_FLOAT_EQ(PreviewFramingMath::DragVelocity(-10.0f, 0.0f), -240.0f);
    EXPECT_FLOAT_EQ(PreviewFramingMath::DragVelocity(1.0f, 0.5f), 2.0f);

    Character3DPreview* preview = Preview();
    preview->ShowModel(&tall, nullptr, nullptr);
    preview->BeginRotationDrag();
    // One frame passes between the start and the move, so the velocity is 10 degrees over 1/60 s,
    // or 600, clamped to 240.
    scene.Frames(1);
    preview->DragRotation(10.0f);
    EXPECT_NEAR(Yaw(*preview->Turntable()), 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(preview->AngularVelocity(), 240.0f);
    // Longer than the 0.1 s release window, so KeepsInertia refuses the velocity that the last
    // move left behind.
    scene.Frames(12);  // 0.2 s without a move
    preview->EndRotationDrag(false);
    EXPECT_FLOAT_EQ(preview->AngularVelocity(), 0.0f) << "released too late for inertia";
    scene.Frames(5);
    EXPECT_NEAR(Yaw(*preview->Turntable()), 10.0f, 1e-3f);

    preview->BeginRotationDrag();
    scene.Frames(1);
    preview->DragRotation(10.0f);
    // No frame has passed since the move, so the release is well inside the window.
    preview->EndRotationDrag(false);
    EXPECT_FLOAT_EQ(preview->AngularVelocity(), 240.0f) << "a flick carries on";
    scene.Frames(120);
    EXPECT_FLOAT_EQ(preview->AngularVelocity(), 0.0f) << "and dies out";
    // The two drags make 20 degrees. Inertia then adds up to velocity / 10, or 24, less at most
    // 0.05 because it stops once the velocity is 0.5 or lower. From 240 that takes about 0.62 s,
    // well within the 120 frames.
    EXPECT_NEAR(Yaw(*preview->Turntable()), 20.0f + 24.0f, 0.5f) << "about velocity / 10 more";

    preview->BeginRotationDrag();
    scene.Frames(1);
    preview->DragRotation(10.0f);
    preview->EndRotationDrag(true);
    EXPECT_FLOAT_EQ(preview->AngularVelocity(), 0.0f) << "a cancelled drag keeps no inertia";
}

TEST_F(Character3DPreviewTest, ATurnEasesOutAndEndsExactlyOnItsAngle) {
    Character3DPreview* preview = Preview();
    preview->ShowModel(&tall, nullptr, nullptr);
    preview->TurnPreview(90.0f);
    // Each frame of 1/60 s turns about 34% of what is left, so two frames cover roughly 51 of the
    // 90 degrees. The wide limits only check that the turn has begun and isn't finished.
    scene.Frames(2);
    const float early = Yaw(*preview->Turntable());
    EXPECT_GT(early, 10.0f);
    EXPECT_LT(early, 90.0f);
    scene.Frames(60);
    // PendingTurn hands out the whole remainder once no more than 0.01 degrees would be left, so
    // the pending value reaches zero exactly instead of shrinking for ever.
    EXPECT_FLOAT_EQ(preview->PendingTurn(), 0.0f);
    EXPECT_NEAR(Yaw(*preview->Turntable()), 90.0f, 1e-3f);

    // A change of model resets the turntable unless the host keeps the rotation.
    preview->ShowModel(&wide, nullptr, nullptr);
    EXPECT_NEAR(Yaw(*preview->Turntable()), 0.0f, 1e-4f);
    preview->PreserveRotationOnModelChange = true;
    // Starts from the yaw of 0 that the last model change left, so the preserved angle is 45 and
    // not 135.
    preview->TurnPreview(45.0f);
    scene.Frames(60);
    preview->ShowModel(&tall, nullptr, nullptr);
    EXPECT_NEAR(Yaw(*preview->Turntable()), 45.0f, 1e-3f);
}

TEST_F(Character3DPreviewTest, HeadCloseUpFramesTheSocketsOrTheWholeBodyWithoutThem) {
    Character3DPreview* preview = Preview();
    preview->EnableStorePodium();
    preview->SetHeadCloseup(true);
    preview->ShowModel(&tall, nullptr, nullptr);
    EXPECT_FALSE(preview->Podium()->GetGameObject().ActiveSelf()) << "no podium in a close-up";
    const Bounds body = Character3DPreview::ComputeBounds(*preview->PreviewModel());
    // The close-up switches the podium off, so neither its box nor its padding floor enters the
    // distance; the body alone is framed at 1.15.
    const float expected = body.extents.Magnitude() / std::tan(15.0f * 3.14159265f / 180.0f) * 1.15f;
    EXPECT_NEAR(CameraDistance(*preview, body), expected, 1e-3f) << "no sockets: the whole body, no podium";

    const auto* duck = Testing::PreviewScene::Duck();
    const auto model = Hobnook::Gameplay::Player::PlaceholderSkinModels::Template("duck.default");
    preview->ShowModel(&model, duck, nullptr);
    // Measured from the centre of the whole body in both views, so the two distances can be
    // compared although the close-up aims elsewhere.
    const float closeUp =
        (preview->PreviewCamera()->GetTransform().Position() -
         Character3DPreview::ComputeBounds(*preview->PreviewModel()).center)
            .Magnitude();
    preview->SetHeadCloseup(false);
    preview->SetFramePadding(1.15f);
    EXPECT_TRUE(preview->Podium()->GetGameObject().ActiveSelf());
    const float whole = (preview->PreviewCamera()->GetTransform().Position() -
                         Character3DPreview::ComputeBounds(*preview->PreviewModel()).center)
                            .Magnitude();
    EXPECT_LT(closeUp, whole) << "the head close-up stands nearer";
}

TEST_F(Character3DPreviewTest, SmoothFramingEasesTheCameraAndDisablingSnapsIt) {
    Character3DPreview* preview = Preview();
    preview->SmoothFraming = true;
    preview->ShowModel(&tall, nullptr, nullptr);
    // There is no earlier view to ease from, so the camera is placed directly and only the next
    // change of model eases.
    EXPECT_FALSE(preview->Framing()) << "the first framing is immediate";
    preview->ShowModel(&wide, nullptr, nullptr);
    EXPECT_TRUE(preview->Framing());
    Camera* camera = preview->PreviewCamera();
    // The feet keep their height on the picture while the camera moves.
    const Bounds wideBox = Character3DPreview::ComputeBounds(*preview->PreviewModel());
    // The wide box starts at y 0 and is centred on x and z, so its feet are the same point as the
    // turntable's position used for the height below.
    const Vector3 feet(wideBox.center.x, wideBox.Min().y, wideBox.center.z);
    // Read before any frame runs, so it holds the height the feet have at the start of the move.
    const float before = camera->WorldToViewportPoint(
        Vector3(0.0f, 0.0f, 0.0f) + preview->Turntable()->Position()).y;
    scene.Frames(1);
    EXPECT_TRUE(preview->Framing());
    scene.Frames(120);
    EXPECT_FALSE(preview->Framing());
    // An exact comparison: the easing has to finish by setting the target, since a blend alone
    // would only come close to it.
    EXPECT_EQ(camera->GetTransform().Position(), preview->FrameTarget());
    EXPECT_NEAR(camera->WorldToViewportPoint(feet).y, before, 1e-3f);

    preview->ShowModel(&tall, nullptr, nullptr);
    ASSERT_TRUE(preview->Framing());
    // No frame runs between the model change and this call, so the camera is still on its way.
    // Disabling has to finish the move, because the switched-off rig would otherwise keep a
    // half-way view.
    preview->SetEnabled(false);
    EXPECT_FALSE(preview->Framing());
    EXPECT_EQ(camera->GetTransform().Position(), preview->FrameTarget()) << "snapped";
    EXPECT_FALSE(preview->RigRoot()->ActiveSelf());
    preview->SetEnabled(true);
    EXPECT_TRUE(preview->RigRoot()->ActiveSelf());
}

}  // namespace
}  // namespace HN::UI::Screens

namespace HN::UI::Screens {
namespace {

TEST_F(Character3DPreviewTest, PointerDragsOnTheImageTurnWithoutInertia) {
    GameObject* host = GameObject::Create("SkinReview");
    Character3DPreview* preview =
        Character3DPreview::Attach(Platform::UI::Canvas::RectTransform::Of(*host), true, 1.15f);
    preview->ShowModel(&tall, nullptr, nullptr);
    Platform::UI::Canvas::PointerEventData drag;
    drag.delta = {20.0f, 5.0f};
    EXPECT_TRUE(preview->OnDrag(drag));
    // Only the sideways part counts: 20 pixels times -0.5 gives -10 degrees, and the 5 pixels of
    // vertical movement change nothing.
    EXPECT_NEAR(Yaw(*preview->Turntable()), -10.0f, 1e-3f) << "-0.5 degrees per pixel across";
    EXPECT_FLOAT_EQ(preview->AngularVelocity(), 0.0f);

    Character3DPreview* lobby = Preview();
    lobby->ShowModel(&tall, nullptr, nullptr);
    EXPECT_FALSE(lobby->OnDrag(drag)) << "a texture-only preview takes no pointer input";
    EXPECT_NEAR(Yaw(*lobby->Turntable()), 0.0f, 1e-4f);
}

TEST_F(Character3DPreviewTest, SocketsAreMadeForTheSkinsFullId) {
    const auto* duck = Testing::PreviewScene::Duck();
    ASSERT_NE(duck, nullptr);
    // The lookup gives the character and the skin joined by a dot, not the skin's part alone.
    EXPECT_EQ(Character3DPreview::SocketSkinId(duck), "duck.default") << "found from the catalog entry's path";
    Hobnook::Config::CharacterCatalog::SkinDef loose;
    loose.resourcesPath = "CharacterSkins/fox.default";
    // For a path the catalog doesn't know, the folder falls away and the last part serves as the
    // id. No skin and an empty path both give an empty id.
    EXPECT_EQ(Character3DPreview::SocketSkinId(&loose), "fox.default") << "a path outside the catalog";
    EXPECT_EQ(Character3DPreview::SocketSkinId(nullptr), "");
    loose.resourcesPath.clear();
    EXPECT_EQ(Character3DPreview::SocketSkinId(&loose), "");
}

}  // namespace
}  // namespace HN::UI::Screens
