// A user map played solo through the app flow: the map prepared in the map
// flow, the applier created as the starting screens do, "KitchenGym" loaded
// by the router over the loopback host; the map is built, the cooks stand on
// its flags, its deliver rules are the order pool, and the match runs to the
// results.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/MatchSessionHooks.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/builder/MapBuilder.h"
#include "gameplay/maps/testplay/MapEditorReturnBridge.h"
#include "gameplay/maps/testplay/MapTestPlayBootstrap.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/Application.h"
#include "platform/engine/ResourceStore.h"
#include "platform/netcode/NetworkObject.h"
#include "scenes/KitchenGymScene.h"
#include "scenes/LevelFlowTestWorld.h"

namespace Hobnook::Core {
namespace {

using Gameplay::Maps::MapDocument;
using Gameplay::Maps::MapFlowSession;
using Platform::Engine::Vector3;

// Fills in the fields the maps here share; everything else keeps the struct's defaults. Scaled and
// OnCell start from this entry and overwrite one field each.
MapDocument::MapObjectEntry Entry(const std::string& type, const Vector3& at) {
    MapDocument::MapObjectEntry entry;
    entry.objectType = type;
    entry.type = 1;
    entry.worldPosition = at;
    return entry;
}

// Indexes the list MapStations returns, so the names must stay in the order of the first six
// objects of BurgerMap: Stove is 3 because the "Stove" entry is the fourth. StationCount, 6, is
// the number of counters the built map should have.
enum Station { BreadCrate, MeatCrate, PlateCrate, Stove, Table, Window, StationCount };

// Six stations in a row and two flags in front; burgers are its only order.
MapDocument BurgerMap() {
    // The flags stand at x -1 and 1, both at z -2, and the tests check the cooks against exactly
    // these numbers. Moving a flag means changing those checks, and moving a station means
    // changing the Station enum.
    MapDocument doc;
    doc.objects = {Entry("bread", Vector3(-2.5f, 0, 0)),    Entry("meat counter", Vector3(-1.5f, 0, 0)),
                   Entry("plate", Vector3(-0.5f, 0, 0)),    Entry("Stove", Vector3(0.5f, 0, 0)),
                   Entry("Base", Vector3(1.5f, 0, 0)),      Entry("Deliver", Vector3(2.5f, 0, 0)),
                   Entry("spawn_flag", Vector3(-1, 0, -2)), Entry("spawn_flag", Vector3(1, 0, -2))};
    // A single rule, so the level's order pool must hold exactly one item once the map is applied;
    // the stock gym's own pool would not pass that check for this burger.
    doc.deliverRules = {{"meat_burger_complete", 1.0f}};
    return doc;
}

// What the app's session hooks answer of the map flow: the round defers its start for a pending map.
class CustomMapSessionHooks : public Gameplay::Kitchen::MatchSessionHooks {
public:
    // All three answers are read from the static MapFlowSession at the moment of the call, so the
    // hooks can be installed before any map is prepared and need no update when one is.
    bool IsCustomMapContext() const override { return MapFlowSession::IsCustomMapContext(); }
    bool HasSourceJson() const override { return MapFlowSession::HasSourceJson(); }
    bool RequiresUgcLayoutGate() const override { return MapFlowSession::RequiresUgcLayoutGate(); }
};

// Puts the map flow on top of the level flow world: session hooks, a template store for the map
// builder and a record of returns to the main menu. The statics it installs point at members of
// the fixture, so TearDown has to take each of them back before the fixture goes.
class KitchenGymEndToEndTest : public Testing::LevelFlowTestWorld {
protected:
    void SetUp() override {
        // Installed before the base SetUp boots the scenes, so no round can start without being
        // able to ask whether a map is pending.
        Gameplay::Kitchen::MatchSessionHooks::Install(&hooks);
        MapFlowSession::ResetStatics();
        Gameplay::MapEditor::MapTestPlayBootstrap::ResetStatics();
        Platform::Engine::Application::SetIsPlaying(true);
        Gameplay::Maps::MapBuilder::UseResources(&store);
        LevelFlowTestWorld::SetUp();
        // Has to follow the base SetUp, which loads the kitchen data these templates are
        // registered from.
        Gameplay::Match::MatchAssembly::RegisterPlacedTemplates(store, kitchen);
        Gameplay::Maps::MapObjectCatalog::Resources lookups;
        // Answers from the same store the templates were just registered in, so an object type
        // counts as available only if the builder's store can load it.
        lookups.templateExists = [this](std::string_view path) {
            return store.LoadTemplate(std::string(path)) != nullptr;
        };
        Gameplay::Maps::MapObjectCatalog::SetResources(lookups);
        Gameplay::Maps::MapObjectCatalog::ReleaseCacheReferences();
        // Records a return to the main menu instead of opening one. Both tests end by expecting
        // this list to be empty, which shows that the map run was not given up on the way.
        Gameplay::MapEditor::MapEditorReturnBridge::OpenMainMenuHandler = [this] { opened.push_back("main menu"); };
    }
    void TearDown() override {
        // The base goes first: it destroys the scene's objects while the hooks, the store and the
        // lookups they may still use are in place. Only then are the statics cleared.
        LevelFlowTestWorld::TearDown();
        Gameplay::Kitchen::MatchSessionHooks::Install(nullptr);
        Gameplay::MapEditor::MapEditorReturnBridge::ResetStatics();
        Gameplay::MapEditor::MapTestPlayBootstrap::ResetStatics();
        Gameplay::Maps::MapBuilder::ResetStatics();
        Gameplay::Maps::MapObjectCatalog::SetResources({});
        Gameplay::Maps::MapObjectCatalog::ResetStatics();
        MapFlowSession::ResetStatics();
        Platform::Engine::Application::Reset();
    }

