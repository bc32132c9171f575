/*
 * Exercises MapBuilder by building small map documents into a throwaway scene and comparing the
 * returned BuildResult, and the objects left in the scene, with expected values. A table of edge
 * cases covers caps, placeholders and missing templates; further tests cover counter setup, hard
 * errors, presentation without networking, rebuilds, the stepped preview and the layout gate. The
 * last group calls the spawn helpers directly, without a document. State that outlives a single
 * build, such as the resource store, MapFlowSession and the builder's statics, is replaced or
 * reset between tests, and in some loops between cases as well.
 */
#include "gameplay/maps/builder/MapBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/maps/builder/MapBuilderTestFixture.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/PlayerSpawner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

namespace Hobnook::Gameplay::Maps {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::ObjectTemplate;
using Platform::Engine::ResourceStore;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;
using Platform::Render::Primitives;
using Platform::Render::PrimitiveType;
using Testing::Entry;
using Testing::MapBuilderTest;
using Testing::MapEntry;
using BuildResult = MapBuilder::BuildResult;

// These go into an entry's type field, next to its objectType string. The string can outweigh the
// layer: a "gach" entry on the counter layer is expected under Floors, and a spawn flag on it
// under SpawnPoints.
constexpr std::int32_t FloorLayer = 0;
constexpr std::int32_t CounterLayer = 1;
constexpr std::int32_t DecorLayer = 3;

// The count must not be negative, since the cast to size_t would turn it into a huge length. All
// copies share one position, so tests using it can check counts, names and order but not
// placement.
std::vector<Entry> Repeat(const Entry& entry, int count) {
    return std::vector<Entry>(static_cast<std::size_t>(count), entry);
}

// A "gach" tile template with a shadow-casting model inside, inactive.
void RegisterShadowedTile(ResourceStore& store) {
    // The lambda fills in the root each time the template is instantiated, so nothing is created
    // at registration. The path has to match what the builder looks up for "gach".
    store.RegisterTemplate("Decor/gach", ObjectTemplate{"Decor/gach", [](GameObject& root) {
                                                            GameObject* model = Primitives::Create(
                                                                PrimitiveType::Cube, &root.GetTransform());
                                                            // With the model inactive, its renderer turns up
                                                            // only in a search that includes inactive children,
                                                            // so a builder that looked at active ones alone
                                                            // would leave its shadows on.
                                                            model->SetActive(false);
                                                        }});
}

// One row of the edge-case table. Rows are filled by position, so a field added anywhere but at
// the end shifts the values in the rows below.
struct BuildCase {
    const char* label;
    bool gameTemplates;
    // Runs after the store is made and before the build; an empty function means there is nothing
    // to add.
    std::function<void(ResourceStore&)> extraTemplates;
    std::vector<Entry> entries;
    // Counts placeholders as well as real objects: the missing Oven still gives 1.
    int placed;
    int skipped;
    // Compared as a whole list, so wording, order and number of messages all have to match. An
    // empty list demands a build without soft errors.
    std::vector<std::string> softErrors;
    bool ok;
    // The name of the last object built, and the root it sits under.
    std::string lastName;
    // Read only when lastName is set, so a case that places nothing leaves both empty.
    std::string lastParent;
    // A change to the code-built catalog the case builds with; none: the loaded catalog.
    std::function<void(MapObjectCatalog&)> tuneCatalog;
};

// Floor tiles without a per-map limit, so a large map reaches the build's own cap.
void UnlimitedFloors(MapObjectCatalog& catalog) {
    // Entries are taken by reference because the change has to land in the catalog itself, not in
    // a copy.
    for (MapObjectCatalog::Entry& entry : catalog.entries) {
        if (entry.objectType == "floor_inside") {
            // Zero means no limit here. With a positive limit under 500, the extra floors would
            // add a maxCount message and the expected error list would no longer match.
            entry.maxCount = 0;
        }
    }
}

// Builds the rows afresh on each call. Where a row concerns a limit, the entry that crosses it
// comes last, so lastName and lastParent describe exactly that object.
std::vector<BuildCase> EdgeCases() {
    std::vector<BuildCase> cases;
    {
        // Ten empty types come first, then 590 floors. If the cap simply cut the list to its first
        // 500 entries, 490 floors would be placed; the expected 500 shows that empty entries use
        // up none of it.
        std::vector<Entry> entries = Repeat(MapEntry("", FloorLayer), 10);
        const std::vector<Entry> floors = Repeat(MapEntry("floor_inside", FloorLayer), 590);
        entries.insert(entries.end(), floors.begin(), floors.end());
        // Two soft errors are expected, one for the cap itself and one for reaching it while
        // building. Neither makes the result fail, so ok stays true.
        cases.push_back({"600 entries stop at 500 placed; empty types are not skipped",
                         true,
                         {},
                         entries,
                         500,
                         0,
                         {"object count capped at 500", "max objects reached during build"},
                         true,
                         "Decor/floor_inside",
                         "Floors",
                         UnlimitedFloors});
    }
    // Going over this limit gives a message but still a normal window. The second one is named
    // "Deliver#0" although it is entry 1, so the number after the hash is not the entry's index.
    cases.push_back({"a second delivery window is built with a soft error",
                     true,
                     {},
                     {MapEntry("Deliver", CounterLayer), MapEntry("Deliver", CounterLayer, Vector3(4, 0, 0))},
                     2,
                     0,
                     {"maxCount exceeded for Deliver (from 'Deliver') \u2014 retaining placeholder"},
                     true,
                     "Deliver#0",
                     "Counters",
                     {}});
    // Unlike the delivery window, decor past its limit changes its name to the over-cap
    // placeholder. It still counts, so 51 entries give placed 51 and skipped 0.
    cases.push_back({"the 51st clock is a capped placeholder",
                     true,
                     {},
                     Repeat(MapEntry("clock", DecorLayer), 51),
                     51,
                     0,
                     {"maxCount exceeded for clock (from 'clock') \u2014 retaining placeholder"},
                     true,
                     "DecorOverCapMissing_clock",
                     "Decor",
                     {}});
    // Marker names count from zero with three digits, so the fifth flag is SpawnPoint_004. Being
    // over the limit leaves both its name and its parent as for the other flags.
    cases.push_back({"a fifth spawn flag is still a spawn point",
                     true,
                     {},
                     Repeat(MapEntry("spawn_flag", CounterLayer), 5),
                     5,
                     0,
                     {"maxCount exceeded for spawn_flag (from 'spawn_flag') \u2014 retaining placeholder"},
                     true,
                     "SpawnPoint_004",
                     "SpawnPoints",
                     {}});
    // No templates are registered at all, so the lookup for Oven must fail. The placeholder goes
    // under Counters, where the real counter would have gone, and is enough for ok to be true.
    cases.push_back({"a counter without any template is a placeholder and the build is ok",
                     false,
                     {},
                     {MapEntry("Oven", CounterLayer)},
                     1,
                     0,
                     {"no prefab for Oven (Oven/oven) \u2014 placeholder kept"},
                     true,
                     "CounterMissing_Oven",
                     "Counters",
                     {}});
    // Here the type name decides against the layer: the entry says counter, the object lands under
    // Floors. The template is registered by this row because the game's own are left out.
    cases.push_back({"a gach tile on the counter layer is a floor",
                     false,
                     RegisterShadowedTile,
                     {MapEntry("gach", CounterLayer)},
                     1,
                     0,
                     {},
                     true,
                     "Decor/gach",
                     "Floors",
                     {}});
    // The same entry as in the row above without the template. It keeps its place under Floors but
    // takes the name Floor_gach and adds a soft error.
    cases.push_back({"a gach tile without a template is an empty named floor",
                     false,
                     {},
                     {MapEntry("gach", CounterLayer)},
                     1,
                     0,
                     {"floor prefab missing for gach (placeholder kept)"},
                     true,
                     "Floor_gach",
                     "Floors",
                     {}});
    // The game's templates are present, so the failure comes from the type string and not from an
    // empty store. The string is kept unchanged in the message and in the object's name.
    cases.push_back({"a type that would leave the resource folder is a missing template",
                     true,
                     {},
                     {MapEntry("../x", DecorLayer)},
                     1,
                     0,
                     {"decor prefab missing for ../x (placeholder kept)"},
                     true,
                     "DecorMissing_../x",
                     "Decor",
                     {}});
    // Ok() needs at least one placed object besides an empty hard error list. Both entries here
    // have no type, so they raise neither placed nor skipped, nor do they leave a message.
    cases.push_back({"nothing placed is not ok, with no hard error",
                     true,
                     {},
                     {MapEntry("", CounterLayer), MapEntry("", DecorLayer)},
                     0,
                     0,
                     {},
                     false,
                     "",
                     "",
                     {}});
    return cases;
}

// Each case gets its own store, counters root and document, so the order of the rows does not
// matter. The label is attached to the checks because they all share the same few lines.
TEST_F(MapBuilderTest, EdgeCasesOfOneBuild) {
    for (const BuildCase& c : EdgeCases()) {
        // Must come before the build, since it points both the builder and the catalog's lookups
        // at the new store.
        ResourceStore& resources = UseStore(c.gameTemplates);
        if (c.extraTemplates) {
            c.extraTemplates(resources);
        }
        Transform* root = MakeCountersRoot();
        MapDocument doc;
        doc.objects = c.entries;
        // The optional keeps the tuned catalog alive through the build, which gets just a pointer
        // to it. Without a tuning function the pointer is null.
        std::optional<MapObjectCatalog> tuned;
        if (c.tuneCatalog) {
            tuned = MapObjectCatalog::CreateRuntimeFallback();
            c.tuneCatalog(*tuned);
        }
        const BuildResult result =
            MapBuilder::Rebuild(&doc, root, tuned ? &*tuned : nullptr, false, true, false, false);
        EXPECT_EQ(result.placed, c.placed) << c.label;
        EXPECT_EQ(result.skipped, c.skipped) << c.label;
        EXPECT_TRUE(result.hardErrors.empty()) << c.label;
        EXPECT_EQ(result.softErrors, c.softErrors) << c.label;
        EXPECT_EQ(result.Ok(), c.ok) << c.label;
        // ASSERT ends the test on a mismatch, which protects the call to back() below from an
        // instance list shorter than expected.
        ASSERT_EQ(result.instances.size(), static_cast<std::size_t>(c.placed)) << c.label;
        ASSERT_EQ(result.placedObjects.size(), result.instances.size()) << c.label;
        // The row that places nothing has an empty name and must skip this block, because back()
        // on an empty vector is undefined.
        if (!c.lastName.empty()) {
            const GameObject* last = result.instances.back();
            EXPECT_EQ(last->Name(), c.lastName) << c.label;
            EXPECT_EQ(last->GetTransform().Parent()->GetGameObject().Name(), c.lastParent) << c.label;
        }
        // Destroying the scene parent also takes the sibling roots such as Floors and Decor, so
        // the next case starts without objects from this one.
        Platform::Engine::Object::DestroyImmediate(&root->Parent()->GetGameObject());
    }
}

TEST_F(MapBuilderTest, FloorsCastNoShadowsAndFlagsAreCountedInOrder) {
    // Added to the store that SetUp made, so the spawn flags still find the game's templates.
    RegisterShadowedTile(*store);
    Transform* root = MakeCountersRoot();
    MapDocument doc;
    // The floor sits between two flags on purpose: the flags' positions must come out in document
    // order while the placement ids also count the floor. The third entry spells its type with a
    // space.
    doc.objects = {MapEntry("spawn_flag", CounterLayer, Vector3(2, 0, 2)), MapEntry("gach", CounterLayer),
                   MapEntry("spawn flag", CounterLayer, Vector3(-2, 0, 4))};
    const BuildResult result = MapBuilder::Build(&doc, root, nullptr, false, true, true, false);
    ASSERT_EQ(result.placed, 3);
    for (const auto* renderer :
         result.instances[1]->GetComponentsInChildren<Platform::Render::Renderer>(true)) {
        EXPECT_EQ(renderer->ShadowCasting(), Platform::Render::ShadowCastingMode::Off);
    }
    // The loop above passes without checking anything if no renderer is found, so this makes sure
    // there was at least one.
    EXPECT_FALSE(result.instances[1]->GetComponentsInChildren<Platform::Render::Renderer>(true).empty());
    EXPECT_EQ(result.spawnPositions, (std::vector<Vector3>{Vector3(2, 0, 2), Vector3(-2, 0, 4)}));
    // Running ids over every placement: flag 0, floor 1, flag 2.
    EXPECT_EQ(result.placedObjects[0].placement.counterId, 0);
    EXPECT_EQ(result.placedObjects[1].placement.counterId, 1);
    // "spawn flag" in the document has become "spawn_flag" in the placement, so both spellings
    // lead to the same type.
    EXPECT_EQ(result.placedObjects[2].placement.godotType, "spawn_flag");
    EXPECT_EQ(result.placedObjects[2].placement.counterId, 2);
}

// Checks that the type string reaches the component's settings: "pin counter" gives a cutting
// counter with the Pan action, and an ingredient name gives a crate that hands out that
// ingredient.
TEST_F(MapBuilderTest, CountersAreConfiguredFromTheirPlacement) {
    Transform* root = MakeCountersRoot();
    MapDocument doc;
    doc.objects = {MapEntry("pin counter", CounterLayer, Vector3(2, 0, 0)), MapEntry("tomato", CounterLayer),
                   MapEntry("Deliver", CounterLayer, Vector3(0, 0, 6))};
    const BuildResult result = MapBuilder::Build(&doc, root, nullptr, false, true, true, false);
    // The instances are indexed from 0 to 2 below, so a wrong count has to end the test here; the
    // builder's messages are printed to show the cause.
    ASSERT_EQ(result.placed, 3) << ::testing::PrintToString(result.errors());
    const auto* board = result.instances[0]->GetComponent<Kitchen::CuttingCounter>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->ActionType(), Kitchen::KitchenActionType::Pan);
    const auto* crate = result.instances[1]->GetComponent<Kitchen::FoodSpawnCounter>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->ItemType(), "tomato");
    const GameObject* window = result.instances[2];
    EXPECT_NE(window->GetComponent<Kitchen::DeliverCounter>(), nullptr);
    EXPECT_EQ(window->GetTransform().Position(), Vector3(0, 0, 6));
    for (const GameObject* counter : result.instances) {
        // All three expect container id 0 although they are entries 0, 1 and 2, so this id is
        // separate from the running counterId of a placement.
        EXPECT_EQ(counter->GetComponent<Kitchen::CounterBase>()->containerId, 0) << counter->Name();
        // Offline: the network parts are off so the counters show as plain objects.
        EXPECT_FALSE(counter->GetComponent<Platform::Netcode::NetworkObject>()->Enabled()) << counter->Name();
    }
}

