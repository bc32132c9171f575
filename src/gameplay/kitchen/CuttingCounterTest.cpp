/*
 * Runs a chop board and a pan board in a simulated scene of one server, its own client and one
 * remote client, and checks what chopping does on each peer. A test puts an item down through the
 * player, presses with ServerChop and then advances the scene frame by frame, because progress
 * follows elapsed time and not the number of presses. Server state is read directly, while effects
 * and remote copies are read after Sync. The match state is a process-wide pointer, so the fixture
 * resets it after each test.
 */
#include "gameplay/kitchen/CuttingCounter.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/IMatchPlayState.h"
#include "gameplay/kitchen/KitchenTestScene.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;
using Testing::CounterSpec;
using Testing::KitchenTestScene;
using Testing::Make;

// The output comes first and the single ingredient second. The step becomes the number of chops on
// a board: 3.0 for tomato is read back as RequiredChops 3.
RecipeEntry ActionRecipe(std::string output, std::string input, KitchenActionType action, float step) {
    RecipeEntry recipe;
    recipe.output = std::move(output);
    recipe.ingredients = {std::move(input)};
    recipe.actionType = action;
    recipe.step = step;
    return recipe;
}

// tomato_slide is both the result of one recipe and the input of two others. That lets the tests
// show that a chop board refuses it even though a Chop recipe for it exists, while a pan board
// takes it.
RecipeBook Book() {
    return RecipeBook({
        ActionRecipe("tomato_slide", "tomato", KitchenActionType::Chop, 3.0f),
        ActionRecipe("onion_slide", "onion", KitchenActionType::Chop, 1.0f),
        ActionRecipe("tomato_mash", "tomato_slide", KitchenActionType::Chop, 2.0f),
        ActionRecipe("tomato_pan", "tomato_slide", KitchenActionType::Pan, 2.0f),
    });
}

// The defaults describe a running match: active and with no countdown left. A test changes one of
// the two values at a time to see chopping refused.
class FakeRound : public IMatchPlayState {
public:
    bool active = true;
    float countdown = 0.0f;
    bool MatchActive() const override { return active; }
    float CountdownSecondsLeft() const override { return countdown; }
};

// The board model's renderers: its resting knife (named in any case, one
// switched off by its author) and a handle that only looks like one.
void AddBoardModel(CuttingCounter& board) {
    using Platform::Engine::GameObject;
    // The comparison is case-sensitive, so only the upper-case KNIFE starts switched off, although
    // the board treats both spellings as its knife.
    for (const char* name : {"Knife", "KNIFE", "KnifeRack", "Board"}) {
        GameObject* part = GameObject::Create(name, &board.GetGameObject().GetTransform());
        Platform::Render::MeshRenderer* renderer = part->AddComponent<Platform::Render::MeshRenderer>();
        renderer->SetEnabled(std::string_view(name) != "KNIFE");
    }
}

// States come back in the order the parts were created, and the expected lists in the knife test
// rely on that order.
std::vector<bool> RendererStates(const CuttingCounter& board) {
    std::vector<bool> states;
    for (const Platform::Render::Renderer* renderer :
         board.GetGameObject().GetComponentsInChildren<Platform::Render::Renderer>(true)) {
        states.push_back(renderer->Enabled());
    }
    return states;
}

class CuttingCounterTest : public ::testing::Test {
protected:
    // Counter 0 is the chop board and counter 1 the pan board, ten units away. Tests address them
    // by these indexes.
    CuttingCounterTest()
        : scene(1,
                {{Vector3(0.0f, 0.5f, 0.0f), -1, Make<CuttingCounter>(AddBoardModel)},
                 {Vector3(10.0f, 0.5f, 0.0f), -1,
                  Make<CuttingCounter>([](CuttingCounter& board) { board.ConfigureActionType(KitchenActionType::Pan); })}},
                Book()) {}
    // The destructor body runs before the members are destroyed, so the scene is torn down without
    // a pointer to a test's local FakeRound, which is already gone by then.
    ~CuttingCounterTest() override { IMatchPlayState::Install(nullptr); }

    CuttingCounter& Board() { return scene.ServerCounter<CuttingCounter>(0); }
    KitchenObjectManager& Server() { return scene.ServerManager(); }
    KitchenPlayer& PlayerNextToBoard() { return scene.SpawnPlayer(Vector3(0.0f, 0.0f, -1.0f)); }
    // Puts an ingredient down on the board the way a player does.
    void PutDown(KitchenPlayer& player, const ItemTypeId& type) {
        Server().SpawnToPlayer(&player, type, {});
        Board().ServerInteract(&player);
    }

