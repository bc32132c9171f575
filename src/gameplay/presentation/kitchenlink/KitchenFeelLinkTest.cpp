/*
 * Tests the two links, the visuals installer and the outline rules against real feel and audio
 * services inside a runtime with a manual clock. Some tests call a link directly and read the
 * result from the service. Others install the link as the kitchen's hook, build counters or items,
 * and check what those asked for while waking. The hook is global and the link belongs to the
 * fixture, so a test that installs it must remove it before it ends.
 */
#include "gameplay/presentation/kitchenlink/KitchenFeelLink.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/kitchen/ConveyerCounter.h"
#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/StoveCounter.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "gameplay/presentation/kitchenlink/CounterVisualViews.h"
#include "gameplay/presentation/visuals/CuttingProgressBar.h"
#include "gameplay/presentation/visuals/FoodSourceIndicator.h"
#include "gameplay/presentation/visuals/MeshOutline.h"
#include "gameplay/presentation/visuals/ScrollingUVBelt.h"
#include "gameplay/presentation/visuals/StoveProgressBar.h"
#include "gameplay/presentation/visuals/StoveVfxController.h"
#include "platform/audio/AudioClipStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Hobnook::Gameplay::Presentation {
namespace {

using Audio::AudioCueId;
using Kitchen::KitchenCue;
using Platform::Audio::AudioClip;
using Platform::Audio::AudioClipStore;
using Platform::Engine::GameObject;
using Platform::Engine::ManualClock;
using Platform::Engine::Runtime;
using Platform::Engine::Vector3;

// Members are built in the order declared and destroyed in reverse: the clock exists before the
// runtime that takes it, and the links go before the runtime does.
class KitchenFeelLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioClipStore& store = AudioClipStore::Shared();
        // The clip store is shared by the whole process, so it is emptied before the test's clips
        // go in and again in TearDown.
        store.Clear();
        store.Add("Audio/oven_done", AudioClip::Create("oven_done"));
        // The fry loop gets a clip and the oven loop gets none; the loop test depends on that
        // difference.
        store.Add("Audio/SFX_pan_sizzle_loop", AudioClip::Create("SFX_pan_sizzle_loop", 2.0f));
        store.Add("Audio/lose game", AudioClip::Create("lose game"));
        // The members, runtime included, are already built when SetUp runs, so the services are
        // looked up with a live runtime. A null result is left to the tests that need the service.
        audio = Audio::AudioService::Instance();
        feel = Feel::GameFeelService::Instance();
    }
    void TearDown() override { AudioClipStore::Shared().Clear(); }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
    Audio::AudioService* audio = nullptr;
    Feel::GameFeelService* feel = nullptr;
    KitchenFeelLink link;
    MatchPresentationLink match;
};

TEST_F(KitchenFeelLinkTest, EveryKitchenCueHasASound) {
    // Relies on the cues being numbered without gaps from 0 and on DeliveryReject being the last.
    // A cue added after it would not be covered until this bound moves.
    for (int raw = 0; raw <= static_cast<int>(KitchenCue::DeliveryReject); ++raw) {
        EXPECT_NE(KitchenFeelLink::CueFor(static_cast<KitchenCue>(raw)), AudioCueId::None) << raw;
    }
    EXPECT_EQ(KitchenFeelLink::CueFor(KitchenCue::CookComplete), AudioCueId::OvenDone);
    EXPECT_EQ(KitchenFeelLink::LoopCueFor(Kitchen::KitchenLoopCue::OvenCookingLoop), AudioCueId::OvenCookingLoop);
}

