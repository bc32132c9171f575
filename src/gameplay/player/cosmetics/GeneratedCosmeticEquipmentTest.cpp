/*
 * Checks how sockets are placed on a character's head and how hats and glasses are put on,
 * swapped, refused and taken off. A typical test builds a model, lets
 * CharacterAccessorySockets::Ensure place the sockets, equips by id and then reads transforms,
 * meshes and handles back from the equipment component. Fit records come from WearablePairFit's
 * static data, so a test that needs records calls UseText before the equip that should read them.
 * A replaced accessory is destroyed at the end of a frame, so the tests that look for its
 * destruction first run one frame through the scene.
 */
#include "gameplay/player/cosmetics/GeneratedCosmeticEquipment.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/player/cosmetics/AccessoryItemProfiles.h"
#include "gameplay/player/cosmetics/CharacterHatProfiles.h"
#include "gameplay/player/cosmetics/CharacterWearableProfiles.h"
#include "gameplay/player/cosmetics/CosmeticsTestScene.h"
#include "gameplay/player/cosmetics/GeneratedAccessoryAttachment.h"
#include "gameplay/player/cosmetics/WearableFitPose.h"
#include "gameplay/player/cosmetics/WearableHeadMask.h"
#include "gameplay/presentation/visuals/RuntimeAssetOwner.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/Log.h"
#include "platform/engine/VectorNear.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

// Compares axis by axis, so a failure names the axis that is off. The tolerance absorbs the float
// rounding of positions that went through several transforms.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class GeneratedCosmeticEquipmentTest : public ::testing::Test {
protected:
    // Keeps the model in the fixture, so that HeadTriangles and the test body look at the same one
    // the equipment sits on.
    GeneratedCosmeticEquipment* Dressed(const std::string& skinId = "duck.chef") {
        model = CosmeticsTest::Model(skinId);
        return CharacterAccessorySockets::Ensure(model, skinId);
    }
    // Counts the mesh the body shows at this moment, three indices to a triangle. The number drops
    // while a hat masks the head. Model must be set before the call.
    int HeadTriangles() const {
        return static_cast<int>(CosmeticsTest::Body(*model)->SharedMesh()->AllTriangles().size() / 3);
    }

    CosmeticsTest::Scene scene;
    GameObject* model = nullptr;
};

