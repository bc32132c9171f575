/*
 * Tests the lookup and parsing of fit records, the expansion of triangle masks, and the two
 * components that swap meshes on a head and on a hat. The lookup test sets its own text with
 * UseText, one test reads the packaged text, and the mask tests hand records built in code
 * straight to the components. A swap is told from a restore by comparing shared mesh pointers, so
 * the source meshes are kept at hand throughout.
 */
#include "gameplay/player/cosmetics/WearablePairFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "gameplay/player/cosmetics/CharacterWearableProfiles.h"
#include "gameplay/player/cosmetics/CosmeticsTestScene.h"
#include "gameplay/player/cosmetics/PlaceholderMeshes.h"
#include "gameplay/player/cosmetics/WearableHeadMask.h"
#include "gameplay/player/cosmetics/WearableItemMask.h"
#include "platform/engine/Quaternion.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Quaternion;
using Platform::Engine::Vector3;
using Platform::Render::Mesh;

// Sends a list and a ranges text through AddTriangles together. The results are sets, so order and
// repeats do not count.
TEST(WearablePairFitTest, RangesTextAddsNumbersAndRanges) {
    struct Case {
        std::vector<int> triangles;
        const char* ranges;
        std::set<int> expected;
    };
    // These rows use the default limit. In the last one "2-2" is a range of a single number, while
    // the empty entry and the open "3-" add nothing.
    const Case cases[] = {
        {{}, "0-2,7,9", {0, 1, 2, 7, 9}},
        {{4}, "", {4}},
        {{1}, "5-3,x,-4,8", {1, 8}},  // a reversed range, text and a negative number add nothing
        {{}, "2-2,,3-", {2}},
    };
    for (const Case& c : cases) {
        WearableTriangleMask mask;
        mask.triangles = c.triangles;
        mask.ranges = c.ranges;
        std::set<int> found;
        WearablePairFit::AddTriangles(found, mask);
        EXPECT_EQ(found, c.expected) << c.ranges;
    }
    WearableTriangleMask wide;
    // With a limit of 12, the listed 40 and the single 12 are dropped, and the wide range shrinks
    // to 10 and 11. Without that cut the loop would insert more than two billion numbers.
    wide.triangles = {3, 40};
    wide.ranges = "10-2147483647,11,12";
    std::set<int> found;
    WearablePairFit::AddTriangles(found, wide, 12);
    EXPECT_EQ(found, std::set<int>({3, 10, 11})) << "numbers past the submesh's triangles are left out";
}