TEST_F(KitchenFeelLinkTest, SoundsLoopsAndMatchCuesReachTheAudioService) {
    ASSERT_NE(audio, nullptr);
    link.PlayCue(KitchenCue::CookComplete);
    ASSERT_EQ(audio->SfxSource()->Records().size(), 1u);
    EXPECT_EQ(audio->SfxSource()->Records()[0].clip->Name(), "oven_done");

    EXPECT_TRUE(link.StartLoop(Kitchen::KitchenLoopCue::FryLoop));
    EXPECT_TRUE(link.StartLoop(Kitchen::KitchenLoopCue::FryLoop));
    link.StopLoop(Kitchen::KitchenLoopCue::FryLoop);
    // Two starts and one stop leave a count of 1, so the sound goes on for the remaining user.
    // This is why starts and stops must be paired.
    EXPECT_EQ(audio->GetLoopRefCount(AudioCueId::FryLoop), 1);
    EXPECT_FALSE(link.StartLoop(Kitchen::KitchenLoopCue::OvenCookingLoop)) << "no clip for the oven loop";

    match.PlayCue(Kitchen::MatchCue::LoseGame);
    // Looks at the newest record, because the cook-complete sound played above is still the first
    // in the list.
    EXPECT_EQ(audio->SfxSource()->Records().back().clip->Name(), "lose game");
}

TEST_F(KitchenFeelLinkTest, EffectsReachTheFeelServiceAndHonourItsSettings) {
    ASSERT_NE(feel, nullptr);
    int deliveries = 0;
    // The callback refers to the local counter, so it must not be called after this test has
    // returned.
    Feel::GameFeelService::DeliveryScoreJuice().Subscribe([&](int, Vector3, bool) { ++deliveries; });
    match.PlayDeliverySuccess({}, 12, false, Kitchen::TeamType::Blue);
    EXPECT_EQ(deliveries, 1);

    Feel::FeelSettings settings;
    settings.reduceMotion = true;
    // The service receives the address of a local object, which is why the settings are set back
    // to null below, before that object goes out of scope.
    feel->SetFeelSettings(&settings);
    EXPECT_TRUE(link.ReduceMotion());
    const Vector3 rest(1.0f, 2.0f, 3.0f);
    // Time, speed and amplitude are all non-zero, so getting the rest position back shows that the
    // shake scale cancelled the movement.
    EXPECT_EQ(link.OvenBodyLocalPosition(rest, 0.3f, 15.0f, 0.02f), rest) << "no shake with motion reduced";
    feel->SetFeelSettings(nullptr);

    GameObject* item = GameObject::Create("Dish");
    bool completed = false;
    Kitchen::AssemblyInsertMotion motion;
    // The driver alone is set: a null driver would make the call return false, while the empty
    // part lists leave nothing to animate.
    motion.driver = &item->GetTransform();
    EXPECT_TRUE(link.PlayAssemblyInsert(motion, [&] { completed = true; }));
    EXPECT_TRUE(completed) << "nothing to move: the reveal completes at once";
    Feel::GameFeelService::ResetStatics();
}

TEST_F(KitchenFeelLinkTest, InstallerPutsBarsAndSmokeOnKitchenCounters) {
    GameObject* board = GameObject::Create("Board");
    board->AddComponent<Kitchen::CuttingCounter>();
    GameObject* stove = GameObject::Create("Stove");
    stove->AddComponent<Kitchen::StoveCounter>();
    CounterVisualsInstaller::Attach(*board);
    CounterVisualsInstaller::Attach(*stove);
    // The stove is attached twice on purpose; the count of one smoke controller below shows that
    // the second call added no twin.
    CounterVisualsInstaller::Attach(*stove);
    EXPECT_NE(board->GetComponent<Counters::CuttingProgressBar>(), nullptr);
    EXPECT_NE(board->GetComponent<CuttingCounterView>(), nullptr);
    EXPECT_EQ(stove->GetComponents<Counters::StoveVfxController>().size(), 1u);
    EXPECT_NE(stove->GetComponent<Counters::StoveProgressBar>(), nullptr);
    // One frame lets the new components start and update, so the hidden bar is the result of
    // reading an idle stove.
    runtime.RunFrame();
    EXPECT_FALSE(stove->GetComponent<Counters::StoveProgressBar>()->IsShown()) << "nothing cooks yet";
}

// A counter template as authored: its belt models (one switched off) come
// before the counter component that drives them.
template <typename TCounter>
std::vector<Visual::ScrollingUVBelt*> BuildBeltCounter(const char* name) {
    GameObject* root = GameObject::Create(name);
    GameObject* surface = GameObject::Create("Belt", &root->GetTransform());
    GameObject* spare = GameObject::Create("SpareBelt", &root->GetTransform());
    // The spare belt is switched off to prove that the speed also reaches inactive children.
    spare->SetActive(false);
    std::vector<Visual::ScrollingUVBelt*> belts = {surface->AddComponent<Visual::ScrollingUVBelt>(),
                                                   spare->AddComponent<Visual::ScrollingUVBelt>()};
    // Goes on last, because the belt speed is set while the counter component is being added, and
    // the belts must be there to be found.
    root->AddComponent<TCounter>();
    return belts;
}