// A null root and a null document each give one hard error. The last part fills a BuildResult by
// hand to check how it merges its lists, without any build.
TEST_F(MapBuilderTest, HardErrorsBuildNothingAndComeBeforeSoftErrors) {
    MapDocument doc;
    doc.objects = {MapEntry("Stove", CounterLayer)};
    EXPECT_EQ(MapBuilder::Rebuild(&doc, nullptr, nullptr, true, true, true, true).hardErrors,
              std::vector<std::string>{"countersRoot is null"});
    EXPECT_EQ(MapBuilder::ApplyNonNetworkedPresentation(&doc, nullptr, nullptr, true, true).hardErrors,
              std::vector<std::string>{"countersRoot is null"});
    const BuildResult noDoc = MapBuilder::Build(nullptr, MakeCountersRoot(), nullptr, true, true, true, true);
    EXPECT_EQ(noDoc.hardErrors, std::vector<std::string>{"MapDocument is null"});
    EXPECT_EQ(noDoc.placed, 0);
    EXPECT_FALSE(noDoc.Ok());

    // Soft errors are assigned first and still come second in errors(), so the order is made by
    // the merge. Three placed objects do not outweigh one hard error: Ok() stays false.
    BuildResult mixed;
    mixed.placed = 3;
    mixed.softErrors = {"soft one", "soft two"};
    mixed.hardErrors = {"hard"};
    EXPECT_EQ(mixed.errors(), (std::vector<std::string>{"hard", "soft one", "soft two"}));
    EXPECT_FALSE(mixed.Ok());
}

