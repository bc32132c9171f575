// The tutorial level on an in-process local host: the packaged level and
// recipes, the game's counters, a player spawned by the level's spawner, and
// a script that does each step's server-side interactions.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/MatchSessionHooks.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/PhysicsLayerNames.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/match/MatchAssembly.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/tutorial/RecipeIntroGuidance.h"
#include "gameplay/tutorial/RecipeIntroProducibility.h"
#include "gameplay/tutorial/TutorialSceneSetup.h"
#include "gameplay/tutorial/TutorialStepEvaluator.h"
#include "gameplay/tutorial/TutorialTask.h"
#include "gameplay/tutorial/TutorialWorldObserver.h"
#include "net/session/PlayerSpawnService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Gameplay::Tutorial {
namespace {

using Kitchen::CounterBase;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Engine::Vector3;
using Platform::Netcode::NetworkManager;
using Step = TutorialStep;

// The producibility rule the game's session hooks answer intro orders with.
class ProducibilityHooks : public Kitchen::MatchSessionHooks {
public:
    // The book is borrowed, so it must outlive the hooks; here the host's level data keeps it
    // alive.
    explicit ProducibilityHooks(const Kitchen::RecipeBook* book) : _book(book) {}
    // Uses the overload without a counter list, so the answer depends on the active counters of
    // the scene that is loaded when an order is asked for.
    bool CanProduceIntroDish(const std::string& dishId) const override {
        return RecipeIntroProducibility::CanProduce(dishId, _book);
    }

private:
    const Kitchen::RecipeBook* _book;
};

// A local host playing one packaged level, its frames stepped by the test.
class LevelOnLocalHost {
public:
    // Thirty frames make one second of game time, so a limit written as 30 * 10 below means ten
    // seconds.
    static constexpr float FrameSeconds = 1.0f / 30.0f;

    // Loads the scene first and builds the kitchen into it afterwards, so the counters belong to
    // the running scene. An unknown level id fails the test and leaves the kitchen empty.
    explicit LevelOnLocalHost(const std::string& levelId, const std::string& sceneName) {
        Platform::Engine::Runtime& runtime = harness.Runtime();
        Kitchen::PhysicsLayerNames::Register(world.Layers());
        world.Layers().IgnoreLayerCollision(Match::MatchAssembly::PlayerLayer, Match::MatchAssembly::PlayerLayer);
        // Has to happen before LoadScene, so that the change of scene does not destroy the host's
        // network object.
        runtime.DontDestroyOnLoad(&harness.Host().GetGameObject());
        // The scene's own builder does nothing; BuildLevelKitchen supplies the contents.
        runtime.RegisterScene(sceneName, [](Platform::Engine::Scene&) {});
        runtime.LoadScene(sceneName);
        // The tutorial level is a separate field of the catalogue and is read from there; other
        // ids go through FindById.
        const Kitchen::LevelCatalog::Definition level =
            levelId == "level_tutorial" ? data->levels->tutorialLevel : data->levels->FindById(levelId);
        // An ASSERT macro cannot be used in a constructor because it returns from the function, so
        // the check is an EXPECT followed by an explicit return.
        EXPECT_NE(level, nullptr) << levelId;
        if (level == nullptr) {
            return;
        }
        kitchen = Match::MatchAssembly::BuildLevelKitchen(harness.Host(), *data, *level, {});
        harness.Step(4);
    }

    // Install is static, so hooks set by one test would otherwise still be installed when the next
    // one runs.
    ~LevelOnLocalHost() { Kitchen::MatchSessionHooks::Install(nullptr); }

