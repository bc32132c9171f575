/*
 * Checks the runtime's behaviour by stepping it one frame at a time on a ManualClock and comparing
 * which callbacks and hooks ran, and in what order. Recording components append strings to one
 * list shared by the whole test program; the fixture empties it before each test, and tests empty
 * it again to look at a single step. Objects made with GameObject::Create land in the fixture's
 * runtime without naming it. The sleep tests build on the same fixture with a component that can
 * stop its own Update, and the final test makes its own runtime instead.
 */
#include "platform/engine/Runtime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/StartupPhases.h"
#include "platform/engine/Time.h"

namespace Platform::Engine {
namespace {

// Built on first use and handed out by reference, so components append to and tests clear the same
// list. It outlives each test, which is why the fixture has to empty it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Writes "<object>.<callback>" for every callback it gets.
class Recorder : public Component {
public:
    std::string label;
    // The entry is recorded before the throw, so a failing Update still shows up in the list.
    bool throwInUpdate = false;

    // Worked out afresh for each callback: a label set after AddComponent names only the callbacks
    // that run later. A recorder whose entries read "configured.Awake" therefore had its label
    // before Awake ran.
    std::string Who() const { return label.empty() ? Name() : label; }
    void Awake() override { Calls().push_back(Who() + ".Awake"); }
    void OnEnable() override { Calls().push_back(Who() + ".OnEnable"); }
    void Start() override { Calls().push_back(Who() + ".Start"); }
    void FixedUpdate() override { Calls().push_back(Who() + ".FixedUpdate"); }
    void Update() override {
        Calls().push_back(Who() + ".Update");
        if (throwInUpdate) {
            throw std::runtime_error("burnt the toast");
        }
    }
    void LateUpdate() override { Calls().push_back(Who() + ".LateUpdate"); }
    void OnGUI() override { Calls().push_back(Who() + ".OnGUI"); }
    void OnDisable() override { Calls().push_back(Who() + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(Who() + ".OnDestroy"); }
    // Only pausing is recorded. Focus has no override here, so a focus change adds nothing to the
    // list.
    void OnApplicationPause(bool paused) override {
        Calls().push_back(Who() + (paused ? ".Pause" : ".Resume"));
    }
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
    // The default step equals the runtime's default fixed step of 0.02 s, which is why the
    // expected lists hold one FixedUpdate per component and Step.
    void Step(double seconds = 0.02) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }

    // Must stay declared before runtime: members are initialised in declaration order, and the
    // runtime takes this pointer in its constructor.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
};

TEST_F(RuntimeTest, LifecycleOrderAcrossObjects) {
    runtime.SetFixedDeltaTime(0.02f);
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Recorder>();
    // An active object's component wakes inside AddComponent, so both pairs are here before any
    // frame has run, and A is finished before B begins.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    Calls().clear();

    runtime.AddFrameHook(FramePhase::PhysicsStep, "physics", [] { Calls().push_back("physics"); });
    runtime.AddFrameHook(FramePhase::BeforeCanvasRender, "canvas", [] { Calls().push_back("canvas"); });
    Step(0.02);
    // Each phase goes through all the components before the next phase begins, so A and B
    // alternate instead of A running its whole frame first. The hooks land between phases:
    // "physics" after the one fixed step, "canvas" between LateUpdate and OnGUI.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate",
                                                 "physics", "A.Update", "B.Update", "A.LateUpdate",
                                                 "B.LateUpdate", "canvas", "A.OnGUI", "B.OnGUI"}));
    Calls().clear();

    a->SetActive(false);
    Object::DestroyImmediate(b);
    // Deactivating A gives it OnDisable alone, while destroying the still active B gives OnDisable
    // first and then OnDestroy. Both happen at once, without a frame.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.OnDisable", "B.OnDisable", "B.OnDestroy"}));
    Calls().clear();
    a->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.OnEnable"})) << "Awake and Start run once only";
    // Only the single Step counted; activating, deactivating and destroying do not advance the
    // frame count.
    EXPECT_EQ(runtime.FrameCount(), 1);
}