// Looks up records that share some or all of their keys, then applies one to an item that already
// has a pose of its own.
TEST(WearablePairFitTest, FindTakesTheFirstExactRecordAndApplyAddsItsPose) {
    CosmeticsTest::Scene scene;
    // The first two records name no category and are looked up under "hats" below, so the test
    // also fixes what a missing category reads as. Their positions, 1 and 9, tell which of the two
    // was found.
    WearablePairFit::UseText(R"({"records": [
        {"skin": "duck.chef", "item": "24-santa", "position": {"x": 1, "y": 0, "z": 0}},
        {"skin": "duck.chef", "item": "24-santa", "position": {"x": 9, "y": 0, "z": 0}},
        {"skin": "duck.chef", "category": "glasses", "item": "12-star",
         "position": {"x": 0, "y": 0.1, "z": 0}, "rotation": {"x": 0, "y": 90, "z": 0}, "scale": {"x": 2, "y": 1, "z": 1}}]})");
    const WearableFitRecord* santa = WearablePairFit::Find("duck.chef", "hats", "24-santa");
    ASSERT_NE(santa, nullptr);
    EXPECT_EQ(santa->position.x, 1.0f) << "the first record in the file wins";
    EXPECT_EQ(santa->status, "unreviewed");
    EXPECT_EQ(WearablePairFit::Find("duck.chef", "glasses", "24-santa"), nullptr)
        << "no fallback across categories";
    EXPECT_EQ(WearablePairFit::Find("duck.default", "hats", "24-santa"), nullptr) << "nor across skins";

    GameObject* item = GameObject::Create("Star");
    // A starting pose that is not neutral shows that Apply builds on it: position y becomes 0 +
    // 0.1 while z stays -0.2, and the scale becomes 1 x 2 in x and 0.55 x 1 in z.
    item->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.2f});
    item->GetTransform().SetLocalScale({1.0f, 1.0f, 0.55f});
    WearablePairFit::Apply(item, "duck.chef", "glasses", "12-star");
    EXPECT_TRUE(Vector3::Approximately(item->GetTransform().LocalPosition(), {0.0f, 0.1f, -0.2f}));
    EXPECT_TRUE(Vector3::Approximately(item->GetTransform().LocalScale(), {2.0f, 1.0f, 0.55f}));
    EXPECT_TRUE(Quaternion::Approximately(item->GetTransform().LocalRotation(),
                                          Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    WearablePairFit::Apply(item, "duck.chef", "glasses", "01-round");
    EXPECT_TRUE(Vector3::Approximately(item->GetTransform().LocalScale(), {2.0f, 1.0f, 0.55f}))
        << "no record: unchanged";
}

// Loads and parses the resource itself and does not go through Data, so a text that another test
// left in the cache cannot stand in for the packaged one.
TEST(WearablePairFitTest, ThePackagedFitFileReadsAndNamesKnownSkins) {
    const std::optional<std::string> text =
        Platform::Engine::ResourceStore::Shared().LoadText(WearablePairFit::ResourcePath);
    ASSERT_TRUE(text.has_value());
    std::string error;
    const WearableFitFile file = WearablePairFit::Parse(*text, &error);
    EXPECT_EQ(error, "");
    // With no records the loop below would pass without checking anything.
    ASSERT_GE(file.records.size(), 3u);
    for (const WearableFitRecord& record : file.records) {
        // Only the return value of TryGet matters here, as it tells whether the skin has a
        // profile; the four outputs just complete the call.
        Vector3 hat, glasses;
        float hatWidth = 0.0f, glassesWidth = 0.0f;
        EXPECT_TRUE(CharacterWearableProfiles::TryGet(record.skin, hat, hatWidth, glasses, glassesWidth))
            << record.skin;
        EXPECT_TRUE(record.category == "hats" || record.category == "glasses") << record.category;
        EXPECT_TRUE(GeneratedCosmeticEquipment::IsSafeId(record.item)) << record.item;
    }
}

// Makes a set that ApplyOffsets accepts for a renderer named "Body" and the 24 vertices of the box
// used below, given matching lists of valid indices. The tests then spoil one property at a time.
WearableVertexOffsets Offsets(std::vector<int> indices, std::vector<Vector3> deltas) {
    WearableVertexOffsets set;
    set.renderer = "Body";
    set.space = WearableVertexOffsets::BindMeshSpace;
    set.vertexCount = 24;
    set.indices = std::move(indices);
    set.deltas = std::move(deltas);
    set.hasIndices = true;
    set.hasDeltas = true;
    return set;
}

// Runs good and spoiled sets against a plain box and checks that a refused call leaves no trace in
// it.
TEST(WearablePairFitTest, VertexOffsetsAreAllOrNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 up(0.0f, 0.1f, 0.0f);
    // Takes the set by value, so a row changes its own copy and the good set stays good for the
    // rows after it.
    auto with = [](WearableVertexOffsets set, auto change) {
        change(set);
        return set;
    };
    struct Case {
        const char* name;
        std::vector<WearableVertexOffsets> sets;
        bool applied;
    };
    const WearableVertexOffsets good = Offsets({0, 5}, {up, up});
    // Only the first row may move anything. Index 24 is the first one past the box's vertices, and
    // the row with 3 in two different sets shows that repeats are looked for across sets, not just
    // within one.
    const std::vector<Case> cases = {
        {"a good set moves", {good}, true},
        {"no sets", {}, false},
        {"only another renderer's sets", {with(good, [](auto& s) { s.renderer = "Hat"; })}, false},
        {"a repeated index in one set", {Offsets({3, 3}, {up, up})}, false},
        {"a repeated index across two sets", {Offsets({3}, {up}), Offsets({4, 3}, {up, up})}, false},
        {"zero deltas", {Offsets({1, 2}, {Vector3::Zero(), Vector3::Zero()})}, false},
        {"another space", {with(good, [](auto& s) { s.space = "world"; })}, false},
        {"another vertex count", {with(good, [](auto& s) { s.vertexCount = 8; })}, false},
        {"a submesh out of range", {with(good, [](auto& s) { s.submesh = 1; })}, false},
        {"missing deltas", {with(good, [](auto& s) { s.hasDeltas = false; })}, false},
        {"lengths differ", {Offsets({0, 1}, {up})}, false},
        {"an index out of range", {Offsets({24}, {up})}, false},
        {"a negative index", {Offsets({-1}, {up})}, false},
        {"a delta not a number", {Offsets({2}, {Vector3(nan, 0, 0)})}, false},
        {"one bad set of two spoils both",
         {good, with(good,
                     [](auto& s) {
                         // Both indices are in range and differ from the good set's 0 and 5, so
                         // the vertex count of 9 is the only thing wrong with this set.
                         s.indices = {7, 8};
                         s.vertexCount = 9;
                     })},
         false},
    };
    for (const Case& c : cases) {
        // Each row gets a new box, so no row sees what an earlier one moved.
        auto mesh = PlaceholderMeshes::Box("Head", {-1, -1, -1}, {1, 1, 1});
        const std::vector<Vector3> before = mesh->Vertices();
        EXPECT_EQ(WearableHeadMask::ApplyOffsets(*mesh, "Body", c.sets), c.applied) << c.name;
        if (c.applied) {
            // Vertex 5 is one of the two the good set lists, and it should sit 0.1 higher. The box
            // spans -1 to 1, and its bounds must still reach both ends after the move.
            EXPECT_TRUE(Vector3::Approximately(mesh->Vertices()[5], before[5] + up)) << c.name;
            EXPECT_GE(mesh->GetBounds().Max().y, 1.0f) << "never culled earlier than the unmoved mesh";
            EXPECT_LE(mesh->GetBounds().Min().y, -1.0f);
        } else {
            // Compared exactly and not approximately, since a refused call must not have written
            // to the vertices at all.
            EXPECT_EQ(mesh->Vertices(), before) << c.name;
        }
    }
}

// Gives each test a new model with a head mask on it and keeps the body's first mesh for
// comparison. The scene is a member declared first, so it exists before the constructor body makes
// the model and is destroyed after the other members.
class WearableMaskTest : public ::testing::Test {
protected:
    WearableMaskTest() {
        model = CosmeticsTest::Model("duck.chef");
        source = CosmeticsTest::Body(*model)->SharedMesh();
        mask = model->AddComponent<WearableHeadMask>();
    }

    CosmeticsTest::Scene scene;
    GameObject* model = nullptr;
    std::shared_ptr<Mesh> source;
    WearableHeadMask* mask = nullptr;
};

TEST_F(WearableMaskTest, HiddenRegionsAndTriangleMasksHideHeadTriangles) {
    WearableFitRecord record;
    // A height of 10 around 6.6 covers 1.6 to 11.6, and the width and depth reach 10 to each side.
    record.hiddenRegionCenters = {{0.0f, 6.6f, 0.0f}};
    record.hiddenRegionSizes = {{20.0f, 10.0f, 20.0f}};
    // The list and the ranges text together name triangles 20 to 23. The second mask expects one
    // vertex more than the mesh has, so it must be passed over; otherwise triangles 0 to 3 would
    // disappear as well.
    record.triangleMasks.push_back({"Body", 0, source->VertexCount(), {20, 21}, "22-23"});
    record.triangleMasks.push_back(
        {"Body", 0, source->VertexCount() + 1, {0, 1, 2, 3}, ""});  // another mesh version
    mask->Apply(&record);
    const auto masked = CosmeticsTest::Body(*model)->SharedMesh();
    ASSERT_NE(masked, source);
    EXPECT_EQ(masked->Name(), source->Name() + " (hood occlusion)");
    const size_t kept = masked->Triangles(0).size() / 3;
    const size_t all = source->Triangles(0).size() / 3;
    // Only the top face (2 triangles) lies above 1.6, and triangles 20 to 23 (the body's last faces) are
    // listed.
    EXPECT_EQ(kept, all - 2 - 4);
    EXPECT_EQ(source->Triangles(0).size() / 3, all) << "the source mesh is never changed";
}

// Checks that repeated calls neither stack up entries nor lose the original mesh.
TEST_F(WearableMaskTest, ApplyAndRestoreTwiceLeaveNoCopies) {
    WearableFitRecord record;
    // The region begins at 6.3 - 5 = 1.3, low enough to hide part of the body, so each Apply
    // really swaps the mesh.
    record.hiddenRegionCenters = {{0.0f, 6.3f, 0.0f}};
    record.hiddenRegionSizes = {{20.0f, 10.0f, 20.0f}};
    for (int round = 0; round < 2; ++round) {
        mask->Apply(&record);
        // If the second call did not restore first, it would take the masked copy for its source,
        // and Restore would bring back that copy.
        mask->Apply(&record);
        EXPECT_EQ(mask->Meshes().size(), 1u) << "each apply restores first";
        mask->Restore();
        // The entries are gone after the first Restore, so the second must change nothing.
        mask->Restore();
        EXPECT_TRUE(mask->Meshes().empty());
        EXPECT_EQ(CosmeticsTest::Body(*model)->SharedMesh(), source);
    }
    EXPECT_EQ(source.use_count(), 2) << "only the renderer and the test hold the source; no copy is kept";
}

TEST_F(WearableMaskTest, ZeroOffsetsAndNoHiddenTriangleKeepTheSourceMesh) {
    WearableFitRecord record;
    WearableVertexOffsets zero = Offsets({0, 1}, {Vector3::Zero(), Vector3::Zero()});
    // The count must fit this body; otherwise the set would be refused for its count and the zero
    // moves would not be tested.
    zero.vertexCount = source->VertexCount();
    record.vertexOffsets = {zero};
    mask->Apply(&record);
    EXPECT_EQ(CosmeticsTest::Body(*model)->SharedMesh(), source);
    EXPECT_TRUE(mask->Meshes().empty());
    // No record means restore only, which has to work with no entries too.
    mask->Apply(nullptr);
    EXPECT_EQ(CosmeticsTest::Body(*model)->SharedMesh(), source);
}

TEST_F(WearableMaskTest, ARendererShowingAnotherMeshIsNotTouchedByRestore) {
    WearableFitRecord record;
    record.hiddenRegionCenters = {{0.0f, 6.3f, 0.0f}};
    record.hiddenRegionSizes = {{20.0f, 10.0f, 20.0f}};
    mask->Apply(&record);
    auto other = std::make_shared<Mesh>("Other");
    // Stands for other code that changes the mesh after Apply. Restore must see that its own copy
    // is no longer shown and leave this one alone.
    CosmeticsTest::Body(*model)->SetSharedMesh(other);
    mask->Restore();
    EXPECT_EQ(CosmeticsTest::Body(*model)->SharedMesh(), other);
}

// Cuts the same hat three times: all of it, its upper part by subdivision, and the same part with
// the exact clipper. Between the cuts it checks that the source mesh comes back.
TEST_F(WearableMaskTest, AWholeHatCutoutThenRestore) {
    GameObject* hat = GameObject::Instantiate(GeneratedAccessoryTemplates::Hat("07-bucket"));
    const auto hatSource = CosmeticsTest::ItemMesh(*hat);
    auto* itemMask = hat->AddComponent<WearableItemMask>();
    WearableFitRecord record;
    record.itemCutoutCenters = {{0.0f, 0.0f, 0.0f}};
    // The box reaches 2.5 from the origin in each direction and holds the whole hat, so the result
    // is a mesh with an empty triangle list, not a missing mesh.
    record.itemCutoutSizes = {{5.0f, 5.0f, 5.0f}};
    itemMask->Apply(&record);
    const auto cut = CosmeticsTest::ItemMesh(*hat);
    ASSERT_NE(cut, hatSource);
    EXPECT_EQ(cut->Name(), "07-bucket (wearable cutout)");
    EXPECT_TRUE(cut->Triangles(0).empty()) << "every triangle of the hat lay in the box";
    itemMask->Restore();
    EXPECT_EQ(CosmeticsTest::ItemMesh(*hat), hatSource);

    record.itemCutoutCenters = {{0.0f, 0.5f, 0.0f}};  // the upper half of the bucket
    // Half of 0.5 on either side of y = 0.5 covers 0.25 to 0.75, and 0.25 is the edge that the
    // exact cut is measured against below.
    record.itemCutoutSizes = {{5.0f, 0.5f, 5.0f}};
    itemMask->Apply(&record);
    const auto subdivided = CosmeticsTest::ItemMesh(*hat);
    ASSERT_NE(subdivided, hatSource);
    EXPECT_FALSE(subdivided->Triangles(0).empty());
    EXPECT_GT(subdivided->VertexCount(), hatSource->VertexCount()) << "midpoints are appended, never shared";

    // The same box cut the other way. Apply restores first, so the clipper starts from the whole
    // hat and not from the subdivided mesh.
    record.exactItemCutouts = true;
    itemMask->Apply(&record);
    const auto exact = CosmeticsTest::ItemMesh(*hat);
    EXPECT_EQ(exact->Name(), "07-bucket (exact wearable cutout)");
    const auto& vertices = exact->Vertices();
    const auto& indices = exact->Triangles(0);
    for (size_t t = 0; t < indices.size(); t += 3) {
        // The mean height of a triangle's corners must not pass the box's lower face at 0.25; the
        // small margin allows for float rounding.
        const float centreY =
            (vertices[indices[t]].y + vertices[indices[t + 1]].y + vertices[indices[t + 2]].y) / 3.0f;
        EXPECT_LE(centreY, 0.25f + 1e-5f) << "nothing of the cut half is left";
    }
    itemMask->Restore();
    EXPECT_EQ(CosmeticsTest::ItemMesh(*hat), hatSource);
    EXPECT_TRUE(itemMask->Owned().empty());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
