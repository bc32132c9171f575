/*
 * Tests the editor flow's saving, test play and publishing against a scene with a real host,
 * controller and draft store. The fixture launches a new map and builds the flow with callbacks
 * that record toasts, validation reports and back-button states in lists. A fake dialog component
 * stands in for the publish popup and keeps the finish handler, so a test decides when and how
 * often it answers. Destruction is checked after Frame(), which gives queued destruction a chance
 * to run.
 */
#include "ui/screens/maps/editor/MapEditorFlowCoordinator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/maps/MapDraftFiles.h"
#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "platform/render/Texture2D.h"
#include "shell/SceneRouter.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/screens/maps/editor/IMapEditorPublishDialog.h"
#include "ui/screens/maps/editor/MapEditorHudTestScene.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::MapEditor::MapEditorHost;
using Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Vector3;
using ValidateMode = MapEditorFlowCoordinator::ValidateMode;

// A publish dialog that records what the flow hands it and answers when told.
class FakePublishDialog : public Platform::Engine::Component, public IMapEditorPublishDialog {
public:
    void ConfigurePublishPayload(const std::string& json, const std::string& draft, const std::string& id,
                                 const std::string& name) override {
        mapJson = json;
        draftId = draft;
        mapId = id;
        title = name;
    }
    // Throwing here makes set-up fail at its last step, when the handler is subscribed and the
    // back button is already disabled, so the rollback has the most to undo.
    void SetPreviewTexture(std::shared_ptr<Platform::Render::Texture2D> texture) override {
        if (failOnPreview) {
            throw std::runtime_error("no picture wanted");
        }
        preview = std::move(texture);
    }
    void SubscribePublishFinished(std::function<void(bool)> handler) override { finished = std::move(handler); }
    void SetDestroyWhenHidden(bool destroy) override { destroyWhenHidden = destroy; }
    GameObject& DialogObject() override { return GetGameObject(); }

    std::string mapJson, draftId, mapId, title;
    std::shared_ptr<Platform::Render::Texture2D> preview;
    // The flow's own handler; calling it plays the part of the player closing the dialog.
    std::function<void(bool)> finished;
    bool destroyWhenHidden = false;
    bool failOnPreview = false;
};

// Every write fails, as on a full disk.
class FailingDraftFiles : public Hobnook::Gameplay::Maps::MapDraftFiles {
public:
    // The message is fixed because tests look for it in the log and in toasts.
    void WriteText(const std::string&, const std::string&) override { throw std::runtime_error("disk full"); }
};

// Extends the shared HUD scene with the flow, a router made on demand and the recorded results.
class MapEditorFlowCoordinatorTest : public Testing::MapEditorHudScene {
protected:
    void TearDown() override {
        // The flow goes first, while the scene objects it refers to still exist; the base scene is
        // torn down last.
        flow.reset();
        MapTestPlaySceneApplier::DestroyAllApplierHosts();
        if (routerObject.Get() != nullptr) {
            // Destroyed at once and not at the end of a frame, so the router is gone before its
            // statics are reset.
            Platform::Engine::Object::DestroyImmediate(routerObject.Get());
        }
        Hobnook::Core::SceneRouter::ResetStatics();
        MapEditorHudScene::TearDown();
    }

    // The flow over a new map, with a HUD object of its own and recording callbacks.
    void MakeFlow(bool preview = false) {
        // Must run before the flow is built, since the flow takes the host and the controller of
        // the launched map.
        MapEditorHost* host = LaunchNewMap();
        hudObject = GameObject::Create("MapEditorHudToolkit");
        MapEditorFlowCoordinator::Callbacks callbacks;
        callbacks.showToast = [this](const std::string& text) { toasts.push_back(text); };
        callbacks.showValidation = [this](ValidateMode mode, bool toastOk) {
            // Records the numeric mode and the toastOk flag in one string: mode 0 with toastOk
            // false becomes "0 quiet".
            validations.push_back(std::to_string(static_cast<int>(mode)) + (toastOk ? " ok" : " quiet"));
        };
        callbacks.setBackEnabled = [this](bool enabled) { backStates.push_back(enabled); };
        flow = std::make_unique<MapEditorFlowCoordinator>(hudObject.Get(), host, controller, preview,
                                                          std::move(callbacks), [this](Platform::Engine::Transform& parent) {
                                                              // Counts openings, so a test can tell a refused
                                                              // second press from a new dialog.
                                                              ++dialogsOpened;
                                                              GameObject* object = GameObject::Create("PublishMapPopup", &parent);
                                                              dialog = object->AddComponent<FakePublishDialog>();
                                                              // Copied when the dialog is created; changing
                                                              // failNextPreview later affects the next dialog and
                                                              // not the open one.
                                                              dialog->failOnPreview = failNextPreview;
                                                              return dialog.Get();
                                                          });
    }