TEST_F(RuntimeTest, ComponentsOnInactiveObjectsWaitAndTemplatesConfigureBeforeAwake) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    // Adding to an object under an inactive parent attaches the component but calls nothing. Awake
    // is held back until the whole chain of parents is active.
    child->AddComponent<Recorder>();
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(Calls().empty());
    parent->SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Child.Awake", "Child.OnEnable"}));
    Calls().clear();

    const ObjectTemplate chef{"Chef", [](GameObject& root) {
                                  // The label is set after AddComponent returns, yet the expected
                                  // Awake already carries it. That works only because Instantiate
                                  // holds back every wake until this function has finished
                                  // building the tree.
                                  root.AddComponent<Recorder>()->label = "configured";
                                  GameObject* hat = GameObject::Create("Hat", &root.GetTransform());
                                  hat->AddComponent<Recorder>();
                              }};
    GameObject* made = runtime.Instantiate(chef, &parent->GetTransform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTransform().Parent(), &parent->GetTransform());
    // The root wakes completely before its child: Awake and OnEnable of one component stay
    // together instead of all Awakes coming first.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"configured.Awake", "configured.OnEnable", "Hat.Awake",
                                                 "Hat.OnEnable"}));
}

TEST_F(RuntimeTest, ObjectsTouchedWhileAScenesBuildsWakeWithIt) {
    GameObject* persistent = GameObject::Create("[AudioService]");
    runtime.DontDestroyOnLoad(persistent);
    GameObject* hidden = GameObject::Create("[Hidden]");
    hidden->SetActive(false);
    runtime.DontDestroyOnLoad(hidden);
    // The object is inactive, so nothing is recorded here and the list is still empty when the
    // scene builder checks it.
    hidden->AddComponent<Recorder>();
    // Neither object belongs to the scene being built. The add on the active one and the
    // activation of the hidden one must still wait until the builder returns.
    runtime.RegisterScene("Level", [&](Scene&) {
        persistent->AddComponent<Recorder>()->label = "late";
        hidden->SetActive(true);
        EXPECT_TRUE(Calls().empty()) << "nothing wakes before the scene is built";
    });
    ASSERT_TRUE(runtime.LoadScene("Level"));
    // LoadScene was called between frames, so the load is complete on return and the held wakes
    // have already run.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"late.Awake", "late.OnEnable", "[Hidden].Awake",
                                                 "[Hidden].OnEnable"}));
}

TEST_F(RuntimeTest, DeferredDestroyAndLiveness) {
    GameObject* object = GameObject::Create("Pan");
    Recorder* recorder = object->AddComponent<Recorder>();
    GameObject* lid = GameObject::Create("Lid", &object->GetTransform());
    const Handle<GameObject> objectHandle(object);
    const Handle<Recorder> recorderHandle(recorder);
    const Handle<GameObject> lidHandle(lid);
    // Uses a handle as an ordered key, so its ordering must not change when the object dies; the
    // lookup further down runs after the destroy.
    std::map<Handle<GameObject>, int> byObject{{objectHandle, 7}};
    // Uses up Start, so the list recorded after the destroy request holds only per-frame callbacks
    // and the teardown.
    Step();

    ASSERT_TRUE(Application::IsPlaying());
    Object::Destroy(object);
    EXPECT_TRUE(objectHandle) << "while playing, destroy waits for the end of the frame";
    Calls().clear();
    Step();
    // The doomed object still gets its full last frame. OnDisable and OnDestroy come after OnGUI
    // because the destroy queue is worked off at the end of the frame.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Pan.FixedUpdate", "Pan.Update", "Pan.LateUpdate",
                                                 "Pan.OnGUI", "Pan.OnDisable", "Pan.OnDestroy"}));
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(recorderHandle);
    EXPECT_FALSE(lidHandle) << "children go with their parent";
    EXPECT_EQ(objectHandle.Get(), nullptr);
    EXPECT_EQ(byObject.at(objectHandle), 7) << "identity stays a key";
    EXPECT_NE(objectHandle.InstanceId(), 0);
    EXPECT_EQ(GameObject::Find("Pan"), nullptr);
    // Zero covers the lid too: it was never destroyed by name but left with its parent.
    EXPECT_EQ(runtime.ObjectCount(), 0);

    Application::SetIsPlaying(false);
    GameObject* tool = GameObject::Create("Tool");
    const Handle<GameObject> toolHandle(tool);
    Object::Destroy(tool);
    EXPECT_FALSE(toolHandle) << "outside play, destroy is immediate";
    // The flag is set through a static call and not on this runtime, so it is put back for the
    // tests that need deferred destroys.
    Application::SetIsPlaying(true);
}