    // The clock moves first so that RunFrame sees the new time; the network step follows and
    // carries what the frame changed.
    void Frames(int count, float seconds = FrameSeconds) {
        for (int i = 0; i < count; ++i) {
            harness.FrameClock().Advance(seconds);
            harness.Runtime().RunFrame();
            harness.Step();
        }
    }
    // Tests the condition before each frame and once more after the last. A condition that already
    // holds therefore costs no frame, and one met by the final frame still counts.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frames(1);
        }
        return done();
    }

    // Lets the level's spawner give the host's own client its player.
    Player::PlayerController* SpawnLocalPlayer() {
        // Reports the scene as loaded for whichever connection is asked about, so the spawner has
        // nothing to wait for.
        kitchen.spawner->SetLoadedPredicate([](const Platform::Netcode::NetworkConnection&) { return true; });
        // Gives up after 120 frames, four seconds, and then returns null; callers assert on the
        // result before they use it.
        FramesUntil([this] { return registry.Active() != nullptr; }, 120);
        return registry.Active();
    }

    // Finds the counter by its exact object name. An unknown name is recorded as a test failure
    // and gives null.
    CounterBase* Counter(const std::string& name) const {
        for (CounterBase* counter : kitchen.counters) {
            if (counter->GetGameObject().Name() == name) {
                return counter;
            }
        }
        ADD_FAILURE() << "no counter " << name;
        return nullptr;
    }

    Kitchen::OrderService& Orders() { return *kitchen.match.orders; }

    // The order of these members matters. The log capture comes first so that it sees the start-up
    // of the rest, the data and the registry exist before the harness whose callback reads them,
    // and the physics world needs the harness's runtime. Destruction runs the other way, so the
    // kitchen goes first.
    LogCapture log;
    Telemetry::AnalyticsRecorder analytics;
    // A lambda lets the load result be checked and its error printed while the member is being
    // initialised.
    std::shared_ptr<Match::KitchenData> data = [] {
        Match::KitchenData::LoadResult loaded = Match::KitchenData::LoadPackaged();
        EXPECT_NE(loaded.data, nullptr) << loaded.error;
        return loaded.data;
    }();
    Player::LocalCharacterControl registry;
    // The player template is given this registry, which is how the spawned local player becomes
    // visible to SpawnLocalPlayer.
    Platform::Netcode::NetTestHarness harness{0, [this](NetworkManager& network) {
                                                  Match::PlayerTemplateOptions options;
                                                  options.localControl = &registry;
                                                  options.withAppearance = false;
                                                  Match::MatchAssembly::RegisterNetworkTemplates(network, *data,
                                                                                                 options);
                                              }};
    Platform::Physics::PhysicsWorld world{harness.Runtime()};
    Match::LevelKitchen kitchen;
};

// Static tutorial state outlives a host, so it is reset on both sides of a test: before, to start
// from a known state, and after, to leave nothing to later tests.
class TutorialLevelTest : public ::testing::Test {
protected:
    void SetUp() override { TutorialSceneSetup::ResetStatics(); }
    void TearDown() override { TutorialSceneSetup::ResetStatics(); }
};

TEST_F(TutorialLevelTest, TheTutorialLevelNamesItsEightCountersAndCanMakeTheCheeseBurger) {
    LevelOnLocalHost host("level_tutorial", TutorialSceneSetup::SceneName);
    ASSERT_EQ(host.kitchen.counters.size(), 8u);
    for (const char* role : {"Plate", "Table", "Meat", "Stove", "Cheese", "Cutting", "Bread", "Deliver"}) {
        EXPECT_TRUE(TutorialSceneSetup::RoleForCounterName(role).has_value()) << role;
        EXPECT_NE(host.Counter(role), nullptr);
    }
    // Role names are case-sensitive: "Plate" has a role and "plate", the item's token, has none.
    EXPECT_FALSE(TutorialSceneSetup::RoleForCounterName("plate").has_value());
    EXPECT_EQ(host.data->levels->tutorialLevel->builtScenePath, "Scenes/LevelTutorial");
    EXPECT_TRUE(host.kitchen.level->freezeMatchTimer);
    EXPECT_TRUE(RecipeIntroProducibility::CanProduce("cheese_burger", host.data->book.get(), host.kitchen.counters));
}