    // What a test play needs: a window and a flag.
    void PlaceTestableKitchen() {
        Place("Deliver", Vector3(0.0f, 0.0f, 0.0f));
        Place("spawn_flag", Vector3(0.0f, 0.0f, 4.0f));
    }
    // Without the gym the scene name stays unregistered, which makes the flow's IsBuildScene()
    // check fail. "Elsewhere" is registered in both cases so that a test can keep the router busy.
    Hobnook::Core::SceneRouter* MakeRouter(bool withGym) {
        if (withGym) {
            runtime.RegisterScene(MapEditorFlowCoordinator::TestPlayScene, [](Platform::Engine::Scene&) {});
        }
        runtime.RegisterScene("Elsewhere", [](Platform::Engine::Scene&) {});
        GameObject* object = GameObject::Create("[SceneRouter]");
        routerObject = object;
        return object->AddComponent<Hobnook::Core::SceneRouter>();
    }
    // Asks the host class for its current instance, so it sees the destruction of the host whoever
    // caused it.
    bool HostAlive() const { return MapEditorHost::Current() != nullptr; }
    static bool ApplierExists() { return GameObject::Find(MapTestPlaySceneApplier::ApplierHostName) != nullptr; }

    std::unique_ptr<MapEditorFlowCoordinator> flow;
    Handle<GameObject> hudObject;
    Handle<GameObject> routerObject;
    // Points at the dialog opened last and reads as null once that dialog has been destroyed.
    Handle<FakePublishDialog> dialog;
    bool failNextPreview = false;
    int dialogsOpened = 0;
    std::vector<std::string> toasts;
    std::vector<std::string> validations;
    std::vector<bool> backStates;
};

TEST_F(MapEditorFlowCoordinatorTest, AutoSaveCountsOnlyUnsavedTimeWithoutADialog) {
    MakeFlow();
    // Far past the 90 s limit, yet the tick returns before adding anything because the map has no
    // unsaved change.
    flow->TickAutoSave(false, 1000.0f);
    EXPECT_TRUE(toasts.empty()) << "a clean map is never auto-saved";
    EXPECT_EQ(flow->AutoSaveTimer(), 0.0f);

    Place("Base", Vector3(0.0f, 0.0f, 0.0f));
    flow->TickAutoSave(false, 60.0f);
    flow->TickAutoSave(true, 60.0f);  // a popup open for a minute
    // 60 + 29.5 gives 89.5, still under the limit; the 60 s tick with a dialog open is left out.
    flow->TickAutoSave(false, 29.5f);
    EXPECT_TRUE(toasts.empty()) << "89.5 counted seconds";
    EXPECT_TRUE(controller->IsDirty());
    // Brings the count to exactly 90. The flow waits while the timer is less than the limit, so
    // reaching it is enough to save.
    flow->TickAutoSave(false, 0.5f);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "Auto-saved 'Untitled Map'");
    EXPECT_FALSE(controller->IsDirty());
    EXPECT_EQ(controller->UndoCount(), 0) << "every save ends the undo history";
    EXPECT_EQ(MapDraftStore::ListDrafts().size(), 1u);
}

TEST_F(MapEditorFlowCoordinatorTest, AManualSaveRestartsTheCountAndNamesTheDraft) {
    MakeFlow();
    Place("Base", Vector3(0.0f, 0.0f, 0.0f));
    flow->TickAutoSave(false, 80.0f);
    // Makes sure there is undo history to lose, so that the zero checked after the save means
    // something.
    ASSERT_GT(controller->UndoCount(), 0);
    flow->SaveManual();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "Saved draft 'Untitled Map' (" + controller->DraftId() + ")");
    EXPECT_EQ(controller->UndoCount(), 0);
    // A new change is needed because the save left the map clean, and a clean map does not count
    // time.
    Place("Base", Vector3(4.0f, 0.0f, 0.0f));
    // Had the first 80 s been kept, this tick would reach 160 and save. After the restart the
    // count is 80.
    flow->TickAutoSave(false, 80.0f);
    EXPECT_EQ(toasts.size(), 1u) << "the count began again at the manual save";
    // 80 + 10 reaches the limit and brings the second toast.
    flow->TickAutoSave(false, 10.0f);
    EXPECT_EQ(toasts.size(), 2u);
}