class SelfDestroyer : public Component {
public:
    void Update() override {
        // Destroys the component whose Update is still on the stack. The write to a member on the
        // next line is valid only because the runtime keeps dead components allocated until a safe
        // point.
        Object::DestroyImmediate(this);
        touched = true;  // the object must still be usable for the rest of the callback
    }
    bool touched = false;
};

class SingletonCopy : public Component {
public:
    void Awake() override {
        // The search already includes the component that is waking. The first copy finds 1 and
        // stays; the second finds 2 and asks for its own object to be destroyed. Passing true also
        // counts copies on inactive objects.
        if (Runtime::Current()->FindObjectsOfType<SingletonCopy>(true).size() > 1) {
            Object::Destroy(&GetGameObject());
        }
    }
};

TEST_F(RuntimeTest, DestroyInsideCallbacksIsSafe) {
    GameObject* object = GameObject::Create("Self");
    const Handle<SelfDestroyer> handle(object->AddComponent<SelfDestroyer>());
    Step();
    EXPECT_FALSE(handle);
    // Only the component went. Its object is still alive and can be asked for components.
    EXPECT_EQ(object->GetComponent<SelfDestroyer>(), nullptr);

    GameObject::Create("First")->AddComponent<SingletonCopy>();
    const Handle<GameObject> second(GameObject::Create("Second"));
    second->AddComponent<SingletonCopy>();
    // The second copy asked for its destroy during Awake, outside a frame; the request is carried
    // out at the end of this one.
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(runtime.FindObjectsOfType<SingletonCopy>().size(), 1u);
}

TEST_F(RuntimeTest, ExceptionInCallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    GameObject* bad = GameObject::Create("Bad");
    bad->AddComponent<Recorder>()->throwInUpdate = true;
    GameObject::Create("Good")->AddComponent<Recorder>();
    runtime.AddFrameHook(FramePhase::AfterUpdate, "pump", [] { throw std::runtime_error("pump broke"); });
    Step();
    EXPECT_TRUE(log.Contains("burnt the toast", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Update of \"Bad\"", LogLevel::Error));
    EXPECT_TRUE(log.Contains("pump broke", LogLevel::Error));
    // Good was added after Bad, so its Update proves that the pass went on beyond the component
    // that threw.
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "Good.Update"), Calls().end());
    // The component that threw is not switched off either: it still gets the later callbacks of
    // the same frame.
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "Bad.LateUpdate"), Calls().end());
}

TEST_F(RuntimeTest, LookupsInChildrenParentsAndScene) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", &root->GetTransform());
    GameObject* a1 = GameObject::Create("A1", &a->GetTransform());
    GameObject* b = GameObject::Create("B", &root->GetTransform());
    // The tree is Root with children A and B, and A1 below A. The recorders sit on A1 and B, so
    // switching A off hides the one on A1 without touching A1 itself.
    Recorder* onA1 = a1->AddComponent<Recorder>();
    Recorder* onB = b->AddComponent<Recorder>();
    a->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), onB) << "inactive children are skipped";
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), onA1) << "depth-first";
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{onA1, onB}));
    EXPECT_EQ(a1->GetComponentInParent<Transform>(true), &a1->GetTransform());
    // The search upwards starts on the component's own object, so a component can find itself.
    EXPECT_EQ(onA1->GetComponentInParent<Recorder>(true), onA1);
    EXPECT_EQ(runtime.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{onB}));
    EXPECT_EQ(runtime.FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{onA1, onB}));
    EXPECT_EQ(GameObject::Find("A1"), nullptr);
    EXPECT_EQ(GameObject::FindIncludingInactive("A1"), a1);
    // The path is relative to the transform and names one child per slash. It reaches A1 although
    // A is inactive, unlike GameObject::Find.
    EXPECT_EQ(root->GetTransform().Find("A/A1"), &a1->GetTransform());
    EXPECT_EQ(root->GetTransform().Find("A/Nope"), nullptr);
    b->SetTag("MainCamera");
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), b);

    b->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(b->GetTransform().GetSiblingIndex(), 0);
    // The children were A, B; moving B to the front makes them B, A, so index 1 is now A.
    EXPECT_EQ(root->GetTransform().GetChild(1), &a->GetTransform());
    // A1 is a descendant of Root, so taking it as parent would close a loop. SetParent refuses and
    // returns false.
    EXPECT_FALSE(root->GetTransform().SetParent(&a1->GetTransform())) << "no cycles";
}