// In this mode the document's three counters are counted as skipped and the two floors are built.
// Children already under the counters root are switched off, not destroyed.
TEST_F(MapBuilderTest, PresentationHidesUnspawnedSceneCountersAndSkipsTheMapsCounters) {
    Transform* root = MakeCountersRoot();
    GameObject* baked = GameObject::Create("BakedStove", root);
    // This object has a network component that was never spawned, while the other has none at all.
    // Both are expected to end up inactive.
    baked->AddComponent<Platform::Netcode::NetworkObject>();
    GameObject* local = GameObject::Create("LocalShelf", root);
    MapDocument doc;
    doc.objects = {MapEntry("Stove", CounterLayer), MapEntry("Sink", CounterLayer),
                   MapEntry("Trash", CounterLayer), MapEntry("floor_inside", FloorLayer),
                   MapEntry("floor_outside", FloorLayer)};
    const BuildResult result = MapBuilder::ApplyNonNetworkedPresentation(&doc, root, nullptr, false, false);
    EXPECT_EQ(result.skipped, 3);
    EXPECT_EQ(result.placed, 2);
    EXPECT_TRUE(result.softErrors.empty()) << ::testing::PrintToString(result.softErrors);
    EXPECT_EQ(ChildNames(Sibling(root, "Floors")).size(), 2u);
    // The names show that the old children still exist and that nothing was built next to them for
    // Stove, Sink or Trash.
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"BakedStove", "LocalShelf"}));
    EXPECT_FALSE(baked->ActiveSelf());
    EXPECT_FALSE(local->ActiveSelf());
}