// The second Ensure call at the end names another skin on purpose: the first placement has to win.
TEST_F(GeneratedCosmeticEquipmentTest, EnsurePlacesBothSocketsFromTheSkinTablesOncePerModel) {
    GameObject* parent = GameObject::Create("Player");
    // A parent that is both moved and turned makes world space differ from the model's own space.
    // The expected positions below go through root.TransformPoint, so a socket placed in the wrong
    // space would miss them.
    parent->GetTransform().SetPositionAndRotation({4.0f, 0.0f, -2.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    model = CosmeticsTest::Model("duck.chef");
    model->GetTransform().SetParent(&parent->GetTransform(), false);
    GeneratedCosmeticEquipment* equipment = CharacterAccessorySockets::Ensure(model, "duck.chef");
    ASSERT_NE(equipment, nullptr);
    EXPECT_TRUE(equipment->RuntimeFitApplied);
    EXPECT_EQ(equipment->SkinId, "duck.chef");
    EXPECT_EQ(model->GetTransform().Parent(), &parent->GetTransform()) << "the fit pose gave the model back";

    Transform& root = model->GetTransform();
    GeneratedAccessoryAttachment* hat = equipment->hatSocket.Get();
    GeneratedAccessoryAttachment* glasses = equipment->glassesSocket.Get();
    ASSERT_TRUE(hat != nullptr && glasses != nullptr);
    EXPECT_EQ(hat->GetGameObject().Name(), "HatSocket");
    EXPECT_EQ(glasses->GetGameObject().Name(), "GlassesSocket");
    EXPECT_EQ(hat->GetTransform().Parent()->GetGameObject().Name(), "mixamorig:Head");
    // Table 2's hat row replaces table 1's.
    ExpectNear(hat->GetTransform().Position(), root.TransformPoint({0.01f, 1.70563f, -0.08f}));
    EXPECT_FLOAT_EQ(hat->uniformScale, 0.65f);
    ExpectNear(glasses->GetTransform().Position(), root.TransformPoint({0.01345f, 1.35782f, 0.33765f}));
    EXPECT_FLOAT_EQ(glasses->uniformScale, 0.72681f);
    // The socket is turned half round about the up axis relative to the model's root, not relative
    // to the head bone it hangs from.
    EXPECT_TRUE(Quaternion::Approximately(hat->GetTransform().Rotation(),
                                          root.Rotation() * Quaternion::AngleAxis(180.0f, Vector3::Up())));

    EXPECT_EQ(CharacterAccessorySockets::Ensure(model, "rabbit.default"), equipment);
    EXPECT_EQ(equipment->SkinId, "duck.chef") << "placed once per model object";
    EXPECT_EQ(model->GetComponentsInChildren<GeneratedAccessoryAttachment>(true).size(), 2u);
}

// Covers the ways to get no equipment: a skin without a table row on a model that has a head, a
// known skin on an object without a head bone, and no model at all. The host's entry point passes
// the same null on.
TEST_F(GeneratedCosmeticEquipmentTest, NoSocketsWithoutATableRowOrAHeadBone) {
    EXPECT_EQ(CharacterAccessorySockets::Ensure(CosmeticsTest::Model("duck.chef"), "fox.default"), nullptr);
    GameObject* headless = GameObject::Create("Headless");
    EXPECT_EQ(CharacterAccessorySockets::Ensure(headless, "duck.chef"), nullptr);
    EXPECT_EQ(CharacterAccessorySockets::Ensure(nullptr, "duck.chef"), nullptr);
    EXPECT_EQ(GeneratedCosmeticEquipment::Ensure(*headless, "duck.chef"), nullptr);
}

TEST_F(GeneratedCosmeticEquipmentTest, AHeadBoneScaledTwoHalvesTheSocketScale) {
    model = CosmeticsTest::Model("duck.chef");
    // Must be set before Ensure, which works the socket's local scale out from the bone's scale at
    // that time.
    CharacterAccessorySockets::FindHeadBone(model->GetTransform())->SetLocalScale({2.0f, 2.0f, 2.0f});
    GeneratedCosmeticEquipment* equipment = CharacterAccessorySockets::Ensure(model, "duck.chef");
    ASSERT_NE(equipment, nullptr);
    // The table asks for 0.65 in the world and the bone contributes 2, so the local scale is 0.65
    // / 2 = 0.325. The lossy scale then multiplies back to 2 * 0.325 = 0.65.
    ExpectNear(equipment->hatSocket->GetTransform().LocalScale(), Vector3(0.325f, 0.325f, 0.325f));
    ExpectNear(equipment->hatSocket->GetTransform().LossyScale(), Vector3(0.65f, 0.65f, 0.65f));
}

TEST_F(GeneratedCosmeticEquipmentTest, HatsArePosedByTheTableOrKeepTheirTemplatePose) {
    GeneratedCosmeticEquipment* equipment = Dressed();
    ASSERT_TRUE(equipment->EquipHat("01-chef-white"));
    // A handle rather than a pointer, because it can still be asked whether the object lives after
    // the swap below has destroyed it.
    const Platform::Engine::Handle<GameObject> hat = equipment->hatInstance;
    ASSERT_NE(hat.Get(), nullptr);
    EXPECT_EQ(hat->GetTransform().Parent(), &equipment->hatSocket->GetTransform());
    ExpectNear(hat->GetTransform().LocalPosition(), {0.02564f, -0.04695f, 0.20012f});
    EXPECT_TRUE(Quaternion::Approximately(hat->GetTransform().LocalRotation(),
                                          Quaternion::Euler(-18.0f, 0.0f, 0.0f)));
    ExpectNear(hat->GetTransform().LocalScale(), Vector3::One());
    EXPECT_EQ(equipment->HatId(), "01-chef-white");
    EXPECT_EQ(equipment->hatRevision, WearablePairFit::Revision());

    EXPECT_TRUE(equipment->EquipHat("01-chef-white"));
    EXPECT_EQ(equipment->hatInstance, hat) << "the same id and revision keep the object";

    // This id has no row in the hat table, so the position and scale checked below are those its
    // template was built with.
    ASSERT_TRUE(equipment->EquipHat("98-untabled"));
    EXPECT_FALSE(hat->ActiveSelf()) << "hidden at once";
    scene.runtime.RunFrame();
    EXPECT_FALSE(hat.IsAlive()) << "destroyed at the end of the frame while playing";
    ExpectNear(equipment->hatInstance->GetTransform().LocalPosition(), {0.1f, 0.2f, 0.3f});
    ExpectNear(equipment->hatInstance->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
}

TEST_F(GeneratedCosmeticEquipmentTest, RefusedOrMissingIdsLeaveTheSlotAsItWas) {
    GeneratedCosmeticEquipment* equipment = Dressed();
    ASSERT_TRUE(equipment->EquipGlasses("01-round"));
    ASSERT_TRUE(equipment->EquipHat("07-bucket"));
    GameObject* glasses = equipment->glassesInstance.Get();
    GameObject* hat = equipment->hatInstance.Get();
    // The first four ids are refused for a character in them: a dot, a slash or a backslash. The
    // last one passes that check but has no template. Each is tried on both slots, and the worn
    // objects have to stay the very same ones.
    for (const char* id : {"glasses.12-star", "../01-round", "a/b", "a\\b", "no-such-pair"}) {
        EXPECT_FALSE(equipment->EquipGlasses(id)) << id;
        EXPECT_EQ(equipment->glassesInstance.Get(), glasses) << id;
        EXPECT_EQ(equipment->GlassesId(), "01-round") << id;
        EXPECT_FALSE(equipment->EquipHat(id)) << id;
        EXPECT_EQ(equipment->hatInstance.Get(), hat) << id;
    }
    // Built outside any model, so its socket handles are empty. The id itself is good, as the
    // equip above shows, which leaves the socket as the reason for the refusal.
    GeneratedCosmeticEquipment bare;
    EXPECT_FALSE(bare.EquipHat("07-bucket")) << "no socket";
}

// Walks one model through a masked hat, a second masked hat, a hat without a record and no hat, so
// that each step starts from the mesh the step before left behind.
TEST_F(GeneratedCosmeticEquipmentTest, TheHeadIsMaskedByTheWornHatsRecordOnly) {
    // Both records are for the same skin. The one given 1.0 hides a larger part of the head than
    // the one given 1.3, which lets the triangle counts tell the two masks apart. The third hat
    // used below has no record here.
    WearablePairFit::UseText(R"({"records": [)" +
                             CosmeticsTest::HatRecord("duck.chef", "01-chef-white", 1.3f) + "," +
                             CosmeticsTest::HatRecord("duck.chef", "07-bucket", 1.0f) + "]}");
    GeneratedCosmeticEquipment* equipment = Dressed();
    // Taken before any hat is worn. Later checks compare against this very mesh, so a restored
    // head must show the original again and not an equal copy.
    const auto source = CosmeticsTest::Body(*model)->SharedMesh();
    const int all = HeadTriangles();

    ASSERT_TRUE(equipment->EquipHat("01-chef-white"));
    const int underChef = HeadTriangles();
    EXPECT_LT(underChef, all);
    EXPECT_EQ(CosmeticsTest::Body(*model)->SharedMesh()->Name(), source->Name() + " (hood occlusion)");

    ASSERT_TRUE(equipment->EquipHat("07-bucket"));
    EXPECT_LT(HeadTriangles(), underChef) << "restored, then masked by the bucket's larger region";
    // Changing hats reuses the one mask component. A second one would hold an already masked mesh
    // as its idea of the original.
    ASSERT_EQ(model->GetComponents<WearableHeadMask>().size(), 1u);

    ASSERT_TRUE(equipment->EquipHat("02-chef-black"));
    EXPECT_EQ(CosmeticsTest::Body(*model)->SharedMesh(), source)
        << "a hat without a record leaves the head whole";

    ASSERT_TRUE(equipment->EquipHat("01-chef-white"));
    const Platform::Engine::Handle<GameObject> worn = equipment->hatInstance;
    ASSERT_TRUE(equipment->EquipHat(""));
    scene.runtime.RunFrame();
    EXPECT_FALSE(worn.IsAlive());
    EXPECT_EQ(equipment->hatInstance.Get(), nullptr);
    EXPECT_EQ(CosmeticsTest::Body(*model)->SharedMesh(), source) << "taking the hat off restores the head";
    EXPECT_TRUE(equipment->EquipHat("")) << "again: only a re-pose";
}

TEST_F(GeneratedCosmeticEquipmentTest, GlassesRecordsMoveTheGlassesButNeverMask) {
    // The hidden region is 50 units on a side around the origin and so would swallow the whole
    // head if glasses were masked like hats. That the body keeps its source mesh is therefore a
    // real check.
    WearablePairFit::UseText(
        R"({"records": [{"skin": "duck.chef", "category": "glasses", "item": "01-round",
            "position": {"x": 0, "y": 0.5, "z": 0},
            "hiddenRegionCenters": [{"x": 0, "y": 0, "z": 0}], "hiddenRegionSizes": [{"x": 50, "y": 50, "z": 50}]}]})");
    GeneratedCosmeticEquipment* equipment = Dressed();
    const auto source = CosmeticsTest::Body(*model)->SharedMesh();
    ASSERT_TRUE(equipment->EquipGlasses("01-round"));
    GameObject* glasses = equipment->glassesInstance.Get();
    ASSERT_NE(glasses, nullptr);
    // The 0.5 comes from the record. The record's z is 0 and it gives no scale, so the -0.2 and
    // the depth scale of 0.55 come from the rest of the glasses fit.
    ExpectNear(glasses->GetTransform().LocalPosition(), {0.0f, 0.5f, -0.2f});
    ExpectNear(glasses->GetTransform().LocalScale(), {1.0f, 1.0f, 0.55f});
    EXPECT_EQ(CosmeticsTest::Body(*model)->SharedMesh(), source);
    const auto fitted = CosmeticsTest::ItemMesh(*glasses);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->Name(), "01-round (face fit)") << "the placeholder head is in front of the lenses";
    ASSERT_NE(glasses->GetComponent<Visual::RuntimeAssetOwner>(), nullptr);
    EXPECT_EQ(glasses->GetComponent<Visual::RuntimeAssetOwner>()->OwnedCount(), 1);
}