TEST_F(RuntimeTest, TimeScaleSlowsGameTimeNotRealTime) {
    runtime.SetTimeScale(0.5f);
    Step(0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    runtime.SetTimeScale(0.0f);
    Step(2.0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    // The unscaled delta is the full 2 s: neither the zero time scale nor the cap on long frames
    // touches it.
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
    // Game time adds the scaled deltas: 0.1 * 0.5 + 2.0 * 0 = 0.05. Unscaled time adds 0.1 + 2.0 =
    // 2.1.
    EXPECT_NEAR(Time::TimeSeconds(), 0.05f, 1e-6f);
    EXPECT_NEAR(Time::UnscaledTime(), 2.1f, 1e-5f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.1, 1e-9);
    clock->Advance(0.5);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.6, 1e-9) << "real time keeps counting between frames";
    runtime.SetTimeScale(1.0f);
    Step(5.0);
    // At scale 1 the 5 s step would give a delta of 5; MaximumDeltaTime, 1/3 s by default, limits
    // it.
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 3.0f, 1e-6f) << "a long frame is capped";
}

TEST_F(RuntimeTest, ScenesReplaceObjectsButKeepPersistentOnes) {
    std::vector<std::string> events;
    runtime.SceneLoaded.Subscribe([&](Scene& scene) { events.push_back("loaded " + scene.Name()); });
    runtime.SceneUnloaded.Subscribe([&](Scene& scene) { events.push_back("unloaded " + scene.Name()); });
    runtime.RegisterScene("Boot", [](Scene&) {
        GameObject::Create("AppConfig")->AddComponent<Recorder>();
        GameObject* service = GameObject::Create("[AudioService]");
        // Takes the service out of the scene being built, so that unloading Boot leaves it alive
        // while AppConfig goes.
        Runtime::Current()->DontDestroyOnLoad(service);
    });
    runtime.RegisterScene("MainMenu", [](Scene&) { GameObject::Create("MenuBootstrap"); });
    StartupPhases::Clear();
    // Registered in the wrong order on purpose: the events checked later show that the phase
    // decides when a hook runs, not the order of registration.
    StartupPhases::Register(StartupPhase::AfterFirstScene, "after", [&] { events.push_back("after first"); });
    StartupPhases::Register(StartupPhase::SubsystemRegistration, "reset", [&] { events.push_back("reset"); });
    // A start-up hook that throws is logged by name and Boot still succeeds, so the hooks after it
    // run too.
    StartupPhases::Register(StartupPhase::BeforeFirstScene, "broken", [] { throw std::runtime_error("x"); });
    {
        LogCapture log;
        ASSERT_TRUE(runtime.Boot("Boot"));
        EXPECT_TRUE(log.Contains("start-up hook broken failed", LogLevel::Error));
    }
    // The registered hooks hold references to this test's local list, so they must not remain for
    // a later Boot.
    StartupPhases::Clear();
    EXPECT_EQ(runtime.ActiveScene()->Name(), "Boot");
    EXPECT_EQ(runtime.ActiveScene()->Path(), "Scenes/Boot");
    ASSERT_NE(GameObject::Find("AppConfig"), nullptr);
    // Kept to be asked after the unload: the Scene object must still exist then and report that it
    // is not loaded.
    Scene* boot = runtime.ActiveScene();

    runtime.AddFrameHook(FramePhase::AfterUpdate, "router", [&] {
        // The hook stays registered for the rest of the test. Without this check it would ask for
        // MainMenu in every frame and compete with the later load of Boot.
        if (Time::FrameCount() == 1) {
            runtime.LoadScene("MainMenu");
        }
    });
    Step();
    EXPECT_EQ(runtime.ActiveScene()->Name(), "MainMenu") << "a load asked mid-frame happens at its end";
    EXPECT_FALSE(boot->IsLoaded());
    EXPECT_EQ(GameObject::Find("AppConfig"), nullptr);
    EXPECT_NE(GameObject::Find("[AudioService]"), nullptr);
    EXPECT_NE(GameObject::Find("MenuBootstrap"), nullptr);
    // The old scene is unloaded before the new one is reported as loaded, and the AfterFirstScene
    // hook runs once, for Boot only.
    EXPECT_EQ(events, (std::vector<std::string>{"reset", "loaded Boot", "after first", "unloaded Boot",
                                                "loaded MainMenu"}));
    const std::shared_ptr<SceneLoadOperation> loading = runtime.LoadSceneAsync("Boot");
    ASSERT_NE(loading, nullptr);
    // Even between frames an asynchronous load only queues the request. The active scene stays
    // until the end of the next frame, when IsDone turns true.
    EXPECT_FALSE(loading->IsDone());
    EXPECT_EQ(runtime.ActiveScene()->Name(), "MainMenu");
    Step();
    EXPECT_TRUE(loading->IsDone());
    EXPECT_EQ(runtime.ActiveScene()->Name(), "Boot");

    LogCapture log;
    EXPECT_FALSE(runtime.LoadScene("Nowhere"));
    EXPECT_EQ(runtime.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("\"Nowhere\" is not registered", LogLevel::Error));
}

