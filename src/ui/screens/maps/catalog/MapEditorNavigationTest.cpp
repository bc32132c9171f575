/*
 * Checks how MapEditorNavigation moves between the map catalog, the editor and the main menu. A
 * launcher and a HUD hook that merely record their calls stand in for the real editor. The tests
 * click through a real catalog screen and then look at three things: what was launched, what the
 * static flow session holds, and which screen is current. Pending flags carry a request across a
 * scene load, so several tests check that they are set, read once and not left behind.
 */
#include "ui/screens/maps/catalog/MapEditorNavigation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "gameplay/maps/MapDocument.h"
#include "platform/engine/Handle.h"
#include "platform/render/Shader.h"
#include "shell/SceneRouter.h"
#include "shell/SceneTransitionOverlay.h"
#include "ui/screens/maps/catalog/CatalogTestScene.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Gameplay::Maps::MapDocument;
using Hobnook::Gameplay::Maps::MapDraftStore;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Platform::Engine::GameObject;

// The catalog with an editor launcher that records each launch, and the HUD
// attach that records the host it was given.
class MapEditorNavigationTest : public Testing::CatalogTestScene {
protected:
    void SetUp() override {
        CatalogTestScene::SetUp();
        // An empty object answers whatever the catalog asks for, so the drafts saved by a test are
        // the only maps with content.
        source->answer = [](const Testing::FakeCatalogSource::Request&) { return Ok(Json::object()); };
    }
    // Called only by tests that need a working editor; without it the launcher stays unset, which
    // is a case of its own.
    void InstallRecordingEditor() {
        MapEditorNavigation::SetEditorLauncher([this] {
            ++launches;
            // The intent is copied during the launch, so it shows what the session held at the
            // moment the editor started.
            launchedIntent = std::string(MapFlowSession::GetIntentName());
            host = GameObject::Create("EditorHost");
            return host;
        });
        // Keeps the address, which lets a test prove that the HUD went to the very object the
        // launcher returned.
        MapEditorNavigation::SetHudAttach([this](GameObject& attachedTo) { hudHost = &attachedTo; });
    }
    int launches = 0;
    std::string launchedIntent;
    GameObject* host = nullptr;
    GameObject* hudHost = nullptr;
};

TEST_F(MapEditorNavigationTest, CreateMyMapStartsANewMapInTheEditorAndTheCatalogMakesWay) {
    InstallRecordingEditor();
    CreateMapListScreen* screen = Open();
    ASSERT_EQ(Click("CreateMyMap"), Platform::UI::UiLayer::Document);
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(MapFlowSession::IsEditorCreateSession()) << launchedIntent;
    EXPECT_EQ(hudHost, host) << "the HUD attaches to the launched host";
    EXPECT_EQ(manager->CurrentScreen(), nullptr);
    EXPECT_FALSE(screen->IsScreenAlive()) << "the catalog gave up its work";
    // Outside a gameplay scene the editor opens at once, so no request is left waiting for the
    // menu.
    EXPECT_FALSE(MapEditorNavigation::PendingOpenEditor);
}

TEST_F(MapEditorNavigationTest, ADraftsEditOpensItsDocumentAndAMissingDraftSaysSo) {
    InstallRecordingEditor();
    MapDocument document;
    const MapDraftStore::DraftInfo draft = MapDraftStore::SaveDraft(&document, "Harbour");
    // Gives the draft a published map id, which the edit session must carry next to the draft's
    // own id.
    MapDraftStore::MarkPublished(draft.id, "pub-3");
    CreateMapListScreen* screen = Open();

    // An id that was never saved. The load fails before the launcher is reached and the catalog
    // stays open to show why.
    MapDraftStore::DraftInfo missing;
    missing.id = "gone";
    screen->OnEditDraft(missing);
    EXPECT_EQ(screen->StatusText(), "Failed to load draft gone");
    EXPECT_EQ(launches, 0);

    screen->PickMyMapFilter(2);
    // The list needs time to rebuild after the filter change before its edit button can be
    // clicked.
    Settle(0.1f);
    ASSERT_EQ(Click("Btn_Edit"), Platform::UI::UiLayer::Document);
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(MapFlowSession::IsEditorEditSession());
    EXPECT_EQ(MapFlowSession::DraftId(), draft.id);
    EXPECT_EQ(MapFlowSession::MapId(), "pub-3");
    EXPECT_EQ(MapFlowSession::MapName(), "Harbour");
    // Checked first because an empty source would also pass the search for "draft" that follows.
    EXPECT_FALSE(MapFlowSession::SourceJson().empty());
    EXPECT_EQ(MapFlowSession::SourceJson().find("draft"), std::string::npos) << "the draft block stays behind";
}

TEST_F(MapEditorNavigationTest, WithoutAnEditorOrWithAFailingOneTheCatalogStaysUsable) {
    CreateMapListScreen* screen = Open();
    // No launcher is installed, so the click can only produce a status text.
    Click("CreateMyMap");
    EXPECT_TRUE(screen->IsScreenAlive());
    EXPECT_EQ(screen->StatusText(), "Map editor unavailable");
    EXPECT_EQ(manager->CurrentScreen(), &screen->GetGameObject());

    // The exception must not escape OpenMapEditor. It becomes one log line: the warning prefix
    // followed by the exception's own text, "no grid".
    MapEditorNavigation::SetEditorLauncher([]() -> GameObject* { throw std::runtime_error("no grid"); });
    MapEditorNavigation::OpenMapEditor();
    EXPECT_EQ(manager->CurrentScreen(), &screen->GetGameObject()) << "a failed launch leaves the screen up";
    const std::string warning = std::string(MapEditorNavigation::LauncherFailedWarning) + "no grid";
    const auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const auto& line) { return line.text == warning; }), 1);
}