TEST_F(GeneratedCosmeticEquipmentTest, AMalformedFitFileIsLoggedAndReadAsEmpty) {
    // Opened before UseText, since the error is logged while the text is being read.
    Platform::Engine::LogCapture log;
    WearablePairFit::UseText("{ \"records\": [ {");
    EXPECT_TRUE(log.Contains("fit text does not read", Platform::Engine::LogLevel::Error));
    EXPECT_TRUE(WearablePairFit::Data().records.empty());
    GeneratedCosmeticEquipment* equipment = Dressed();
    // Counted after the sockets are placed, so the comparison below covers the two equips alone.
    const size_t linesBefore = log.Lines().size();
    EXPECT_TRUE(equipment->EquipHat("01-chef-white"));
    EXPECT_TRUE(equipment->EquipHat("07-bucket"));
    EXPECT_NE(equipment->hatInstance.Get(), nullptr);
    EXPECT_EQ(log.Lines().size(), linesBefore) << "said once, not per equip";
    std::string error;
    // This text is valid JSON of the wrong shape, a list where an object is expected. It has to be
    // reported through the error string just like broken syntax.
    EXPECT_TRUE(WearablePairFit::Parse("[1, 2]", &error).records.empty());
    EXPECT_FALSE(error.empty());
}

// Equipping the same id again normally keeps the object. Here new fit text has come in between, so
// the stored revision no longer matches and the hat is built anew, this time with the mask its new
// record asks for.
TEST_F(GeneratedCosmeticEquipmentTest, AReloadedFitFileRedoesTheNextEquip) {
    GeneratedCosmeticEquipment* equipment = Dressed();
    ASSERT_TRUE(equipment->EquipHat("07-bucket"));
    const Platform::Engine::Handle<GameObject> first = equipment->hatInstance;
    WearablePairFit::UseText(R"({"records": [)" + CosmeticsTest::HatRecord("duck.chef", "07-bucket", 1.3f) +
                             "]}");
    ASSERT_TRUE(equipment->EquipHat("07-bucket"));
    EXPECT_NE(equipment->hatInstance, first);
    EXPECT_NE(CosmeticsTest::Body(*model)->SharedMesh()->Name().find("(hood occlusion)"), std::string::npos);
}