TEST_F(RuntimeTest, PauseAndFocusReachActiveComponents) {
    GameObject::Create("A")->AddComponent<Recorder>();
    GameObject* off = GameObject::Create("Off");
    off->AddComponent<Recorder>();
    off->SetActive(false);
    // Drops the Awake, OnEnable and OnDisable entries from the setup, leaving only what the two
    // messages cause.
    Calls().clear();
    runtime.SendApplicationPause(true);
    runtime.SendApplicationFocus(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Pause"}));
    EXPECT_FALSE(Application::HasFocus());
    runtime.SendApplicationFocus(true);
}

class CountingBase : public Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};
// Declares no Update of its own, so finding out which callbacks a type overrides has to take
// inherited overrides into account.
class InheritsUpdate : public CountingBase {};
// The override is private, so it cannot be named from outside the class. It can still be reached
// through the virtual call on Component.
class PrivateUpdate : public Component {
public:
    int updates = 0;

private:
    void Update() override { ++updates; }
};

// Something a component does from its Update, once.
class UpdateAction : public Component {
public:
    std::function<void()> action;
    void Update() override {
        if (action) {
            // Moved out and cleared before the call, so the action runs once and may set a new
            // action without replacing the function that is still running. The explicit nullptr is
            // needed because a moved-from std::function has no specified state.
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
};

// Not a Component, to show that the typed lists also work for a plain interface that a component
// happens to implement.
class Flavoured {
public:
    virtual ~Flavoured() = default;
};
class Seasoned : public Recorder, public Flavoured {};

TEST_F(RuntimeTest, TypedListsFollowAddsAndDestroysInEngineOrder) {
    GameObject* early = GameObject::Create("Early");
    Recorder* first = early->AddComponent<Recorder>();
    // The list is first asked for after some components exist: it starts with them.
    EXPECT_EQ(runtime.ComponentsOfType<Recorder>(), (std::vector<Recorder*>{first}));
    Seasoned* second = GameObject::Create("Second")->AddComponent<Seasoned>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    Recorder* third = hidden->AddComponent<Recorder>();
    // Lists the inactive third as well and takes in Seasoned as a Recorder. The list asked for
    // earlier has grown with the adds.
    EXPECT_EQ(runtime.ComponentsOfType<Recorder>(), (std::vector<Recorder*>{first, second, third}));
    EXPECT_EQ(runtime.ComponentsOfType<Flavoured>(), (std::vector<Flavoured*>{second})) << "an interface";
    EXPECT_EQ(runtime.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{first, second}));
    EXPECT_EQ(runtime.FindFirstObjectOfType<Recorder>(true), first);

    // Added and destroyed from inside a frame: seen, or gone, by whatever runs next.
    UpdateAction* actor = GameObject::Create("Actor")->AddComponent<UpdateAction>();
    Recorder* late = nullptr;
    actor->action = [&] {
        late = GameObject::Create("Late")->AddComponent<Recorder>();
        Object::DestroyImmediate(first);
        Object::Destroy(&second->GetGameObject());
        // At this point first is gone at once, second is only queued for destruction, and late has
        // already joined at the end.
        EXPECT_EQ(runtime.ComponentsOfType<Recorder>(), (std::vector<Recorder*>{second, third, late}))
            << "a deferred destroy keeps the component until the end of the frame";
    };
    Step();
    // The end of the frame destroyed second's object, which takes it out of both lists it was in,
    // Recorder and Flavoured.
    EXPECT_EQ(runtime.ComponentsOfType<Recorder>(), (std::vector<Recorder*>{third, late}));
    EXPECT_TRUE(runtime.ComponentsOfType<Flavoured>().empty());
    EXPECT_EQ(runtime.FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{third, late}));
}