TEST_F(MapBuilderTest, RebuildClearsThePreviousLayoutAndTheScenesOtherCounters) {
    Transform* root = MakeCountersRoot();
    // Created without a parent, so clearing the counters root cannot reach it. The handle lets the
    // test ask whether the object is alive after it may have been destroyed.
    Platform::Engine::Handle<GameObject> stray(GameObject::Create("StrayStove"));
    stray->AddComponent<Kitchen::BaseCounter>();
    MapDocument first;
    first.objects = {MapEntry("Stove", CounterLayer), MapEntry("floor_inside", FloorLayer),
                     MapEntry("clock", DecorLayer)};
    // The fourth argument decides whether counters elsewhere in the scene go too. It is false here
    // and true in the second rebuild, and the other flags stay the same, so the stray's end can be
    // put down to it.
    ASSERT_EQ(MapBuilder::Rebuild(&first, root, nullptr, false, true, false, false).placed, 3);
    EXPECT_TRUE(stray.IsAlive()) << "kept while the scene's counters are not to go";

    MapDocument second;
    second.objects = {MapEntry("Sink", CounterLayer)};
    const BuildResult result = MapBuilder::Rebuild(&second, root, nullptr, true, true, false, false);
    EXPECT_EQ(result.placed, 1);
    EXPECT_FALSE(stray.IsAlive());
    // One name proves two things: the Stove of the first layout is gone, and the new Sink was
    // built under the same root.
    EXPECT_EQ(ChildNames(root), std::vector<std::string>{"Sink#0"});
    // ChildNames also gives an empty list for a null root, so this holds whether the Floors root
    // is kept empty or removed.
    EXPECT_TRUE(ChildNames(Sibling(root, "Floors")).empty());
    EXPECT_TRUE(ChildNames(Sibling(root, "Decor")).empty());
}