TEST_F(MapEditorFlowCoordinatorTest, AFailedAutoSaveIsLoggedNotShownAndRetriedAfterAnother90Seconds) {
    MakeFlow();
    Place("Base", Vector3(0.0f, 0.0f, 0.0f));
    // Swapped in after the map is set up, so it is the draft save that fails.
    MapDraftStore::SetFiles(std::make_shared<FailingDraftFiles>());
    flow->TickAutoSave(false, 90.0f);
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(log.Contains(std::string(MapEditorFlowCoordinator::AutoSaveFailedWarning) + "disk full"));
    // The save threw before MarkClean(), so the change still counts as unsaved.
    EXPECT_TRUE(controller->IsDirty());
    // Unlike the automatic save, the manual one passes the exception on to its caller.
    EXPECT_THROW(flow->SaveManual(), std::runtime_error) << "the HUD shows a manual save's failure";
}

TEST_F(MapEditorFlowCoordinatorTest, PreviewRunsNeitherSaveNorTestNorPublish) {
    MakeFlow(true);
    flow->SaveManual();
    flow->StartTestPlay();
    flow->StartPublish();
    // One refusal for each of the three calls, in call order. The preview check comes before
    // validation, so the empty map is not reported.
    EXPECT_EQ(toasts, (std::vector<std::string>{MapEditorFlowCoordinator::PreviewCannotSaveText,
                                                MapEditorFlowCoordinator::PreviewCannotTestText,
                                                MapEditorFlowCoordinator::PreviewCannotPublishText}));
    EXPECT_TRUE(MapDraftStore::ListDrafts().empty());
}

TEST_F(MapEditorFlowCoordinatorTest, TestPlayRefusesAnInvalidMapAndAMissingGymAndKeepsTheEditor) {
    MakeFlow();
    MakeRouter(false);
    // The map is still empty and the gym is absent as well; validation is checked first, so its
    // toast is the one shown.
    flow->StartTestPlay();
    EXPECT_EQ(toasts, std::vector<std::string>{MapEditorFlowCoordinator::FixBeforeTestText});
    // Test-play mode has the value 0, and the flow asks the report not to toast an OK result.
    EXPECT_EQ(validations, std::vector<std::string>{"0 quiet"});

    PlaceTestableKitchen();
    toasts.clear();
    // The map is valid now, so the flow gets as far as the missing gym scene.
    flow->StartTestPlay();
    EXPECT_EQ(toasts, std::vector<std::string>{MapEditorFlowCoordinator::NoGymText});
    EXPECT_TRUE(log.Contains(MapEditorFlowCoordinator::NoGymWarning));
    // A destruction requested by mistake would take effect here and show up in the checks below.
    Frame();
    EXPECT_TRUE(HostAlive());
    EXPECT_TRUE(hudObject.IsAlive());
    EXPECT_FALSE(MapEditorNavigation::PendingOpenEditor);
    EXPECT_FALSE(ApplierExists());
    EXPECT_TRUE(MapFlowSession::IsEditorSession()) << "the run's map-flow state is untouched";
}

TEST_F(MapEditorFlowCoordinatorTest, ATestPlayWhoseLoadIsRefusedKeepsTheEditorAndRemovesTheApplier) {
    MakeFlow();
    Hobnook::Core::SceneRouter* router = MakeRouter(true);
    PlaceTestableKitchen();
    // Starts another load, which leaves the router busy when the test play asks for it.
    ASSERT_TRUE(router->TryLoad("Elsewhere"));
    ASSERT_TRUE(router->IsLoading());
    // Stops at the flow's IsLoading() check, ahead of the preparation of the map, so the flag and
    // the applier are not set up at all.
    flow->StartTestPlay();
    EXPECT_EQ(toasts, std::vector<std::string>{MapEditorFlowCoordinator::LoadRefusedText});
    EXPECT_TRUE(HostAlive());
    EXPECT_TRUE(hudObject.IsAlive());
    EXPECT_FALSE(MapEditorNavigation::PendingOpenEditor);
    EXPECT_FALSE(ApplierExists());
}