TEST_F(GeneratedCosmeticEquipmentTest, AnExceptionInsideTheFitPoseStillGivesTheModelBack) {
    GameObject* parent = GameObject::Create("Player");
    // Gives the model a neighbour, so that its place among the children matters. Simply attaching
    // it to the parent again would put it last, at index 1, instead of back at 0.
    GameObject::Create("Sibling", &parent->GetTransform());
    model = CosmeticsTest::Model("duck.chef");
    model->GetTransform().SetParent(&parent->GetTransform(), false);
    model->GetTransform().SetAsFirstSibling();
    // Differs from the origin, where the fit pose puts the model, so a position that was never
    // restored would show.
    model->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    GeneratedCosmeticEquipment* equipment = CharacterAccessorySockets::Ensure(model, "duck.chef");
    Transform* head = CharacterAccessorySockets::FindHeadBone(model->GetTransform());
    const Quaternion headRest = head->LocalRotation();
    // The throw leaves the block while the pose object is alive. Stack unwinding destroys it, and
    // that alone has to undo the changes, because no restoring call follows.
    try {
        WearableFitPose pose(equipment, "");
        EXPECT_EQ(model->GetTransform().Parent(), nullptr);
        ExpectNear(model->GetTransform().Position(), Vector3::Zero());
        // Turns a bone inside the pose, to show that the skeleton is restored as well as the
        // model's parent and position.
        head->SetLocalRotation(Quaternion::Euler(40.0f, 0.0f, 0.0f));
        throw std::runtime_error("fit failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(model->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(model->GetTransform().GetSiblingIndex(), 0);
    ExpectNear(model->GetTransform().LocalPosition(), {1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(Quaternion::Approximately(head->LocalRotation(), headRest));
}

// The interface's equip methods return nothing, so the outcome is read from the component on the
// model's root.
TEST_F(GeneratedCosmeticEquipmentTest, TheHostViewDressesThroughTheEquips) {
    model = CosmeticsTest::Model("duck.chef");
    ICharacterEquipment* view = GeneratedCosmeticEquipment::Ensure(*model, "duck.chef");
    ASSERT_NE(view, nullptr);
    view->EquipHat("07-bucket");
    view->EquipGlasses("12-star");
    auto* equipment = model->GetComponent<GeneratedCosmeticEquipment>();
    EXPECT_EQ(equipment->HatId(), "07-bucket");
    EXPECT_EQ(equipment->GlassesId(), "12-star");
    EXPECT_EQ(GeneratedCosmeticEquipment::WrapFor("12-star").wrapDegrees, 35.0f);
    EXPECT_EQ(GeneratedCosmeticEquipment::WrapFor("20-visor").wrapDegrees, 0.0f);
    EXPECT_EQ(GeneratedCosmeticEquipment::WrapFor("01-round").clearance, 0.1f);
}

// Sockets are fitted to the idle pose and not to the rest pose the model is built in. The clip
// lifts the hips, and the head with them, to make the two poses differ by a known amount.
TEST_F(GeneratedCosmeticEquipmentTest, SocketsAreMeasuredInTheFirstFrameOfTheIdleClip) {
    model = CosmeticsTest::Model("duck.chef");
    Transform* hips = model->GetTransform().Find(PlaceholderSkinModels::HipsBoneName);
    ASSERT_NE(hips, nullptr);
    const Vector3 rest = hips->LocalPosition();
    auto idle = std::make_shared<Platform::Anim::AnimationClip>("duck_chef_idle");
    // One key at time 0, which is the frame being measured, sets the hips 1 above their rest
    // position.
    idle->AddKey(PlaceholderSkinModels::HipsBoneName,
                 {0.0f, Quaternion::Identity(), rest + Vector3(0.0f, 1.0f, 0.0f)});
    Config::CharacterCatalog::CharacterDef duck;
    // Character and skin id join to "duck.chef", the id passed to Ensure, which is how the idle
    // clip is found.
    duck.characterId = "duck";
    duck.skins.emplace_back();
    duck.skins.back().skinId = "chef";
    duck.skins.back().SetIdleClip(idle);
    auto catalog = std::make_unique<Config::CharacterCatalog>();
    catalog->EditorSetData({duck}, nullptr);
    Config::CharacterCatalog::SetInstance(std::move(catalog));

    GeneratedCosmeticEquipment* equipment = CharacterAccessorySockets::Ensure(model, "duck.chef");
    // The catalog is global, so it is cleared before the first assertion that can leave the test
    // early. Otherwise a failure would hand this catalog to later tests.
    Config::CharacterCatalog::SetInstance(nullptr);
    ASSERT_NE(equipment, nullptr);
    ExpectNear(hips->LocalPosition(), rest);
    // Placed on the idle pose's head, which stands 1 higher than the rest pose now shown.
    ExpectNear(equipment->hatSocket->GetTransform().Position(),
               model->GetTransform().TransformPoint({0.01f, 1.70563f - 1.0f, -0.08f}));
}

// Covers a model that arrives with its sockets and ids already set: Start has to dress it, without
// a call to Ensure.
TEST_F(GeneratedCosmeticEquipmentTest, ATemplateWithSocketsAndPresetIdsDressesItselfOnStart) {
    Platform::Engine::ObjectTemplate dressed{
        "duck_chef_dressed", [](GameObject& root) {
            PlaceholderSkinModels::Build(root, "duck.chef");
            Transform* head = CharacterAccessorySockets::FindHeadBone(root.GetTransform());
            auto* equipment = root.AddComponent<GeneratedCosmeticEquipment>();
            // Only the hat gets a socket. The ids below are written straight to the fields, so
            // nothing is worn until Start runs.
            equipment->hatSocket = CharacterAccessorySockets::Create(
                root.GetTransform(), *head, CharacterAccessorySockets::HatSocketName);
            equipment->hatId = "07-bucket";
            equipment->glassesId = "01-round";
        }};
    model = GameObject::Instantiate(dressed);
    // Start runs within this frame, so the hat is looked for only afterwards.
    scene.runtime.RunFrame();
    auto* equipment = model->GetComponent<GeneratedCosmeticEquipment>();
    ASSERT_NE(equipment->hatInstance.Get(), nullptr);
    EXPECT_EQ(equipment->hatInstance->Name(), "07-bucket");
    EXPECT_EQ(equipment->glassesInstance.Get(), nullptr) << "no glasses socket in the template";
    EXPECT_FALSE(equipment->RuntimeFitApplied) << "the model host still places the sockets through Ensure";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