// Drives the routine by hand, one Step per frame. Twenty entries at eight a frame give waits after
// 8 and 16, and the last four are built in the step that ends the routine.
TEST_F(MapBuilderTest, IncrementalPreviewTakesEightEntriesAFrameAndEndsSilentlyWhenItsRootGoes) {
    MapDocument doc;
    doc.objects = Repeat(MapEntry("floor_inside", FloorLayer), 20);
    using State = Platform::Engine::SteppedRoutine::State;
    {
        Transform* root = MakeCountersRoot();
        // Declared before the routine, which holds references to these variables through the
        // callback, so they are destroyed after it.
        int completions = 0;
        int placed = -1;
        Platform::Engine::SteppedRoutine preview =
            MapBuilder::BuildPreviewIncremental(&doc, root, nullptr, [&](const BuildResult& result) {
                ++completions;
                placed = result.placed;
            });
        std::vector<std::size_t> builtAtEachWait;
        while (preview.Step() == State::WaitingForNextFrame) {
            builtAtEachWait.push_back(ChildNames(Sibling(root, "Floors")).size());
        }
        // There is no third wait with 20 floors: the loop leaves once Step returns something other
        // than WaitingForNextFrame, and the total arrives through the callback.
        EXPECT_EQ(builtAtEachWait, (std::vector<std::size_t>{8, 16}));
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(placed, 20);
    }
    {
        Transform* root = MakeCountersRoot("SecondScene");
        int completions = 0;
        Platform::Engine::SteppedRoutine preview = MapBuilder::BuildPreviewIncremental(
            &doc, root, nullptr, [&](const BuildResult&) { ++completions; });
        ASSERT_EQ(preview.Step(), State::WaitingForNextFrame);
        // The root goes between two steps, when eight entries are built and twelve remain. The
        // next step has to notice this and end, with neither a completion call nor an error.
        Platform::Engine::Object::DestroyImmediate(&root->GetGameObject());
        EXPECT_EQ(preview.Step(), State::Ended);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(preview.Error(), nullptr);
    }
}