TEST_F(MapEditorNavigationTest, TheCatalogsOwnEditorExitRunsInsteadOfTheNavigation) {
    InstallRecordingEditor();
    CreateMapListScreen* screen = Open();
    int overridden = 0;
    // The override takes the whole request, so the installed launcher must stay at zero calls.
    screen->SetOpenMapEditorOverride([&] { ++overridden; });
    screen->OnNewMap();
    EXPECT_EQ(overridden, 1);
    EXPECT_EQ(launches, 0);
}

TEST_F(MapEditorNavigationTest, LeavingTheEditorEndsItsSessionAndAsksForTheCatalogOnce) {
    GameObject* editorHost = GameObject::Create("EditorHost");
    GameObject* editorHud = GameObject::Create("EditorHud");
    // Handles turn null once their object is destroyed, so they can be asked after the exit, when
    // the raw pointers may no longer be used.
    Platform::Engine::Handle<GameObject> hostHandle(editorHost);
    Platform::Engine::Handle<GameObject> hudHandle(editorHud);
    MapFlowSession::BeginEditorCreateNew();
    int menuLoads = 0;
    // Replaces the scene load with a counter. It refers to a local variable, and the ResetStatics
    // call below clears it before that variable goes out of scope.
    MapEditorNavigation::MainMenuNavigationOverride = [&] { ++menuLoads; };

    MapEditorNavigation::LeaveEditorForCatalog(editorHost, editorHud);
    // The hosts are checked after a frame has run, which gives deferred destruction time to
    // finish.
    Frame();
    EXPECT_EQ(menuLoads, 1);
    EXPECT_FALSE(MapFlowSession::IsEditorSession());
    EXPECT_FALSE(MapFlowSession::HasReturnEditorSession());
    EXPECT_EQ(hostHandle.Get(), nullptr);
    EXPECT_EQ(hudHandle.Get(), nullptr);
    EXPECT_TRUE(MapEditorNavigation::ConsumePendingOpenCreateMapList());
    EXPECT_FALSE(MapEditorNavigation::ConsumePendingOpenCreateMapList()) << "read once";

    MapEditorNavigation::PendingOpenEditor = true;
    MapEditorNavigation::ResetStatics();
    EXPECT_FALSE(MapEditorNavigation::PendingOpenEditor);
    EXPECT_FALSE(MapEditorNavigation::MainMenuNavigationOverride);
}

TEST_F(MapEditorNavigationTest, FromAGameplaySceneTheEditorWaitsForTheMainMenuToLoad) {
    InstallRecordingEditor();
    // Leaves no router in place, so the first request has no way to reach the main menu.
    Hobnook::Core::SceneRouter::ResetStatics();
    Hobnook::Core::SceneTransitionOverlay::RegisterShader();
    runtime.RegisterScene("Level_1_1_1", [](Platform::Engine::Scene&) {});
    runtime.LoadScene("Level_1_1_1");
    runtime.RunFrame();
    MapEditorNavigation::OpenMapEditor();
    EXPECT_FALSE(MapEditorNavigation::PendingOpenEditor) << "no router, no way to the menu: nothing is left pending";

    auto* router = GameObject::Create("[SceneRouter]")->AddComponent<Hobnook::Core::SceneRouter>();
    MapEditorNavigation::OpenMapEditor();
    // With a router present, the request is kept as a flag while the menu loads.
    EXPECT_TRUE(MapEditorNavigation::PendingOpenEditor);
    EXPECT_TRUE(router->IsLoading());
    EXPECT_EQ(launches, 0) << "the editor opens in the main menu, not over the match";
    // Cleared by hand so that the next call can show whether it sets the flag again during a
    // running load.
    MapEditorNavigation::PendingOpenEditor = false;
    MapEditorNavigation::OpenMapEditor();
    EXPECT_FALSE(MapEditorNavigation::PendingOpenEditor) << "a request while a scene loads is dropped";
    // At most 300 frames of 0.05 s, or 15 s of simulated time, for the transition to finish.
    for (int i = 0; i < 300 && router->IsLoading(); ++i) {
        Frame(0.05f);
    }
    EXPECT_EQ(runtime.ActiveScene()->Name(), "MainMenu");
    // This test made the router and registered the shader itself, so it also removes them; the
    // fixture knows of neither.
    Platform::Engine::Object::DestroyImmediate(&router->GetGameObject());
    Hobnook::Core::SceneRouter::ResetStatics();
    Platform::Render::Shader::ResetRegistry();
}

TEST_F(MapEditorNavigationTest, OpenCreateMapListShowsTheCatalogAsTheScreen) {
    // The screen isn't opened beforehand, so the one found below was created by this call.
    MapEditorNavigation::OpenCreateMapList();
    GameObject* current = manager->CurrentScreen();
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current->GetComponent<CreateMapListScreen>(), nullptr);
}

}  // namespace
}  // namespace HN::UI::Screens
