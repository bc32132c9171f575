/*
 * Checks how an accessory is adapted to a head: helmets are scaled to a skin's head size, and
 * glasses are bent or moved to suit the face. Some tests go through the whole equip path on
 * placeholder models and measure the outcome. Others hand made-up triangles and vertices straight
 * to the fitting functions, so that the expected depths can be worked out by hand. Tests that
 * create objects open with a CosmeticsTest::Scene, which supplies the runtime, the templates and a
 * fit text without records.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/player/cosmetics/AccessoryItemProfiles.h"
#include "gameplay/player/cosmetics/CharacterHeadCoverProfiles.h"
#include "gameplay/player/cosmetics/CosmeticsTestScene.h"
#include "gameplay/player/cosmetics/GeneratedAccessoryAttachment.h"
#include "gameplay/player/cosmetics/HeadCoverFit.h"
#include "gameplay/player/cosmetics/StarGlassesFaceFit.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Vector3;
using Triangle = StarGlassesFaceFit::Triangle;

// Stands for a profile sample that hit no triangle, and is the starting value when searching for
// the nearest depth.
constexpr float Infinity = std::numeric_limits<float>::infinity();

// A quad in the glasses' space at depth z over x in [x0, x1] and y in [y0, y1].
void AddQuad(std::vector<Triangle>& face, float x0, float x1, float y0, float y1, float z) {
    // The two triangles share the diagonal from (x0, y0) to (x1, y1) and wind the same way, so
    // together they cover the rectangle without a gap.
    face.push_back({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}});
    face.push_back({{x0, y0, z}, {x1, y1, z}, {x0, y1, z}});
}

TEST(HeadCoverFitTest, OnlyHeadCoversAreStretchedToTheSkinsHeadSize) {
    CosmeticsTest::Scene scene;
    GameObject* model = CosmeticsTest::Model("dog.default");
    GeneratedCosmeticEquipment* equipment = CharacterAccessorySockets::Ensure(model, "dog.default");
    ASSERT_NE(equipment, nullptr);

    ASSERT_TRUE(equipment->EquipHat("11-cowboy"));
    // A bare object that gets the table's pose alone is the yardstick: the head-cover step must
    // leave a cowboy hat exactly like it.
    GameObject* reference = GameObject::Create("Reference");
    AccessoryItemProfiles::FitHat(reference, "11-cowboy");
    EXPECT_EQ(equipment->hatInstance->GetTransform().LocalScale(), reference->GetTransform().LocalScale())
        << "a cowboy hat is never resized, even on a skin with a head-cover row";

    ASSERT_TRUE(equipment->EquipHat("19-astronaut"));
    GameObject* helmet = equipment->hatInstance.Get();
    const Vector3 scale = helmet->GetTransform().LocalScale();
    const float socketScale = equipment->hatSocket->uniformScale;
    Vector3 size;
    ASSERT_TRUE(CharacterHeadCoverProfiles::TryGet("dog.default", size));
    // The placeholder helmet is a unit-wide box 1 high: its size in model units is scale x socket scale.
    EXPECT_NEAR(scale.x * socketScale, size.x, 1e-4f);
    EXPECT_NEAR(scale.y * socketScale, size.y, 1e-4f);
    EXPECT_NEAR(scale.z * socketScale, size.z, 1e-4f);
    // The factor is worked back from the final scale, so the check holds for whatever head size
    // the skin's row gives. A final height scale of 2.7 would mean a factor of 1.5 and an offset
    // of -2.53338 before the lift. Lift is in model units and the position is local to the socket,
    // hence the division by the socket scale.
    const float factorY = scale.y / 1.8f;
    EXPECT_NEAR(helmet->GetTransform().LocalPosition().y,
                -1.68892f * factorY + HeadCoverFit::Lift / socketScale, 1e-4f);

    // Zero extents give a factor of 1000, which is what 1 over 0.001 yields, and not infinity.
    EXPECT_NEAR(HeadCoverFit::Factor({1, 1, 1}, {0, 0, 0}, {1, 1, 1}, 1.0f).x, 1000.0f, 0.01f)
        << "a flat box is not divided by 0";
}

TEST(HeadCoverFitTest, ASkinWithoutARowLeavesTheHelmetAsPlaced) {
    CosmeticsTest::Scene scene;
    // The socket hangs on a bare object, so the fit has no skin whose head size it could look up.
    // It must refuse and leave the scale of 1 that the helmet starts with.
    GameObject* socketObject = GameObject::Create("HatSocket");
    auto* socket = socketObject->AddComponent<GeneratedAccessoryAttachment>();
    GameObject* helmet = GameObject::Instantiate(GeneratedAccessoryTemplates::Hat("19-astronaut"),
                                                 &socketObject->GetTransform());
    EXPECT_FALSE(HeadCoverFit::Apply(helmet, "19-astronaut", socket)) << "no equipment above the socket";
    EXPECT_EQ(helmet->GetTransform().LocalScale(), Vector3::One());
}

TEST(StarGlassesFaceFitTest, TheCentreProfileTakesEveryRowOnlyWithoutShortTails) {
    std::vector<Triangle> face;
    // The wide quad answers at depth 1 across the face. The nose spans x from -0.2 to 0.2, so it
    // covers sample 10 but not the outer sample 0, and the smaller depth wins where both are hit.
    AddQuad(face, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f);
    AddQuad(face, -0.2f, 0.2f, -0.15f, -0.07f, 0.5f);  // a nose below the eye line
    StarGlassesFaceFit::Profile centre;
    StarGlassesFaceFit::Profile upper;
    StarGlassesFaceFit::Profile lower;
    StarGlassesFaceFit::MeasureProfiles(face, false, centre, upper, lower);
    EXPECT_FLOAT_EQ(centre[10], 0.5f) << "the nose row pulls the centre forward";
    EXPECT_FLOAT_EQ(centre[0], 1.0f);
    // The nose ends at y -0.07, below the eye row, so it is missed when that row alone counts. The
    // return to 1 also shows that a call overwrites the profiles and does not keep the earlier
    // 0.5.
    StarGlassesFaceFit::MeasureProfiles(face, true, centre, upper, lower);
    EXPECT_FLOAT_EQ(centre[10], 1.0f) << "the eye row alone";
    EXPECT_FLOAT_EQ(upper[10], 1.0f);
    EXPECT_FLOAT_EQ(lower[10], 1.0f);

    std::vector<Triangle> far;
    AddQuad(far, -1.0f, 1.0f, -1.0f, 1.0f, 2.5f);
    StarGlassesFaceFit::MeasureProfiles(far, false, centre, upper, lower);
    EXPECT_EQ(centre[10], Infinity) << "hits beyond 2 do not count";
    float depth = 0.0f;
    // The three points lie on one line, so the triangle has no area. The sampled point (1, 1) is
    // one of its corners and must still be refused.
    EXPECT_FALSE(StarGlassesFaceFit::Sample({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, 1.0f, 1.0f, depth))
        << "degenerate";
}

TEST(StarGlassesFaceFitTest, AZeroWrapMovesTheFrontAlongZOnly) {
    StarGlassesFaceFit::WrapShape shape;
    shape.depth = 0.25f;
    shape.wrapDegrees = 0.0f;
    struct Case {
        Vector3 vertex;
        Vector3 expected;
    };
    // Without an angle the depth of 0.25 is simply added to z, so 0.1 becomes 0.35 while x and y
    // stay. The share of the move fades towards the back: at z 0.65 it is one half, 0.125, which
    // gives 0.775, and at 0.95 it is nothing.
    const Case cases[] = {
        {{0.3f, 0.05f, 0.1f}, {0.3f, 0.05f, 0.35f}},
        {{-0.45f, -0.1f, 0.0f}, {-0.45f, -0.1f, 0.25f}},
        {{0.05f, 0.0f, 0.0f}, {0.05f, 0.0f, 0.25f}},
        {{0.48f, 0.02f, 0.65f}, {0.48f, 0.02f, 0.775f}},  // halfway back: half the move
        {{0.48f, 0.02f, 0.95f}, {0.48f, 0.02f, 0.95f}},   // the temples stay
    };
    for (const Case& c : cases) {
        const Vector3 wrapped = StarGlassesFaceFit::WrapVertex(c.vertex, shape);
        EXPECT_NEAR(wrapped.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(wrapped.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(wrapped.z, c.expected.z, 1e-5f);
    }
}

TEST(StarGlassesFaceFitTest, TailsKeepTheirPlaceUnlessShortened) {
    StarGlassesFaceFit::WrapShape shape;
    shape.depth = 0.3f;
    shape.wrapDegrees = 25.0f;
    for (const Vector3 tail : {Vector3(0.49f, 0.02f, 0.95f), Vector3(-0.49f, 0.02f, 1.0f)}) {
        EXPECT_TRUE(Vector3::Approximately(StarGlassesFaceFit::WrapVertex(tail, shape), tail));
    }
    // The depth alone would leave x at 0.45 and put z at 0.3. The turn of 25 degrees draws x
    // inwards and adds to z, which the two inequalities test.
    const Vector3 front = StarGlassesFaceFit::WrapVertex({0.45f, 0.0f, 0.0f}, shape);
    EXPECT_LT(front.x, 0.45f) << "the wrap turns the lens back about its hinge";
    EXPECT_GT(front.z, 0.3f);

    shape.scale = 0.95f;
    shape.wrapDegrees = 35.0f;
    shape.shortenTails = true;
    shape.centre.fill(Infinity);  // no tilt without the six samples
    shape.upper.fill(Infinity);
    shape.lower.fill(Infinity);
    // Shortening pulls both tails to x 0.3 on their own side, although they start at different z.
    const Vector3 right = StarGlassesFaceFit::WrapVertex({0.49f, 0.02f, 0.95f}, shape);
    const Vector3 left = StarGlassesFaceFit::WrapVertex({-0.49f, 0.02f, 1.0f}, shape);
    EXPECT_NEAR(right.x, 0.3f, 1e-5f) << "the star's tails are drawn in";
    EXPECT_NEAR(left.x, -0.3f, 1e-5f);
    // The sum is 0.8 + 0.21 = 1.01, so the shortened tail shifts from its z of 0.95 as well as
    // inwards.
    EXPECT_NEAR(right.z, 0.8f + 0.35f * 0.6f, 1e-5f);
}

TEST(StarGlassesFaceFitTest, NoSkinnedRendererLeavesGlassesAndMonocleWherePut) {
    CosmeticsTest::Scene scene;
    GameObject* character = GameObject::Create("Character");
    GameObject* glasses =
        GameObject::Instantiate(GeneratedAccessoryTemplates::Glasses("01-round"), &character->GetTransform());
    const auto mesh = CosmeticsTest::ItemMesh(*glasses);
    EXPECT_FALSE(StarGlassesFaceFit::Apply(glasses, character, 25.0f, 0.1f, false));
    // The same mesh pointer proves that no bent copy was put in its place: without a skinned face
    // there is nothing to measure.
    EXPECT_EQ(CosmeticsTest::ItemMesh(*glasses), mesh);
    // This is the position that the equipment gives a monocle before it calls FitSingle, and a
    // refused fit must leave it untouched.
    glasses->GetTransform().SetLocalPosition({0.275f, -0.09f, -0.22f});
    EXPECT_FALSE(StarGlassesFaceFit::FitSingle(glasses, character));
    EXPECT_EQ(glasses->GetTransform().LocalPosition(), Vector3(0.275f, -0.09f, -0.22f));
}

TEST(StarGlassesFaceFitTest, AMonocleEndsAFixedDepthInFrontOfTheFace) {
    CosmeticsTest::Scene scene;
    GameObject* model = CosmeticsTest::Model("duck.chef");
    GeneratedCosmeticEquipment* equipment = CharacterAccessorySockets::Ensure(model, "duck.chef");
    ASSERT_TRUE(equipment->EquipGlasses("16-monocle"));
    GameObject* monocle = equipment->glassesInstance.Get();
    float nearest = Infinity;
    // The triangles come in the monocle's own space and are taken after the fit, so the smallest
    // depth at (0, 0.2) is the gap that remains to the face. If nothing is hit, nearest stays
    // infinite and the check fails.
    for (const Triangle& triangle : StarGlassesFaceFit::FaceTriangles(monocle->GetTransform(), *model)) {
        float depth = 0.0f;
        if (StarGlassesFaceFit::Sample(triangle, 0.0f, 0.2f, depth)) {
            nearest = std::min(nearest, depth);
        }
    }
    EXPECT_NEAR(nearest, 0.15f, 1e-4f);
    // FitSingle changes where the monocle sits and not its size, so the scale set on equipping is
    // still there.
    EXPECT_EQ(monocle->GetTransform().LocalScale(), Vector3(0.42f, 0.42f, 0.5f));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