// Both flags are needed to open the gate. Whether the map has a spawn flag makes no difference, as
// the first two rows show.
TEST_F(MapBuilderTest, ACustomMapBuildMarksTheLayoutReadyOnlyWhenAskedToApplySpawns) {
    struct Case {
        bool applyPlayerSpawns;
        bool markLayoutReady;
        bool withFlag;
        bool ready;
    };
    const Case cases[] = {
        {true, true, false, true},
        {true, true, true, true},
        {false, true, false, false},
        {true, false, true, false},
    };
    for (const Case& c : cases) {
        // Without the reset, a gate opened by an earlier row would still be open and the last two
        // rows could not show that it stays shut.
        MapFlowSession::ResetStatics();
        MapFlowSession::PrepareCustomMapRun("map-1", "https://maps.example/map-1.json", "Map", "Ana");
        MapFlowSession::BeginUgcLayoutGate();
        // Proves that the gate is shut before the build, so an open gate afterwards is the build's
        // doing.
        ASSERT_FALSE(MapFlowSession::UgcLayoutReady());
        MapDocument doc;
        doc.objects = {MapEntry("Stove", CounterLayer)};
        if (c.withFlag) {
            doc.objects.push_back(MapEntry("spawn_flag", CounterLayer, Vector3(1, 0, 1)));
        }
        MapBuilder::Build(&doc, MakeCountersRoot(), nullptr, c.applyPlayerSpawns, true, true,
                          c.markLayoutReady);
        EXPECT_EQ(MapFlowSession::UgcLayoutReady(), c.ready)
            << c.applyPlayerSpawns << c.markLayoutReady << c.withFlag;
    }
}

// ---- player spawns and markers ----

std::vector<Vector3> Points(int count) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        points.emplace_back(static_cast<float>(i) * 2.0f, 0.0f, 1.0f);
    }
    return points;
}