    // Collects the counters in child order, which is what lets Station index the result. Children
    // without a CounterBase are passed over, and a missing root gives an empty list, so a size
    // check fails instead of a null access.
    std::vector<Gameplay::Kitchen::CounterBase*> MapStations() const {
        std::vector<Gameplay::Kitchen::CounterBase*> stations;
        Platform::Engine::GameObject* root = Platform::Engine::GameObject::Find("Counters");
        for (int i = 0; root != nullptr && i < root->GetTransform().ChildCount(); ++i) {
            if (auto* counter = root->GetTransform().GetChild(i)->GetGameObject().GetComponent<Gameplay::Kitchen::CounterBase>()) {
                stations.push_back(counter);
            }
        }
        return stations;
    }
    // Reads the server's spawned objects, not the scene, so a cook counts once the server has it.
    // The list is built anew on each call and can be polled while the spawn is still under way.
    std::vector<Gameplay::Player::PlayerController*> Cooks() const {
        std::vector<Gameplay::Player::PlayerController*> cooks;
        for (const auto& [id, object] : network->ServerObjects()) {
            (void)id;
            if (auto* cook = object->GetComponent<Gameplay::Player::PlayerController>()) {
                cooks.push_back(cook);
            }
        }
        return cooks;
    }

    CustomMapSessionHooks hooks;
    // The folder does not exist, so templates have to come from what SetUp registers and not from
    // files on the machine running the test.
    Platform::Engine::ResourceStore store{std::string("/nonexistent-kitchen-gym-resources")};
    std::vector<std::string> opened;
};

TEST_F(KitchenGymEndToEndTest, ASoloRunBuildsTheMapSpawnsOnItsFlagsAndPlaysItsOrdersToTheResults) {
    Net::Session::LobbySessionIntent::ApplyDirectSoloMatchStarted("Singleplay");
    MapFlowSession::PrepareCustomMapRun("map-burgers", "", "Burgers", "someone");
    // The map goes in as JSON text, so the run passes through the map reader as a stored map
    // would, instead of handing over the document itself.
    MapFlowSession::SetCustomMapSourceJson(BurgerMap().ToJson(false, false));
    Gameplay::MapEditor::MapTestPlaySceneApplier::CreateApplierHost();
    // The router may still be busy with its own start, and the load is asked for only when it is
    // idle.
    ASSERT_TRUE(StepUntil([&] { return !router->IsLoading(); }));
    ASSERT_TRUE(router->TryLoadGame(KitchenGymScene::SceneName));
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "KitchenGym"; })) << "at " << ActiveScene();
    // Reaching the scene is not enough: the map is applied some frames later, and until then the
    // stock counters may still be under the root.
    ASSERT_TRUE(StepUntil([&] { return MapFlowSession::UgcLayoutReady(); })) << "the map is applied";
    EXPECT_TRUE(log.Contains("[MapTestPlay] Built custom map session="));
    EXPECT_TRUE(log.Contains("[RoundController] Deferred StartMatch"))
        << "the round waited for the map instead of starting the stock gym";

    // Taken after the layout is ready, because the stock counters are replaced by then; the
    // pointers are used until the burger is served. Eight objects give six stations, since the two
    // flags are not counters.
    const std::vector<Gameplay::Kitchen::CounterBase*> stations = MapStations();
    ASSERT_EQ(stations.size(), static_cast<std::size_t>(StationCount)) << "the map's stations replaced the gym's";
    const Gameplay::Match::LevelKitchen* gym = Kitchen();
    ASSERT_NE(gym, nullptr);
    ASSERT_NE(gym->match.orders->Level(), nullptr);
    ASSERT_EQ(gym->match.orders->Level()->OrderPoolCount(), 1);
    EXPECT_EQ(gym->match.orders->Level()->orderPool[0].itemId, "meat_burger_complete");
    EXPECT_NE(Platform::Engine::GameObject::Find("Floor"), nullptr) << "a map without floors keeps the gym's floor";

    ASSERT_TRUE(StepUntil([&] { return Cooks().size() == 2u; })) << "both solo cooks spawn once the map stands";
    for (const auto& line : log.Lines()) std::cerr << line.text << "\n";
    for (const Gameplay::Player::PlayerController* cook : Cooks()) {
        // Either cook may take either flag, so the sign of x is dropped: -1 and 1 both pass, while
        // a cook left at the centre would not.
        const Vector3 at = cook->GetTransform().Position();
        EXPECT_NEAR(std::abs(at.x), 1.0f, 0.05f) << "on a flag of the map, not the gym's points";
        EXPECT_NEAR(at.z, -2.0f, 0.05f);
    }

    // A burger cooked with the map's own stations and served at its window.
    Gameplay::Kitchen::RoundController* round = gym->match.round;
    // Both conditions matter: a burger can only be served in a running round, and it only counts
    // as a success if an order is waiting for it.
    ASSERT_TRUE(StepUntil([&] { return round->MatchActive.Value() && gym->match.orders->PendingCount() > 0; }))
        << "the round began and asked for a burger";
    Gameplay::Kitchen::KitchenObjectManager& objects = *gym->objects;
    // Cooks returns a temporary list, but it holds pointers, so these references are to the cooks
    // themselves and outlive the list.
    Gameplay::Kitchen::KitchenPlayer& cook = *Cooks()[0];
    Gameplay::Kitchen::KitchenPlayer& helper = *Cooks()[1];
    // Empty hands give a word instead of a null pointer, so a failed step prints what the cook was
    // holding.
    const auto held = [&](Gameplay::Kitchen::KitchenPlayer& player) {
        const Gameplay::Kitchen::KitchenObject* item = objects.GetHeld(&player);
        return item != nullptr ? item->ObjectType.Value() : std::string("nothing");
    };
    // Calls the server's interaction directly, without walking the cook to the station, then runs
    // two frames so the result is in place before the next step looks at it.
    const auto use = [&](Gameplay::Kitchen::KitchenPlayer& player, Station station) {
        stations[station]->ServerInteract(&player);
        Step();
        Step();
    };
    // Two cooks work in parallel: one brings the meat to the stove while the other brings plate
    // and bread to the table, where the meat joins them later.
    use(cook, MeatCrate);
    ASSERT_EQ(held(cook), "meat_uncook");
    use(cook, Stove);
    use(helper, PlateCrate);
    use(helper, BreadCrate);
    use(helper, Table);
    // 180 frames at 30 a second give the meat six seconds on the stove. The check after it needs
    // the item to be exactly "meat_cooked", so this wait depends on the stove's cooking time.
    for (int i = 0; i < 30 * 6; ++i) {
        Step();
    }
    use(cook, Stove);
    ASSERT_EQ(held(cook), "meat_cooked");
    // The order matters: the meat has to reach the table before the helper picks up there, or the
    // helper would carry away an unfinished burger.
    use(cook, Table);
    use(helper, Table);
    ASSERT_EQ(held(helper), "meat_burger_complete");
    use(helper, Window);
    EXPECT_EQ(gym->match.orders->SuccessCount(), 1);
    // Kept before the round ends, to compare with the score the match record receives through the
    // match's end event.
    const int score = gym->match.score->BlueScore();
    EXPECT_GT(score, 0);

    round->EndMatch(false);
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Results"; })) << "at " << ActiveScene();
    EXPECT_EQ(MatchResult::Score, score);
    EXPECT_TRUE(opened.empty()) << "a played run is no abandon";
}