TEST_F(RuntimeTest, HierarchyVersionMovesOnAddsDestroysAndNewParents) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    std::uint64_t seen = Runtime::HierarchyVersion();
    // Takes a new baseline at each call, so a check sees only what happened since the check before
    // it. The one false result covers both the move and the deactivation.
    auto moved = [&seen] {
        const std::uint64_t now = Runtime::HierarchyVersion();
        const bool changed = now != seen;
        seen = now;
        return changed;
    };
    Recorder* recorder = b->AddComponent<Recorder>();
    EXPECT_TRUE(moved()) << "component added";
    b->GetTransform().SetParent(&a->GetTransform());
    EXPECT_TRUE(moved()) << "new parent";
    b->GetTransform().SetPosition({1, 2, 3});
    a->SetActive(false);
    EXPECT_FALSE(moved()) << "poses and activity change no lookup";
    Object::DestroyImmediate(recorder);
    EXPECT_TRUE(moved()) << "component destroyed";
}

// Records its Update and LateUpdate; lets its Update sleep whenever asked to.
class Sleeper : public Component {
public:
    std::string label;
    // While this stays true, each Update that runs puts the callback back to sleep, so a wake buys
    // just one call.
    bool sleepAfterUpdate = false;
    void Update() override {
        Calls().push_back(label + ".Update");
        if (sleepAfterUpdate) {
            SleepFrameCallbacks(CallsUpdate);
        }
    }
    void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
};

class SleepTest : public RuntimeTest {
protected:
    Sleeper* Make(const std::string& label) {
        Sleeper* sleeper = GameObject::Create(label)->AddComponent<Sleeper>();
        sleeper->label = label;
        return sleeper;
    }
    // The callbacks of one frame.
    std::vector<std::string> Frame() {
        // Emptied first, so the result holds this frame alone; it is returned as a copy that the
        // next frame cannot change.
        Calls().clear();
        Step();
        return Calls();
    }
};