// Runs the whole tutorial as a table of actions. For each row the test acts, waits for the task to
// reach the expected step, lets the items settle, then checks that the step held and the arrow
// moved. The totals for orders, events and analytics are checked at the end.
TEST_F(TutorialLevelTest, AScriptedPlayerPlaysEveryStepToCompletedWithTheArrowOverEachNextCounter) {
    LevelOnLocalHost host("level_tutorial", TutorialSceneSetup::SceneName);
    int started = 0;
    int completed = 0;
    // Subscribed before the task is added, because the start is announced once, within the task's
    // first frame.
    TutorialTask::Started().Subscribe([&started] { ++started; });
    TutorialTask::Completed().Subscribe([&completed] { ++completed; });
    Player::PlayerController* player = host.SpawnLocalPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(TutorialWorldObserver::FindLocalPlayer(), player);

    TutorialTask* task = TutorialSceneSetup::AddTutorialTask(host.kitchen.counters, host.data->book.get());
    ASSERT_NE(task->deliverCounter.Get(), nullptr);
    host.Frames(1);
    ASSERT_TRUE(task->HasStarted());
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(host.log.Contains("[TutorialTask] recipeBook is null"));
    EXPECT_FALSE(host.log.Contains("[TutorialTask] One or more station refs are null"));
    // Stations work once the round's countdown is over, and the round orders the tutorial dish.
    ASSERT_TRUE(host.FramesUntil([&host] { return host.Orders().PendingCount() > 0; }, 30 * 30));
    // Drops what start-up recorded, so the reports counted below come from the script.
    host.analytics.Clear();

    // Calls the counter directly, with no input or walking; the player interacts from wherever it
    // was spawned.
    const auto interact = [&host, player](const char* counter) { host.Counter(counter)->ServerInteract(player); };
    // The expected point is worked out from the step alone, so this catches an arrow left behind
    // on the previous step's counter.
    const auto arrowOver = [task](Step step) {
        const Vector3 expected = TutorialWorldObserver::GuidanceWorldPosition(
            task->CounterForRole(TutorialStepEvaluator::GuidanceRole(step)),
            TutorialStepEvaluator::PreferFoodOnCounterForGuidance(step));
        return Vector3::Approximately(task->ArrowTarget(), expected);
    };
    const auto reach = [&host, task](Step step, int frames = 30) {
        return host.FramesUntil([task, step] { return task->CurrentStep() == step; }, frames);
    };
    EXPECT_TRUE(arrowOver(Step::PickPlate));

    struct Scripted {
        const char* label;
        std::function<void()> act;
        Step reached;
        int frames;
    };
    const Scripted script[] = {
        {"take a plate", [&] { interact("Plate"); }, Step::PlacePlate, 30},
        {"put it on the table", [&] { interact("Table"); }, Step::GetMeat, 30},
        {"take raw meat", [&] { interact("Meat"); }, Step::CookMeat, 30},
        {"cook it and take it off the stove",
         [&] {
             interact("Stove");
             auto* stove = host.Counter("Stove");
             // The stove turns meat_uncook into meat_cooked over time, and taking it earlier would
             // hand over raw meat. A failed assert here leaves only the lambda; the loop below
             // then fails too and names the step it is stuck at.
             ASSERT_TRUE(host.FramesUntil(
                 [stove] {
                     return stove->CurrentObject() != nullptr &&
                            stove->CurrentObject()->ObjectType.Value() == "meat_cooked";
                 },
                 30 * 10));
             interact("Stove");
         },
         Step::PlaceMeatOnPlate, 30},
        {"add the meat to the plate", [&] { interact("Table"); }, Step::GetCheese, 30},
        {"take cheese", [&] { interact("Cheese"); }, Step::CutCheese, 30},
        {"slice it on the board and take the slice",
         [&] {
             interact("Cutting");
             // A single chop is given, then up to ten seconds for the board to show cheese_slide;
             // taking the item before that would not give the slice the next step needs.
             host.Counter("Cutting")->ServerChop(player);
             auto* board = host.Counter("Cutting");
             ASSERT_TRUE(host.FramesUntil(
                 [board] {
                     return board->CurrentObject() != nullptr &&
                            board->CurrentObject()->ObjectType.Value() == "cheese_slide";
                 },
                 30 * 10));
             interact("Cutting");
         },
         Step::PlaceCheeseOnPlate, 30},
        {"add the slice to the plate", [&] { interact("Table"); }, Step::GetBread, 30},
        {"take bread", [&] { interact("Bread"); }, Step::Merge, 30},
        {"finish the burger and pick it up",
         [&] {
             // The same counter is used twice: the first interaction adds the bread, the second
             // picks up the finished burger. The frames in between let the first take effect.
             interact("Table");
             host.Frames(2);
             interact("Table");
         },
         Step::Deliver, 30},
        {"deliver it", [&] { interact("Deliver"); }, Step::Completed, 30},
    };
    for (const Scripted& step : script) {
        SCOPED_TRACE(step.label);
        step.act();
        ASSERT_TRUE(reach(step.reached, step.frames))
            << "stuck at " << TutorialStepEvaluator::StepName(task->CurrentStep());
        // Completed is left out because there is no next counter; the arrow is expected to be
        // hidden then.
        if (step.reached != Step::Completed) {
            // An item just put down is still hopping into place; the timed checks follow it.
            host.Frames(15);
            // Asked again after the wait, so a step that runs ahead without the player's action is
            // caught.
            ASSERT_EQ(task->CurrentStep(), step.reached);
            EXPECT_TRUE(arrowOver(step.reached)) << "the arrow points at the counter of the next step";
        }
    }

    EXPECT_EQ(host.Orders().SuccessCount(), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(task->arrow->ActiveSelf());
    const std::vector<Telemetry::AnalyticsRecorder::Event> events = host.analytics.Events();
    std::vector<int> reported;
    for (const auto& event : events) {
        if (event.name == "tutorial_step_completed") {
            // A report without an index is stored as -1 and so breaks the comparison with 0 to 10
            // below.
            const int index = static_cast<int>(event.IntegerOf("step_index").value_or(-1));
            reported.push_back(index);
            EXPECT_EQ(event.IntegerOf("next_step_index"), index + 1);
            EXPECT_EQ(event.TextOf("step_name"), TutorialStepEvaluator::StepName(static_cast<Step>(index)));
        }
    }
    // Index 0 is PickPlate and 10 is Deliver, eleven steps in all; Completed is an end state and
    // gets no report of its own.
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "one report per finished step";
    // One more second of play must bring neither a second completion nor a further report.
    host.Frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(host.analytics.Count("tutorial_step_completed"), 11);
}

TEST_F(TutorialLevelTest, TheObserverTakesTheTableAndTheHeldDishFromTheWorld) {
    LevelOnLocalHost host("level_tutorial", TutorialSceneSetup::SceneName);
    Player::PlayerController* player = host.SpawnLocalPlayer();
    ASSERT_NE(player, nullptr);
    Kitchen::KitchenObjectManager& objects = *host.kitchen.objects;
    CounterBase* table = host.Counter("Table");
    // The repeated meat_cooked is deliberate: three tokens go in, and the snapshot is expected to
    // hold two, with plate first.
    ASSERT_NE(objects.SpawnToCounter(table, "plate", {"meat_cooked", "plate", "meat_cooked"}), nullptr);
    ASSERT_NE(objects.SpawnToPlayer(player, "cheese_burger", {"plate", "bread", "meat_cooked", "cheese_slide"}),
              nullptr);
    host.Frames(2);
    const Kitchen::RecipeBook* book = host.data->book.get();
    TutorialWorldSnapshot snap = TutorialWorldObserver::Capture(player, table, 0, book);
    EXPECT_EQ(snap.TableIngredients(), (std::vector<std::string>{"plate", "meat_cooked"})) << "no repeats";
    EXPECT_TRUE(TutorialStepEvaluator::ShouldAdvance(Step::PlaceMeatOnPlate, snap));
    EXPECT_EQ(snap.HeldObjectType(), "cheese_burger");
    EXPECT_TRUE(snap.IsHoldingCompleteBurger());
    EXPECT_FALSE(TutorialWorldObserver::Capture(player, table, 0, nullptr).IsHoldingCompleteBurger())
        << "without a recipe book the dish is never complete";
    // With true the arrow aims two units above the food on the counter, with false two units above
    // the counter itself. The table must hold an object here, since its position is read.
    EXPECT_TRUE(Vector3::Approximately(TutorialWorldObserver::GuidanceWorldPosition(table, true),
                                       table->CurrentObject()->GetTransform().Position() + Vector3(0.0f, 2.0f, 0.0f)));
    EXPECT_TRUE(Vector3::Approximately(TutorialWorldObserver::GuidanceWorldPosition(table, false),
                                       table->GetTransform().Position() + Vector3(0.0f, 2.0f, 0.0f)));
    // Without a counter the answer is the origin, not a failure.
    EXPECT_EQ(TutorialWorldObserver::GuidanceWorldPosition(nullptr, true), Vector3(0.0f, 0.0f, 0.0f));

    // The first dish is removed so that the player holds only the one spawned next.
    objects.DespawnObject(objects.GetHeld(player), false);
    // The object's type is "plate" but its tokens lack one, which shows that completeness is
    // judged by the tokens and not by the type.
    ASSERT_NE(objects.SpawnToPlayer(player, "plate", {"bread", "meat_cooked", "cheese_slide"}), nullptr);
    host.Frames(2);
    snap = TutorialWorldObserver::Capture(player, table, 0, book);
    EXPECT_FALSE(snap.IsHoldingCompleteBurger()) << "the same food without a plate token is not the dish";
    // A null player and a null table are accepted and give an empty held type.
    EXPECT_TRUE(TutorialWorldObserver::Capture(nullptr, nullptr, 0, book).HeldObjectType().empty());
}

// Goes through three situations in one scene: two unowned characters give null, a single unowned
// one is accepted, and once an owned one joins it, ownership decides.
TEST_F(TutorialLevelTest, FindLocalPlayerTakesTheOwnedCharacterOrTheOnlyOne) {
    LevelOnLocalHost host("level_1_1_1", "Level_1_1_1");
    // Keeps the level's spawner from adding a player, so the characters counted here are the ones
    // this test makes.
    host.kitchen.spawner->HoldSpawning = true;
    NetworkManager& network = host.harness.Host();
    std::vector<Platform::Netcode::NetworkObject*> unowned;
    for (int i = 0; i < 2; ++i) {
        Platform::Netcode::NetworkObject* made = network.InstantiatePooled(
            Match::MatchAssembly::PlayerTemplate, Vector3(static_cast<float>(i), 1.0f, 0.0f),
            Platform::Engine::Quaternion::Identity());
        // Spawned without a connection, so the character has no owning client.
        ASSERT_TRUE(network.Spawn(made));
        unowned.push_back(made);
    }
    host.Frames(2);
    EXPECT_EQ(TutorialWorldObserver::FindLocalPlayer(), nullptr) << "two characters, neither ours";
    network.Despawn(unowned[1]);
    host.Frames(2);
    EXPECT_EQ(TutorialWorldObserver::FindLocalPlayer(), unowned[0]->GetComponent<Player::PlayerController>())
        << "the only character, owned or not";
    Platform::Netcode::NetworkObject* ours = network.InstantiatePooled(
        Match::MatchAssembly::PlayerTemplate, Vector3(3.0f, 1.0f, 0.0f), Platform::Engine::Quaternion::Identity());
    // Passing the local client's connection makes it the owner, which is what sets this character
    // apart from the one still standing.
    ASSERT_TRUE(network.Spawn(ours, network.FindConnection(network.LocalClientId())));
    host.Frames(2);
    EXPECT_EQ(TutorialWorldObserver::FindLocalPlayer(), ours->GetComponent<Player::PlayerController>());
}

TEST_F(TutorialLevelTest, ANormalLevelRefusesAnIntroOrderForADishItsKitchenCannotMake) {
    LevelOnLocalHost host("level_1_1_1", "Level_1_1_1");
    // Declared after the host because it borrows the host's recipe book.
    ProducibilityHooks hooks(host.data->book.get());
    Kitchen::MatchSessionHooks::Install(&hooks);
    // Cleared so that the warning looked for below can only come from this request.
    host.log.Clear();
    // The level may already have orders of its own, so the test compares with this count: a
    // refusal leaves it unchanged and an accepted order adds one.
    const int before = host.Orders().PendingCount();
    EXPECT_FALSE(host.Orders().SpawnIntroOrder("cheese_burger")) << "level 1 has no cheese crate and no board";
    EXPECT_TRUE(host.log.Contains("[OrderService] intro 'cheese_burger' refused", LogLevel::Warning));
    EXPECT_EQ(host.Orders().PendingCount(), before);
    EXPECT_TRUE(host.Orders().SpawnIntroOrder("meat_burger_complete"));
    EXPECT_EQ(host.Orders().PendingCount(), before + 1);
}

// Recipe guidance judges its steps by what exists in the kitchen, not by what the player did. The
// test puts finished items straight onto counters and follows the step index, which may jump
// forward but must stop at the delivery.
TEST_F(TutorialLevelTest, RecipeGuidanceWalksPastWhatTheKitchenAlreadyHoldsButNeverPastDeliver) {
    LevelOnLocalHost host("level_tutorial", TutorialSceneSetup::SceneName);
    Player::PlayerController* player = host.SpawnLocalPlayer();
    ASSERT_NE(player, nullptr);
    auto* guidance = Platform::Engine::GameObject::Create(RecipeIntroGuidance::ObjectName)
                         ->AddComponent<RecipeIntroGuidance>();
    guidance->localControl = &host.registry;
    const Kitchen::RecipeBook* book = host.data->book.get();

    guidance->Begin("cheese_burger", book);
    ASSERT_TRUE(guidance->IsActive());
    // Two plate steps, two for bread, six for meat and cheese, then Deliver at index 10. This plan
    // takes bread first, while the fixed tutorial above takes it last.
    EXPECT_EQ(guidance->Steps().size(), 11u);
    EXPECT_TRUE(host.log.Contains("[RecipeIntroGuidance] guiding 'cheese_burger': PickPlate > PlacePlate > "
                                  "GetItem(bread) > AddToDish(bread) > GetItem(meat_uncook)"));
    ASSERT_NE(guidance->Arrow(), nullptr);
    EXPECT_TRUE(Vector3::Approximately(guidance->ArrowTarget(),
                                       RecipeIntroGuidance::Anchor(host.Counter("Plate"))))
        << "plates come from the plate crate";
    // Time alone must not advance the guidance: nobody has taken a plate, so it stays on the first
    // step.
    host.Frames(6);
    EXPECT_EQ(guidance->CurrentStepIndex(), 0);

    // Any bread in the kitchen meets "GetItem(bread)", even one the player never took.
    Kitchen::KitchenObjectManager& objects = *host.kitchen.objects;
    const GuideStep getBread = guidance->Steps()[2];
    ASSERT_EQ(getBread.Kind, GuideStepKind::GetItem);
    RecipeIntroGuidance::Objects none;
    // Asked directly with an empty object list, no bread is found; with the loose bread in the
    // list the same step is met.
    EXPECT_FALSE(guidance->IsStepSatisfied(getBread, 2, none, nullptr, nullptr));
    Kitchen::KitchenObject* loose = objects.SpawnToCounter(host.Counter("Cutting"), "bread", {});
    ASSERT_NE(loose, nullptr);
    EXPECT_TRUE(guidance->IsStepSatisfied(getBread, 2, {loose}, nullptr, nullptr));
    // Removed again so that the jump checked below is owed to the burger alone.
    objects.DespawnObject(loose, false);
    host.Frames(2);

    // A whole burger on the table satisfies everything up to the delivery.
    ASSERT_NE(objects.SpawnToCounter(host.Counter("Table"), "cheese_burger",
                                     {"plate", "bread", "meat_cooked", "cheese_slide"}),
              nullptr);
    host.Frames(6);
    // One object carries the index from 0 to 10, since its tokens account for the plate, bread,
    // meat and cheese steps. It is still on the table, so the delivery itself remains open.
    EXPECT_EQ(guidance->CurrentStepIndex(), 10);
    EXPECT_EQ(guidance->Steps()[10].Kind, GuideStepKind::Deliver);
    EXPECT_TRUE(Vector3::Approximately(guidance->ArrowTarget(), RecipeIntroGuidance::Anchor(host.Counter("Deliver"))));
    objects.DespawnObject(host.Counter("Table")->CurrentObject(), false);
    host.Frames(6);
    // With the burger gone the earlier steps are no longer met, yet the guidance keeps pointing at
    // the delivery.
    EXPECT_EQ(guidance->CurrentStepIndex(), 10) << "the index never goes back";

    // Beginning again replaces the running plan even when the new dish has none: guidance turns
    // inactive, and the arrow object is hidden but still exists.
    guidance->Begin("no_such_dish", book);
    EXPECT_TRUE(host.log.Contains("[RecipeIntroGuidance] no plan for 'no_such_dish' \u2014 arrow guidance off",
                                  LogLevel::Warning));
    EXPECT_FALSE(guidance->IsActive());
    EXPECT_FALSE(guidance->Arrow()->ActiveSelf());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Tutorial
