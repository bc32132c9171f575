/*
 * Checks the chop, cook and wash bars and the sink's plate stack against fake counters. Each test
 * puts a fake and its visual on one object, changes the fake's fields, runs a frame and reads the
 * visual's public state. The visuals poll their counter, so a change shows only after the next
 * Frame. The fixture's manual clock makes the timing of the shakes repeatable.
 */
#include "gameplay/presentation/visuals/CuttingProgressBar.h"

#include <gtest/gtest.h>

#include "gameplay/presentation/visuals/CounterVisualsTestFixture.h"
#include "gameplay/presentation/visuals/SinkPlateStack.h"
#include "gameplay/presentation/visuals/SinkProgressBar.h"
#include "gameplay/presentation/visuals/StoveProgressBar.h"

namespace Hobnook::Gameplay::Counters {
namespace {

using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Testing::CounterVisualsTest;
using Testing::FakeCutting;
using Testing::FakeSink;
using Testing::FakeStove;

// Both pointers are plain observers; the game object owns the components.
template <typename Counter, typename Bar>
struct Rig {
    Counter* counter;
    Bar* bar;
};

// Braced initialisers are evaluated from left to right, so the counter is on the object before the
// bar is added and the bar can find it.
template <typename Counter, typename Bar>
Rig<Counter, Bar> MakeRig(const char* name) {
    GameObject* object = GameObject::Create(name);
    return {object->AddComponent<Counter>(), object->AddComponent<Bar>()};
}

TEST_F(CounterVisualsTest, ChopBarShowsOnlyWithChopsToDoAndFillsByChopsDone) {
    auto [board, bar] = MakeRig<FakeCutting, CuttingProgressBar>("Board");
    // The first frame runs Start, which builds the bar; before it Root would be null.
    Frame();
    ASSERT_NE(bar->Root(), nullptr);
    EXPECT_EQ(bar->Root()->Name(), "ChopBar");
    board->chopping = true;
    Frame();
    EXPECT_FALSE(bar->IsShown()) << "no bar while no chops are required";

    struct Case {
        int required;
        int done;
        float fill;
    };
    // The cases cover a part-filled bar (2 / 5 = 0.4), an empty bar that still shows, a full one,
    // and a count past the requirement, where 7 of 3 must stop at 1.
    const Case cases[] = {{5, 2, 0.4f}, {5, 0, 0.0f}, {1, 1, 1.0f}, {3, 7, 1.0f}};
    for (const Case& c : cases) {
        board->required = c.required;
        board->progress = c.done;
        Frame();
        EXPECT_TRUE(bar->IsShown()) << c.required;
        EXPECT_NEAR(bar->FillFraction(), c.fill, 1e-5f) << c.done << " of " << c.required;
    }
    board->chopping = false;
    Frame();
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(CounterVisualsTest, EachNewChopRestartsTheShakeUnlessMotionIsReduced) {
    auto [board, bar] = MakeRig<FakeCutting, CuttingProgressBar>("Board");
    Frame();
    board->chopping = true;
    board->required = 5;
    board->progress = 1;
    Frame();
    EXPECT_TRUE(bar->IsShaking());
    // Twenty frames of 1/60 s make about 0.33 s, well past the 0.2 s the shake lasts. There is
    // room even if rounding stretches each 0.05 s segment from three frames to four, which makes
    // sixteen.
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_FALSE(bar->IsShaking()) << "four segments of 0.05 s, then it rests";
    EXPECT_EQ(bar->ShakeOffset(), Platform::Engine::Vector2::Zero());
    Frame();
    EXPECT_FALSE(bar->IsShaking()) << "the same chop count seen again does not shake";
    board->progress = 2;
    Frame();
    EXPECT_TRUE(bar->IsShaking());

    // The shake from the second chop is still running here. The third chop must stop it and, with
    // motion reduced, start no new one, so both the handle and the offset are checked.
    settings.reduceMotion = true;
    board->progress = 3;
    Frame();
    EXPECT_FALSE(bar->IsShaking());
    EXPECT_EQ(bar->ShakeOffset(), Platform::Engine::Vector2::Zero());
}

TEST_F(CounterVisualsTest, CookBarTurnsRedAndShakesWhileBurning) {
    auto [stove, bar] = MakeRig<FakeStove, StoveProgressBar>("Stove");
    // Checked before a frame has run, so the controller must come with adding the bar and not from
    // its Start.
    EXPECT_NE(stove->GetComponent<StoveVfxController>(), nullptr) << "the cook bar brings the stove's smoke";
    Frame();
    stove->cooking = true;
    stove->progress = 0.5f;
    Frame();
    EXPECT_TRUE(bar->IsShown());
    EXPECT_NEAR(bar->FillFraction(), 0.5f, 1e-5f);
    EXPECT_TRUE(Color::Approximately(bar->FillColor(), bar->cookColor));
    EXPECT_EQ(bar->BurnShakeOffset(), Platform::Engine::Vector2::Zero());

    // Cooking stays true while burning is set, so the burn colour has to win over the cook colour
    // when both flags are on.
    stove->burning = true;
    stove->progress = 0.1f;
    Frame();
    EXPECT_TRUE(Color::Approximately(bar->FillColor(), bar->burnColor));
    EXPECT_NE(bar->BurnShakeOffset(), Platform::Engine::Vector2::Zero());

    // Going back to the cook colour shows that the bar sets its colour in both directions and does
    // not stay red after one burn.
    stove->burning = false;
    Frame();
    EXPECT_TRUE(Color::Approximately(bar->FillColor(), bar->cookColor));

    settings.reduceMotion = true;
    stove->burning = true;
    Frame();
    EXPECT_EQ(bar->BurnShakeOffset(), Platform::Engine::Vector2::Zero());
}

TEST_F(CounterVisualsTest, WashBarFollowsTheSinkAndThePlateStackShowsWhatItHas) {
    GameObject* object = GameObject::Create("Sink");
    // The object stays inactive until its anchors and slots exist, so the plate stack does not
    // come alive before the children it looks for.
    object->SetActive(false);
    FakeSink* sink = object->AddComponent<FakeSink>();
    SinkProgressBar* bar = object->AddComponent<SinkProgressBar>();
    for (const char* anchorName : {SinkPlateStack::DirtyAnchorName, SinkPlateStack::CleanAnchorName}) {
        GameObject* anchor = GameObject::Create(anchorName, &object->GetTransform());
        const bool dirty = std::string(anchorName) == SinkPlateStack::DirtyAnchorName;
        for (int i = 0; i < SinkPlateStack::SlotCount; ++i) {
            GameObject::Create(SinkPlateStack::SlotName(dirty, i), &anchor->GetTransform());
        }
    }
    object->AddComponent<SinkPlateStack>();
    object->SetActive(true);

    sink->washing = true;
    sink->progress = 0.25f;
    // Six dirty plates are more than the stack can show: the check below expects four, while the
    // clean side shows its single plate.
    sink->dirty = 6;
    sink->clean = 1;
    Frame();
    EXPECT_TRUE(bar->IsShown());
    EXPECT_NEAR(bar->FillFraction(), 0.25f, 1e-5f);
    // Counts the plates directly under the named anchor by their own active flag, so the state of
    // the parents does not affect the result.
    auto shownUnder = [object](const char* anchorName) {
        int shown = 0;
        for (auto* anchor : object->GetTransform().Children()) {
            if (anchor->GetGameObject().Name() == anchorName) {
                for (auto* plate : anchor->Children()) {
                    shown += plate->GetGameObject().ActiveSelf() ? 1 : 0;
                }
            }
        }
        return shown;
    };
    EXPECT_EQ(shownUnder(SinkPlateStack::DirtyAnchorName), 4);
    EXPECT_EQ(shownUnder(SinkPlateStack::CleanAnchorName), 1);
    // Lowering the count checks that plates already shown are hidden again, not only that hidden
    // ones appear.
    sink->dirty = 2;
    Frame();
    EXPECT_EQ(shownUnder(SinkPlateStack::DirtyAnchorName), 2);
    // Slot indices start at 0 but the names count from 1, so index 3 on the clean side is
    // PlateClean4.
    EXPECT_EQ(SinkPlateStack::SlotName(false, 3), "PlateClean4");

    sink->washing = false;
    Frame();
    EXPECT_FALSE(bar->IsShown());
}

// The sink gets no anchors or slots. The log capture is created first so that it catches a warning
// whether it comes when the component is added or during the frame, and the expected text includes
// the object's name.
TEST_F(CounterVisualsTest, APlateStackWithoutItsModelsWarns) {
    Platform::Engine::LogCapture logs;
    GameObject* object = GameObject::Create("BareSink");
    object->AddComponent<FakeSink>();
    object->AddComponent<SinkPlateStack>();
    Frame();
    EXPECT_TRUE(logs.Contains("[SinkPlateStack] BareSink"));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Counters