// Three calls in a row work on the same root: three points create markers, two points move the
// first two, and four points, more than there are markers, replace the whole set. The order
// matters because each call starts from the markers the last one left.
TEST_F(MapBuilderTest, SpawnMarkersAreMovedWhenThereAreEnoughAndRemadeWhenThereAreNot) {
    Transform* spawnRoot = &GameObject::Create(MapBuilder::DefaultSpawnRootName)->GetTransform();
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Platform::Netcode::PlayerSpawner>();
    // Joins name and whole x position, such as "SpawnPoint_001@2", so one comparison covers which
    // markers the spawner got, in what order and where they stand.
    const auto handedOver = [spawner] {
        std::vector<std::string> names;
        for (const auto& point : spawner->SpawnPoints()) {
            names.push_back(point->GetGameObject().Name() + "@" +
                            std::to_string(static_cast<int>(point->Position().x)));
        }
        return names;
    };

    // With a null root the markers still land under spawnRoot, which was created with the default
    // name, so the builder finds it by that name.
    MapBuilder::ApplyPlayerSpawns(Points(3), nullptr, false, false);
    EXPECT_EQ(ChildNames(spawnRoot),
              (std::vector<std::string>{"SpawnPoint_000", "SpawnPoint_001", "SpawnPoint_002"}));
    EXPECT_EQ(handedOver(),
              (std::vector<std::string>{"SpawnPoint_000@0", "SpawnPoint_001@2", "SpawnPoint_002@4"}));

    // Taken before the next two calls, so that it can tell a marker that was moved or left alone
    // from one that was destroyed and made again.
    Platform::Engine::Handle<Transform> third(spawnRoot->GetChild(2));
    MapBuilder::ApplyPlayerSpawns({Vector3(10, 0, 0), Vector3(12, 0, 0)}, spawnRoot, false, false);
    EXPECT_EQ(handedOver(), (std::vector<std::string>{"SpawnPoint_000@10", "SpawnPoint_001@12"}));
    ASSERT_TRUE(third.IsAlive());
    EXPECT_EQ(third->Position(), Vector3(4, 0, 1)) << "the extra marker stays where it was";

    MapBuilder::ApplyPlayerSpawns(Points(4), spawnRoot, false, false);
    // The third marker is destroyed though a new SpawnPoint_002 is made, so markers are not topped
    // up one by one when there are too few.
    EXPECT_FALSE(third.IsAlive());
    EXPECT_EQ(ChildNames(spawnRoot).size(), 4u);
    EXPECT_EQ(handedOver().back(), "SpawnPoint_003@6");
}

// An empty list returns without touching the markers, even though the last argument asks to open
// the gate. The second call, with one point and that argument still true, opens it.
TEST_F(MapBuilderTest, AnEmptySpawnListChangesNothingNotEvenTheLayoutGate) {
    MapFlowSession::PrepareCustomMapRun("map-1", "https://maps.example/map-1.json", "Map", "Ana");
    MapFlowSession::BeginUgcLayoutGate();
    Transform* spawnRoot = &GameObject::Create(MapBuilder::DefaultSpawnRootName)->GetTransform();
    GameObject::Create("Old", spawnRoot);
    MapBuilder::ApplyPlayerSpawns({}, spawnRoot, true, true);
    EXPECT_EQ(ChildNames(spawnRoot), std::vector<std::string>{"Old"});
    EXPECT_FALSE(MapFlowSession::UgcLayoutReady());
    MapBuilder::ApplyPlayerSpawns(Points(1), spawnRoot, false, true);
    EXPECT_TRUE(MapFlowSession::UgcLayoutReady());
}

// With more players than points the points are used again from the start: four players on two
// points stand at x 0, 2, 0, 2.
TEST_F(MapBuilderTest, PlayersTakeTheSpawnPointsInTurn) {
    Platform::Engine::Application::SetIsPlaying(true);
    std::vector<GameObject*> players;
    for (int i = 0; i < 4; ++i) {
        GameObject* player = GameObject::Create("Player" + std::to_string(i));
        player->AddComponent<Platform::Physics::CharacterController>();
        player->AddComponent<Player::PlayerController>();
        players.push_back(player);
    }
    MapBuilder::RepositionExistingPlayers(Points(2));
    const std::vector<float> expected = {0.0f, 2.0f, 0.0f, 2.0f};
    for (std::size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(players[i]->GetTransform().Position(), Vector3(expected[i], 0.0f, 1.0f)) << i;
        // The move must leave the character controller enabled, or the player could not be driven
        // afterwards.
        EXPECT_TRUE(players[i]->GetComponent<Platform::Physics::CharacterController>()->Enabled()) << i;
    }
}

// The shapes are captured by copy because the lambda runs later, when the template is instantiated
// and this function's parameter no longer exists.
ObjectTemplate MeshTemplate(const std::string& name, std::vector<PrimitiveType> shapes) {
    return {name, [shapes](GameObject& root) {
                for (PrimitiveType shape : shapes) {
                    Primitives::Create(shape, &root.GetTransform());
                }
            }};
}