TEST_F(KitchenFeelLinkTest, ConveyorAndDeliveryBeltsScrollAtTheirOwnSpeeds) {
    // Has to come before the counters are built, since they ask for their belt speed as they wake.
    Kitchen::KitchenFeelHooks::Install(&link);
    const std::vector<Visual::ScrollingUVBelt*> conveyor = BuildBeltCounter<Kitchen::ConveyerCounter>("Conveyor");
    const std::vector<Visual::ScrollingUVBelt*> window = BuildBeltCounter<Kitchen::DeliverCounter>("Window");
    // The speeds are already stored in the belts, so the hook can be removed before they are
    // checked.
    Kitchen::KitchenFeelHooks::Install(nullptr);
    for (const Visual::ScrollingUVBelt* belt : conveyor) {
        // The belt's own default is also 0.5, so it is the delivery window's 1.2 below that proves
        // a speed was passed on.
        EXPECT_FLOAT_EQ(belt->speed, 0.5f);
    }
    for (const Visual::ScrollingUVBelt* belt : window) {
        EXPECT_FLOAT_EQ(belt->speed, 1.2f) << "not the belt's own default of 0.5";
    }
}

TEST_F(KitchenFeelLinkTest, ACounterGetsAScaleOutlineThatTheTargetHighlightShows) {
    Kitchen::KitchenFeelHooks::Install(&link);
    GameObject* worktop = GameObject::Create("Worktop");
    // Adding the counter is what requests the outline through the installed link; the test itself
    // never calls EnsureCounterOutline.
    Kitchen::CounterBase* counter = worktop->AddComponent<Kitchen::CounterBase>();
    // An authored outline on a switched-off child is the counter's own.
    GameObject* authored = GameObject::Create("Authored");
    GameObject* model = GameObject::Create("Model", &authored->GetTransform());
    model->SetActive(false);
    // This outline must exist before the counter is added, or the counter would find none and get
    // a second one on its root.
    Visual::MeshOutline* own = model->AddComponent<Visual::MeshOutline>();
    authored->AddComponent<Kitchen::CounterBase>();

    // Looks on the counter's own object, without children, because that is where the link puts an
    // outline it adds.
    Visual::MeshOutline* outline = worktop->GetComponent<Visual::MeshOutline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->mode, Visual::OutlineMode::Scale);
    EXPECT_FLOAT_EQ(outline->size, 1.05f);
    EXPECT_EQ(outline->color, Platform::Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(outline->alwaysOn);
    EXPECT_FLOAT_EQ(outline->brightness, 1.0f);
    EXPECT_FLOAT_EQ(outline->whiteFilter, 0.0f);
    EXPECT_FALSE(outline->IsOutlineVisible());
    // Counts the root and its children, switched-off ones included: one result means that the
    // authored outline was kept and none was added.
    EXPECT_EQ(authored->GetComponentsInChildren<Visual::MeshOutline>(true).size(), 1u);

    counter->SetOutline(true);
    EXPECT_TRUE(outline->IsOutlineVisible());
    counter->SetOutline(false);
    EXPECT_FALSE(outline->IsOutlineVisible());
    // The outline sits on an inactive child, so this covers the highlight's search through
    // children as well as the switch itself.
    authored->GetComponent<Kitchen::CounterBase>()->SetOutline(true);
    EXPECT_TRUE(own->IsOutlineVisible());
    Kitchen::KitchenFeelHooks::Install(nullptr);
}