TEST_F(SleepTest, ASleepingUpdateIsPassedOverUntilWokenAndAWakeLaterInThePassRunsAtOnce) {
    Sleeper* early = Make("Early");
    UpdateAction* waker = GameObject::Create("Waker")->AddComponent<UpdateAction>();
    Sleeper* late = Make("Late");
    early->sleepAfterUpdate = true;
    late->sleepAfterUpdate = true;
    // Both sleepers still get this Update, at the end of which they go to sleep.
    Step();
    EXPECT_TRUE(early->FrameCallbacksAsleep(Component::CallsUpdate));
    EXPECT_FALSE(early->FrameCallbacksAsleep(Component::CallsLateUpdate));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Early.LateUpdate", "Late.LateUpdate"}))
        << "only the callback asked for sleeps";

    // Cleared before the wake; otherwise each would sleep again after one call and be missing from
    // the last frame checked.
    early->sleepAfterUpdate = false;
    late->sleepAfterUpdate = false;
    waker->action = [&] {
        early->WakeFrameCallbacks(Component::CallsUpdate);
        late->WakeFrameCallbacks(Component::CallsUpdate);
    };
    // The Update order is Early, Waker, Late. When the waker acts, the pass is already beyond
    // Early but has not reached Late, so only Late is called in this frame.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Late.Update", "Early.LateUpdate", "Late.LateUpdate"}))
        << "woken from earlier in the pass: called in it; from later: the next frame";
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Early.Update", "Late.Update", "Early.LateUpdate",
                                                 "Late.LateUpdate"}));
}

TEST_F(SleepTest, BeingEnabledAgainWakesAndListsStayInStepWhenOthersGo) {
    Sleeper* doomed = Make("Doomed");
    Sleeper* sleeper = Make("Sleeper");
    Make("Awake");
    // The Update list is Doomed, Sleeper, Awake, with the sleep flag at index 1. Once Doomed is
    // gone the flag has to move to index 0 with its component; left behind, it would silence Awake
    // instead.
    sleeper->sleepAfterUpdate = true;
    Step();
    sleeper->sleepAfterUpdate = false;

    // The list closes up behind a destroyed component: the sleeper still sleeps, the next one still runs.
    Object::DestroyImmediate(&doomed->GetGameObject());
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Awake.Update", "Sleeper.LateUpdate", "Awake.LateUpdate"}));
    EXPECT_TRUE(sleeper->FrameCallbacksAsleep(Component::CallsUpdate));

    // No wake is asked for here: being enabled again is enough to clear the sleep.
    sleeper->GetGameObject().SetActive(false);
    sleeper->GetGameObject().SetActive(true);
    EXPECT_FALSE(sleeper->FrameCallbacksAsleep(Component::CallsUpdate));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Sleeper.Update", "Awake.Update", "Sleeper.LateUpdate",
                                                 "Awake.LateUpdate"}));
}

TEST_F(SleepTest, ARuntimeThatAllowsNoSleepWakesEveryoneAndRefusesMore) {
    Sleeper* sleeper = Make("Sleeper");
    sleeper->sleepAfterUpdate = true;
    Step();
    ASSERT_TRUE(sleeper->FrameCallbacksAsleep(Component::CallsUpdate));
    runtime.SetFrameCallbackSleepAllowed(false);
    // Turning sleeping off wakes the callback at once, without waiting for a frame.
    EXPECT_FALSE(sleeper->FrameCallbacksAsleep(Component::CallsUpdate));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Sleeper.Update", "Sleeper.LateUpdate"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Sleeper.Update", "Sleeper.LateUpdate"}))
        << "asked to sleep again, it is still called";
    runtime.SetFrameCallbackSleepAllowed(true);
    // Allowing sleep again puts nobody to sleep by itself. This frame still calls Update, which
    // asks for sleep, and the next frame is the first to pass over it.
    Frame();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"Sleeper.LateUpdate"}));
}

TEST(RuntimeCallbacks, InheritedAndPrivateOverridesStillRun) {
    auto clock = std::make_shared<ManualClock>();
    Runtime runtime(clock);
    GameObject* object = GameObject::Create("Counter");
    InheritsUpdate* inherited = object->AddComponent<InheritsUpdate>();
    PrivateUpdate* hidden = object->AddComponent<PrivateUpdate>();
    // Update is the only callback overridden anywhere in the class chain, so the mask holds that
    // single bit.
    EXPECT_EQ(Component::FrameCallbacksOf<InheritsUpdate>(), static_cast<unsigned>(Component::CallsUpdate));
    for (int i = 0; i < 3; ++i) {
        clock->Advance(0.016);
        runtime.RunFrame();
    }
    EXPECT_EQ(inherited->updates, 3);
    EXPECT_EQ(hidden->updates, 3);
}

}  // namespace
}  // namespace Platform::Engine