// A shared map with one hostile object beside the burger kitchen: how the
// map reads, and what the object becomes.
struct HostileMapCase {
    // Used as the suffix of the test's name, where GoogleTest accepts only letters, digits and
    // underscores and needs each one to differ.
    const char* name;
    MapDocument::MapObjectEntry object;
    // The reader's warning once the object is left out; empty when the object is kept.
    const char* warning;
};

MapDocument::MapObjectEntry Scaled(const std::string& type, const Vector3& at, const Vector3& scale) {
    MapDocument::MapObjectEntry entry = Entry(type, at);
    entry.scale = scale;
    return entry;
}

// Leaves the world position at zero so that the cell decides the place. The last case shows the
// conversion: cell y -100000 is read as z -400000, four units to a cell.
MapDocument::MapObjectEntry OnCell(const std::string& type, float x, float y) {
    MapDocument::MapObjectEntry entry = Entry(type, Vector3(0, 0, 0));
    entry.gridPosition = Platform::Engine::Vector2{x, y};
    return entry;
}

std::string PrintCase(const ::testing::TestParamInfo<HostileMapCase>& info) {
    return info.param.name;
}

class KitchenGymHostileMapTest : public KitchenGymEndToEndTest,
                                 public ::testing::WithParamInterface<HostileMapCase> {};