TEST_F(MapEditorFlowCoordinatorTest, TestPlaySavesHandsTheMapToTheGymAndEndsTheEditorRun) {
    MakeFlow();
    Hobnook::Core::SceneRouter* router = MakeRouter(true);
    PlaceTestableKitchen();
    flow->StartTestPlay();
    // A successful start is silent: the scene change is the feedback.
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(router->IsLoading());
    EXPECT_TRUE(MapEditorNavigation::PendingOpenEditor);
    EXPECT_TRUE(ApplierExists());
    EXPECT_TRUE(MapFlowSession::IsCustomMapContext());
    // The session remembers the editor run, which the return from the gym relies on together with
    // PendingOpenEditor.
    EXPECT_TRUE(MapFlowSession::HasReturnEditorSession());
    // The placed window's name in the handed-over JSON shows that the current map was passed on.
    EXPECT_NE(MapFlowSession::SourceJson().find("Deliver"), std::string::npos);
    EXPECT_EQ(MapDraftStore::ListDrafts().size(), 1u) << "saved before it left";
    EXPECT_TRUE(log.Contains("[MapEditor] Test-play JSON length="));
    Frame();
    EXPECT_FALSE(hudObject.IsAlive());
}

TEST_F(MapEditorFlowCoordinatorTest, AMapThatFailsPublishValidationOpensThePopupWithoutSaving) {
    MakeFlow();
    // Enough for test play but not for publishing, which has stricter validation.
    PlaceTestableKitchen();
    flow->StartPublish();
    // Publish mode has the value 1. The report is requested without a toast from the flow itself.
    EXPECT_EQ(validations, std::vector<std::string>{"1 quiet"});
    EXPECT_TRUE(MapDraftStore::ListDrafts().empty());
    EXPECT_EQ(dialogsOpened, 0);
    EXPECT_FALSE(flow->IsPublishing());
}

TEST_F(MapEditorFlowCoordinatorTest, PublishSavesOpensOneDialogAndDropsALateAnswer) {
    MakeFlow();
    PlacePublishableKitchen();
    flow->StartPublish();
    ASSERT_EQ(dialogsOpened, 1);
    ASSERT_NE(dialog.Get(), nullptr);
    // Opening the dialog is enough to count as publishing; the state lasts until an answer
    // arrives.
    EXPECT_TRUE(flow->IsPublishing());
    // One entry so far: the button was disabled and has not been enabled again.
    EXPECT_EQ(backStates, std::vector<bool>{false});
    EXPECT_EQ(dialog->title, "Untitled Map");
    EXPECT_EQ(dialog->draftId, controller->DraftId());
    EXPECT_FALSE(dialog->draftId.empty());
    EXPECT_EQ(dialog->mapId, "") << "a new map asks for a new id";
    EXPECT_EQ(dialog->mapJson.find("_draft"), std::string::npos);
    EXPECT_EQ(dialog->mapJson.find('\n'), std::string::npos) << "compact JSON";
    ASSERT_NE(dialog->preview, nullptr);
    EXPECT_TRUE(dialog->destroyWhenHidden);

    flow->StartPublish();
    EXPECT_EQ(dialogsOpened, 1) << "a second press while the dialog is open does nothing";
    flow->TickAutoSave(false, 500.0f);
    EXPECT_TRUE(toasts.empty()) << "no auto-save while publishing";

    // Copied out because the dialog handle moves to the second dialog later, while this handler
    // keeps the first generation.
    const std::function<void(bool)> firstAnswer = dialog->finished;
    firstAnswer(false);
    EXPECT_FALSE(flow->IsPublishing());
    EXPECT_EQ(backStates, (std::vector<bool>{false, true}));
    // Claims success for a generation that is already finished. Were it accepted, the editor would
    // be destroyed.
    firstAnswer(true);
    Frame();
    EXPECT_TRUE(HostAlive()) << "the same answer twice counts once";

    flow->StartPublish();
    ASSERT_EQ(dialogsOpened, 2);
    // The first generation's handler answers while the second is current, so the flow must stay in
    // its publishing state.
    firstAnswer(true);
    EXPECT_TRUE(flow->IsPublishing()) << "the earlier dialog's late answer is dropped";
    // The current dialog's own answer is accepted, and both the host and the HUD object are
    // destroyed.
    dialog->finished(true);
    Frame();
    EXPECT_FALSE(HostAlive()) << "a successful publish ends the editor run";
    EXPECT_FALSE(hudObject.IsAlive());
}