    // Declared before the scene, so it is built first and destroyed last, and outlives everything
    // that may report to it.
    Telemetry::AnalyticsRecorder analytics;
    KitchenTestScene scene;
};

TEST_F(CuttingCounterTest, ThreeChopsLandAtTheImpactOfEachSwingThenTheOutputReplacesTheIngredient) {
    KitchenPlayer& player = PlayerNextToBoard();
    PutDown(player, "tomato");
    ASSERT_TRUE(Board().IsChopping.Value());
    EXPECT_EQ(Board().RequiredChops.Value(), 3);
    // Drops the calls recorded while the tomato was put down, so the counts below cover the
    // chopping alone.
    scene.feel.calls.clear();

    Board().ServerChop(&player);
    EXPECT_TRUE(Board().AutoCutActive());
    struct Check {
        int frame;
        int progress;
    };
    // 60 frames a second: chops near 0.26 s, 0.71 s and 1.16 s after the press.
    const Check checks[] = {{15, 0}, {17, 1}, {42, 1}, {45, 2}, {69, 2}};
    int frame = 0;
    for (const Check& check : checks) {
        // The table holds frames since the press, but Frames advances by a number of frames, so
        // the difference is passed: 15, then 2, 25, 3 and 24.
        scene.Frames(check.frame - frame);
        frame = check.frame;
        EXPECT_EQ(Board().ChopProgress.Value(), check.progress) << "frame " << check.frame;
    }
    // Frame 75 is 1.25 s, past the third impact near 1.16 s, so the item has been replaced by now.
    scene.Frames(75 - frame);
    ASSERT_NE(Board().CurrentObject(), nullptr);
    EXPECT_EQ(Board().CurrentObject()->ObjectType.Value(), "tomato_slide");
    EXPECT_FALSE(Board().IsChopping.Value()) << "the output is not armed again";
    EXPECT_FALSE(Board().AutoCutActive());
    EXPECT_EQ(player.activeCuttingCounter.Get(), nullptr);
    const auto chopped = analytics.Last("ingredient_chopped");
    ASSERT_TRUE(chopped.has_value());
    EXPECT_EQ(chopped->TextOf("output_item"), "tomato_slide");
    EXPECT_EQ(chopped->IntegerOf("chops_required"), 3);

    scene.Sync();
    EXPECT_EQ(scene.feel.Count("swing more"), 4) << "two announced swings, on two clients";
    EXPECT_EQ(scene.feel.Count("swing final"), 2);
    EXPECT_EQ(scene.feel.Count("chop done"), 2);
    EXPECT_EQ(scene.feel.Count("stop swing"), 0) << "a finished cycle needs no stop";
    CuttingCounter& remote = scene.ClientCounter<CuttingCounter>(0, 0);
    EXPECT_FALSE(remote.IsChopping.Value());
}

TEST_F(CuttingCounterTest, TheRestingKnifeHidesOnEveryPeerWhileAnArmSwingsAndComesBackAfter) {
    KitchenPlayer& player = PlayerNextToBoard();
    PutDown(player, "tomato");
    CuttingCounter& remote = scene.ClientCounter<CuttingCounter>(0, 0);
    // Knife, KNIFE (authored off), KnifeRack, Board.
    const std::vector<bool> resting = {true, false, true, true};
    // Only the first entry differs from the resting list. KNIFE is off in both, which shows that
    // restoring the knife must bring back its earlier state and not simply enable it.
    const std::vector<bool> swinging = {false, false, true, true};
    ASSERT_EQ(RendererStates(remote), resting);

    Board().ServerChop(&player);
    scene.Frames(5);
    scene.Sync();
    EXPECT_EQ(RendererStates(remote), swinging);
    EXPECT_EQ(RendererStates(Board()), swinging) << "the host's own client too";
    EXPECT_FALSE(remote.RestingKnifeShown());

    // The last swing begins near 0.9 s; the knife returns 0.55 s after it.
    scene.Frames(75);
    // Eighty frames have run, about 1.33 s, while the knife is due near 0.9 + 0.55 = 1.45 s.
    // Twenty more frames reach about 1.67 s and pass that point.
    scene.Sync();
    EXPECT_EQ(RendererStates(remote), swinging) << "still within the last swing's grace";
    scene.Frames(20);
    EXPECT_EQ(RendererStates(remote), resting) << "the authored-off knife stays off";
    EXPECT_TRUE(remote.RestingKnifeShown());
}