TEST_P(KitchenGymHostileMapTest, TheObjectIsLeftOutOrKeptInBoundsAndTheCooksStandOnTheMapsFlags) {
    const HostileMapCase& c = GetParam();
    // The map is sound apart from the added entry, so whatever differs from the plain burger run
    // comes from that one object. Being first in the list also makes it "object 1" in the reader's
    // warning.
    MapDocument doc = BurgerMap();
    // First in the list: a flag among them would be the first cook's.
    doc.objects.insert(doc.objects.begin(), c.object);
    Net::Session::LobbySessionIntent::ApplyDirectSoloMatchStarted("Singleplay");
    MapFlowSession::PrepareCustomMapRun("map-shared", "", "Shared", "someone");
    MapFlowSession::SetCustomMapSourceJson(doc.ToJson(false, false));
    Gameplay::MapEditor::MapTestPlaySceneApplier::CreateApplierHost();
    ASSERT_TRUE(StepUntil([&] { return !router->IsLoading(); }));
    ASSERT_TRUE(router->TryLoadGame(KitchenGymScene::SceneName));
    ASSERT_TRUE(StepUntil([&] { return MapFlowSession::UgcLayoutReady(); })) << "the map is applied";
    // An empty warning marks a case whose object is kept; it is then one more station, seven in
    // all.
    if (std::string(c.warning).empty()) {
        EXPECT_FALSE(log.Contains("left out:"));
        EXPECT_EQ(MapStations().size(), static_cast<std::size_t>(StationCount) + 1) << "the object is built";
        // Every station is checked, the added one included: its scale of zero must have become
        // one, and the others must not have changed.
        for (const Gameplay::Kitchen::CounterBase* station : MapStations()) {
            EXPECT_EQ(station->GetTransform().LocalScale(), Vector3(1, 1, 1))
                << station->GetGameObject().Name();
        }
    } else {
        EXPECT_TRUE(log.Contains(std::string("[MapTestPlay] Map JSON: ") + c.warning)) << "a clear reason";
        // Flags are not counters, so in the flag cases this count is six either way; there the
        // warning above and the cooks' places below tell whether the flag was dropped.
        EXPECT_EQ(MapStations().size(), static_cast<std::size_t>(StationCount))
            << "the rest of the map stands";
    }

    ASSERT_TRUE(StepUntil([&] { return Cooks().size() == 2u; })) << "both solo cooks spawn";
    // A second of play: nothing the map holds pushes a cook off its flag.
    for (int i = 0; i < 30; ++i) {
        Step();
    }
    // A kept flag would show here: with DeepFlag the first cook would stand at x 0 and not at 1 or
    // -1. HugeCounter lies on the flags' own row, so its body would reach both cooks.
    for (const Gameplay::Player::PlayerController* cook : Cooks()) {
        const Vector3 at = cook->GetTransform().Position();
        EXPECT_NEAR(std::abs(at.x), 1.0f, 0.05f)
            << "a cook at (" << at.x << ", " << at.y << ", " << at.z << ")";
        EXPECT_NEAR(at.z, -2.0f, 0.05f) << "a cook at (" << at.x << ", " << at.y << ", " << at.z << ")";
    }
    EXPECT_TRUE(opened.empty());
}