// A template whose meshes are all capsules gives way to the procedural flag. One further mesh is
// enough to keep the template, and so is having no mesh at all.
TEST_F(MapBuilderTest, ACapsuleOnlyFlagIsReplacedByTheProceduralFlag) {
    struct Case {
        const char* label;
        std::vector<PrimitiveType> shapes;
        bool procedural;
    };
    const Case cases[] = {
        {"capsule only", {PrimitiveType::Capsule}, true},
        {"capsule and a banner", {PrimitiveType::Capsule, PrimitiveType::Quad}, false},
        {"no meshes at all", {}, false},
    };
    for (const Case& c : cases) {
        // Starts from an empty store so that the flag registered next is the one the builder
        // finds, not the game's.
        UseStore(false);
        store->RegisterTemplate("Decor/SpawnFlag", MeshTemplate("Decor/SpawnFlag", c.shapes));
        Transform* root = MakeCountersRoot();
        MapDocument doc;
        doc.objects = {MapEntry("spawn_flag", CounterLayer, Vector3(3, 0, 3))};
        const BuildResult result = MapBuilder::Build(&doc, root, nullptr, false, true, true, false);
        ASSERT_EQ(result.placed, 1) << c.label;
        const GameObject* marker = result.instances[0];
        EXPECT_EQ(marker->Name(), "SpawnPoint_000") << c.label;
        // The FlagPole child tells the two kinds apart, as the test's own templates add no child
        // of that name; the marker's name is the same in both.
        EXPECT_EQ(marker->GetTransform().Find("FlagPole") != nullptr, c.procedural) << c.label;
        EXPECT_EQ(!result.softErrors.empty(), c.procedural) << c.label;
        if (c.procedural) {
            EXPECT_EQ(result.softErrors,
                      std::vector<std::string>{
                          "spawn_flag prefab missing \u2014 procedural flag marker for 'spawn_flag'"})
                << c.label;
        }
        // Holds for both kinds of marker. Inactive children are searched too, so a collider cannot
        // stay hidden in one.
        EXPECT_TRUE(marker->GetComponentsInChildren<Platform::Physics::Collider>(true).empty()) << c.label;
        Platform::Engine::Object::DestroyImmediate(&root->Parent()->GetGameObject());
    }
}

TEST_F(MapBuilderTest, AnOverrideThatGivesNoTemplateMeansTheProceduralFlag) {
    // The resolver answers with null, which counts as a final answer: the builder does not go on
    // to look in the store.
    MapBuilder::SpawnFlagPrefabResolverOverride = [](const MapObjectCatalog*) -> const ObjectTemplate* {
        return nullptr;
    };
    bool usedFallback = false;
    // The index 7 becomes the suffix 007. The last argument is an out parameter that reports
    // whether the procedural flag was used.
    GameObject* marker = MapBuilder::CreateSpawnMarker(nullptr, 7, Vector3(1, 0, 2), Vector3(0, 90, 0),
                                                       nullptr, &usedFallback);
    EXPECT_TRUE(usedFallback) << "the store has a usable Decor/SpawnFlag, yet the override decides";
    EXPECT_EQ(marker->Name(), "SpawnPoint_007");
    EXPECT_EQ(marker->GetTransform().Position(), Vector3(1, 0, 2));
    ASSERT_NE(marker->GetTransform().Find("FlagBanner"), nullptr);
    EXPECT_TRUE(marker->GetComponentsInChildren<Platform::Physics::Collider>(true).empty());

    // The marker's two materials go with it; the shared one stays until the reset.
    std::weak_ptr<Platform::Render::Material> banner = marker->GetTransform()
                                                           .Find("FlagBanner")
                                                           ->GetGameObject()
                                                           .GetComponent<Platform::Render::Renderer>()
                                                           ->SharedMaterial();
    // Weak pointers watch the materials without owning them; a shared_ptr held here would keep
    // them alive and the expiry checks below could not pass.
    std::weak_ptr<Platform::Render::Material> shared = MapBuilder::SharedSpawnMarkerMaterial();
    MapBuilder::DestroyGo(marker, true);
    EXPECT_TRUE(banner.expired());
    EXPECT_FALSE(shared.expired());
    // TearDown makes the same call again afterwards, so it has to be repeatable.
    MapBuilder::ResetStatics();
    EXPECT_TRUE(shared.expired());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