TEST_F(CuttingCounterTest, BoardsTakeOnlyWhatTheirActionCanWorkOn) {
    struct Case {
        const char* name;
        int board;
        ItemTypeId type;
        TokenList tokens;
        bool accepted;
    };
    // The tokens matter as well as the type: the last row is a tomato with a Chop recipe, refused
    // because it carries a plate.
    const Case cases[] = {
        {"raw food on a chop board", 0, "tomato", {}, true},
        {"chopped food on a chop board", 0, "tomato_slide", {}, false},
        {"chopped food on a pan board", 1, "tomato_slide", {}, true},
        {"no recipe", 0, "bread", {}, false},
        {"plated food", 0, "tomato", {"tomato", "plate"}, false},
    };
    for (const Case& c : cases) {
        KitchenPlayer& player = scene.SpawnPlayer(scene.ServerCounter(c.board).HolderPoint().Position());
        KitchenObject* item = Server().SpawnToPlayer(&player, c.type, c.tokens);
        ASSERT_NE(item, nullptr);
        // This only asks the question, so the item stays in the hands and the board stays empty
        // for the next row.
        EXPECT_EQ(scene.ServerCounter(c.board).CanAcceptPlacement(*item), c.accepted) << c.name;
        Server().DespawnObject(item, false);
        Server().ServerOnPlayerDespawned(&player);
    }
}

TEST_F(CuttingCounterTest, DriftingAwayStopsTheCycleAndTheNextPressResumesTheCount) {
    KitchenPlayer& player = PlayerNextToBoard();
    PutDown(player, "tomato");
    Board().ServerChop(&player);
    // Twenty frames are about 0.33 s: after the first impact and well before the second, so
    // exactly one chop has landed.
    scene.Frames(20);
    ASSERT_EQ(Board().ChopProgress.Value(), 1);

    // A sideways step of 0.16 is enough to end the cycle on the next frame.
    player.GetTransform().SetPosition(player.PlayerPosition() + Vector3(0.16f, 0.0f, 0.0f));
    scene.Frames(1);
    EXPECT_FALSE(Board().AutoCutActive());
    scene.Sync();
    // One stop for each of the two clients.
    EXPECT_EQ(scene.feel.Count("stop swing"), 2);
    scene.Frames(60);
    EXPECT_EQ(Board().ChopProgress.Value(), 1) << "no chops without a cycle";

    Board().ServerChop(&player);
    // A new press starts a fresh swing, so its impact again needs about 0.26 s; 17 frames cover
    // one chop and the count goes from 1 to 2.
    scene.Frames(17);
    EXPECT_EQ(Board().ChopProgress.Value(), 2) << "the count goes on from where it stopped";
}

TEST_F(CuttingCounterTest, PickingTheItemUpResetsTheBoard) {
    KitchenPlayer& player = PlayerNextToBoard();
    PutDown(player, "onion");
    Board().ServerChop(&player);
    // Five frames are about 0.08 s, before the only chop an onion needs, so the second player
    // takes it in mid-swing.
    scene.Frames(5);
    KitchenPlayer& other = scene.SpawnPlayer(Vector3(1.0f, 0.0f, -1.0f));
    ASSERT_TRUE(Server().PickFromCounter(&other, &Board()));
    scene.Frames(1);
    EXPECT_FALSE(Board().IsChopping.Value());
    EXPECT_FALSE(Board().AutoCutActive());
    EXPECT_EQ(Board().RequiredChops.Value(), 0);
}

TEST_F(CuttingCounterTest, ChoppingWaitsForTheMatchToRun) {
    FakeRound round;
    // The match is active here, so the remaining countdown alone must block the press. The next
    // step swaps the two conditions.
    round.countdown = 2.0f;
    IMatchPlayState::Install(&round);
    KitchenPlayer& player = PlayerNextToBoard();
    PutDown(player, "onion");

    Board().ServerChop(&player);
    EXPECT_FALSE(Board().AutoCutActive()) << "during the countdown";
    round.countdown = 0.0f;
    round.active = false;
    Board().ServerChop(&player);
    EXPECT_FALSE(Board().AutoCutActive()) << "after the round";
    round.active = true;
    Board().ServerChop(&player);
    EXPECT_TRUE(Board().AutoCutActive());
    scene.Frames(17);
    EXPECT_EQ(Board().CurrentObject()->ObjectType.Value(), "onion_slide") << "one chop, the single swing is final";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