TEST_F(KitchenFeelLinkTest, AFoodSourcesFloatingModelShowsExactlyWhileItIsTargeted) {
    Kitchen::KitchenFeelHooks::Install(&link);
    GameObject* crate = GameObject::Create("Crate");
    Kitchen::FoodSpawnCounter* source = crate->AddComponent<Kitchen::FoodSpawnCounter>();
    Counters::FoodSourceIndicator* indicator = crate->AddComponent<Counters::FoodSourceIndicator>();
    // Lets the indicator go through its start-up first, so the check below sees its resting state,
    // hidden, before the source is targeted.
    runtime.RunFrame();
    EXPECT_FALSE(indicator->IsVisible());
    source->SetOutline(true);
    EXPECT_TRUE(indicator->IsVisible());
    // One highlight call drives both parts: the floating model and the outline that the crate
    // received when its counter component was added.
    EXPECT_TRUE(crate->GetComponent<Visual::MeshOutline>()->IsOutlineVisible());
    source->SetOutline(false);
    EXPECT_FALSE(indicator->IsVisible());
    Kitchen::KitchenFeelHooks::Install(nullptr);
}

// An item as its template builds it: a "Visual" root holding whatever model
// parts the test gives, the item component wired before it wakes.
template <typename TRenderer>
GameObject* BuildItemWithModel(bool withRenderer) {
    GameObject* item = GameObject::Create("Item");
    // While the item is inactive its component does not wake, which leaves time to fill in the
    // visual field by hand.
    item->SetActive(false);
    GameObject* visual = GameObject::Create("Visual", &item->GetTransform());
    // An empty level between the root and the mesh, so the renderer is found only by a search that
    // goes deeper than direct children.
    GameObject* part = GameObject::Create("Part", &visual->GetTransform());
    if (withRenderer) {
        GameObject* mesh = GameObject::Create("Mesh", &part->GetTransform());
        // Switched off, so the outline lands here only if the renderer search includes inactive
        // objects.
        mesh->SetActive(false);
        mesh->AddComponent<TRenderer>();
    }
    Kitchen::KitchenObject* kitchenItem = item->AddComponent<Kitchen::KitchenObject>();
    kitchenItem->visual = &visual->GetTransform();
    // Wakes the item with its visual in place; the link must be installed by now for the model to
    // get its outline.
    item->SetActive(true);
    return visual;
}

TEST_F(KitchenFeelLinkTest, AnItemsModelGetsOneAlwaysOnOutlineOnItsFirstRenderer) {
    Kitchen::KitchenFeelHooks::Install(&link);
    struct Case {
        const char* name;
        GameObject* visual;
        const char* outlined;
    };
    // The items are built while this array is filled, after the link was installed, and each has
    // its outline by the time the loop starts.
    const Case cases[] = {
        {"a mesh renderer, switched off", BuildItemWithModel<Platform::Render::MeshRenderer>(true), "Mesh"},
        {"a skinned renderer", BuildItemWithModel<Platform::Render::SkinnedMeshRenderer>(true), "Mesh"},
        {"no renderer: the root", BuildItemWithModel<Platform::Render::MeshRenderer>(false), "Visual"},
    };
    for (const Case& c : cases) {
        const std::vector<Visual::MeshOutline*> outlines = c.visual->GetComponentsInChildren<Visual::MeshOutline>(true);
        // Stops the test on a wrong count, because taking the front of an empty vector below would
        // be undefined behaviour.
        ASSERT_EQ(outlines.size(), 1u) << c.name;
        const Visual::MeshOutline& outline = *outlines.front();
        EXPECT_EQ(outline.GetGameObject().Name(), c.outlined) << c.name;
        EXPECT_EQ(outline.mode, Visual::OutlineMode::NormalOffset) << c.name;
        EXPECT_FLOAT_EQ(outline.size, 0.015f) << c.name;
        EXPECT_EQ(outline.color, Platform::Engine::Color(0.0f, 0.0f, 0.0f, 1.0f)) << c.name;
        EXPECT_TRUE(outline.alwaysOn) << c.name;
    }
    // A second call finds the outline there and adds none.
    link.EnsureFoodOutline(cases[0].visual->GetTransform());
    // The outline found this time is on the mesh and not on the root passed in, so the early
    // return has to search the whole tree.
    EXPECT_EQ(cases[0].visual->GetComponentsInChildren<Visual::MeshOutline>(true).size(), 1u);
    Kitchen::KitchenFeelHooks::Install(nullptr);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Presentation