// Each case breaks one limit. Scale is judged per axis, so (1, 0, 1) is refused for its y alone,
// while all three at zero passes as unset. Position is judged sideways and in height: x 1e6 is
// past 256, y -500 is below -32. The cell case shows that the limit applies to the converted
// position. The texts must match the log exactly, down to how the numbers print.
INSTANTIATE_TEST_SUITE_P(
    HostileObjects, KitchenGymHostileMapTest,
    ::testing::Values(
        HostileMapCase{"HugeCounter", Scaled("Base", Vector3(0, 0, -2), Vector3(1e30f, 1, 1)),
                       "object 1 (Base) left out: scale (1e+30, 1, 1) is outside 0.1 to 10"},
        HostileMapCase{"FlatCounter", Scaled("Base", Vector3(0, 0, -4), Vector3(1, 0, 1)),
                       "object 1 (Base) left out: scale (1, 0, 1) is outside 0.1 to 10"},
        HostileMapCase{"MirroredCounter", Scaled("Base", Vector3(0, 0, -4), Vector3(-1, 1, 1)),
                       "object 1 (Base) left out: scale (-1, 1, 1) is outside 0.1 to 10"},
        // The unset scale: read as one, as every map reader always has.
        HostileMapCase{"ZeroScaleCounter", Scaled("Base", Vector3(0, 0, -4), Vector3(0, 0, 0)), ""},
        HostileMapCase{
            "FarFlag", Entry("spawn_flag", Vector3(1e6f, 0, 0)),
            "object 1 (spawn_flag) left out: position (1e+06, 0, 0) is outside the map area (256 m from "
            "the centre, 32 m up or down)"},
        HostileMapCase{
            "DeepFlag", Entry("spawn_flag", Vector3(0, -500, -2)),
            "object 1 (spawn_flag) left out: position (0, -500, -2) is outside the map area (256 m from "
            "the centre, 32 m up or down)"},
        HostileMapCase{
            "FarCellFlag", OnCell("spawn_flag", 0, -100000),
            "object 1 (spawn_flag) left out: position (0, 0, -400000) is outside the map area (256 m "
            "from the centre, 32 m up or down)"}),
    PrintCase);

}  // namespace
}  // namespace Hobnook::Core