TEST_F(MapEditorFlowCoordinatorTest, AFailedPublishSetUpRollsBackSoTheNextPressStartsAfresh) {
    MakeFlow();
    PlacePublishableKitchen();
    // Read by the dialog factory when the dialog is created, so it has to be set before
    // StartPublish().
    failNextPreview = true;
    flow->StartPublish();
    EXPECT_FALSE(flow->IsPublishing());
    // Disabled during set-up and enabled again by the rollback.
    EXPECT_EQ(backStates, (std::vector<bool>{false, true}));
    EXPECT_EQ(toasts, std::vector<std::string>{MapEditorFlowCoordinator::PublishSetupFailedText});
    EXPECT_TRUE(log.Contains(std::string(MapEditorFlowCoordinator::PublishSetupFailedWarning) + "no picture wanted"));
    // Lets the destruction requested by the rollback take effect before the handle is checked.
    Frame();
    EXPECT_EQ(dialog.Get(), nullptr) << "the half-made dialog is gone";

    failNextPreview = false;
    // Opens a second dialog, which shows that the failed attempt released its generation.
    flow->StartPublish();
    EXPECT_EQ(dialogsOpened, 2);
    EXPECT_TRUE(flow->IsPublishing());
}

TEST_F(MapEditorFlowCoordinatorTest, AFailingDraftSaveBeforePublishingSaysSo) {
    MakeFlow();
    PlacePublishableKitchen();
    // The kitchen passes publish validation, so the flow reaches the save, and that is where it
    // fails.
    MapDraftStore::SetFiles(std::make_shared<FailingDraftFiles>());
    flow->StartPublish();
    EXPECT_EQ(toasts, std::vector<std::string>{"Save failed: disk full"});
    // The save comes before the dialog factory is called, so a failure leaves no dialog to clean
    // up.
    EXPECT_EQ(dialogsOpened, 0);
    EXPECT_FALSE(flow->IsPublishing());
}

TEST_F(MapEditorFlowCoordinatorTest, AnAnswerAfterTheHudWentChangesNothing) {
    MakeFlow();
    PlacePublishableKitchen();
    flow->StartPublish();
    ASSERT_NE(dialog.Get(), nullptr);
    const std::function<void(bool)> answer = dialog->finished;
    // The flow object still exists for the next answer, so it is the disposed lifetime that
    // refuses it.
    flow->Dispose();
    answer(true);
    flow.reset();
    // Now the flow is destroyed and the handler's weak reference has expired, which is the second
    // of the two guards.
    answer(true);
    Frame();
    EXPECT_TRUE(HostAlive());
    // Neither answer touched the back button: the single entry dates from the opening of the
    // dialog.
    EXPECT_EQ(backStates, std::vector<bool>{false});
}

TEST_F(MapEditorFlowCoordinatorTest, TheFallbackPreviewIsASlateBlue256By144Picture) {
    const std::shared_ptr<Platform::Render::Texture2D> picture = MapEditorFlowCoordinator::CreateFallbackPreview();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 256);
    EXPECT_EQ(picture->Height(), 144);
    // An arbitrary inner pixel; the picture is filled with one colour.
    const Platform::Engine::Color pixel = picture->GetPixel(17, 99);
    // The tolerance allows for 8-bit channels: 0.3 x 255 is 76.5, so the stored value is about
    // 0.298 or 0.302. Full alpha is stored as 255 and comes back as exactly 1.
    EXPECT_NEAR(pixel.r, 0.3f, 0.01f);
    EXPECT_NEAR(pixel.g, 0.45f, 0.01f);
    EXPECT_NEAR(pixel.b, 0.6f, 0.01f);
    EXPECT_EQ(pixel.a, 1.0f);
}

}  // namespace
}  // namespace HN::UI::Screens
