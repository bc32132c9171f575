/*
 * Drives the map editor through its host: launching, placing, undoing, saving, preparing a test
 * play and closing. A launch takes explicit options or, with none, follows what MapFlowSession
 * holds, and several tests check what the session holds before and after. The fixture's controller
 * pointer belongs to the host launched last, so a test that calls MapEditorHost::Launch itself
 * must fetch the controller again before it uses Select or the pointer helpers.
 */
#include "gameplay/maps/editor/MapEditorHost.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/maps/UgcMapValidator.h"
#include "gameplay/maps/editor/MapEditorTestScene.h"
#include "gameplay/presentation/visuals/PastelKitchenBackdrop.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace Hobnook::Gameplay::MapEditor {
namespace {

using Maps::MapDocument;
using Maps::MapDraftStore;
using Maps::MapFlowSession;
using Platform::Render::Camera;
using Platform::Engine::GameObject;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Testing::Entry;
using Testing::MapEditorScene;

// A point on the ground plane, y = 0, given in world units and not in grid steps.
Vector3 Cell(float x, float z) { return Vector3(x, 0.0f, z); }

// Two documents are the same map when their texts without the draft block agree.
std::string MapText(const MapDocument& doc) { return doc.ToJson(false, false); }

// Each camera made here carries the main camera tag, so in the relaunch test the two cameras
// differ only in being enabled or not.
Camera* SceneCamera(const std::string& name) {
    GameObject* object = GameObject::Create(name);
    object->SetTag(Camera::MainCameraTag);
    return object->AddComponent<Camera>();
}

class MapEditorHostTest : public MapEditorScene {
protected:
    // An unknown type records a failure but does not end the test; a default-built entry is then
    // selected. The entry lives only for this call, so later placing must not depend on the
    // pointer.
    void Select(const std::string& type) {
        const Entry entry = CatalogEntry(type);
        controller->SelectEntry(&entry);
    }
};

// Two tagged cameras exist but one is already off, so the editor may count and later restore only
// the other.
TEST_F(MapEditorHostTest, RelaunchKeepsSceneCamerasOffAndClosingRestoresThem) {
    Camera* menuCamera = SceneCamera("Main Camera");
    Camera* offCamera = SceneCamera("Spare Camera");
    offCamera->SetEnabled(false);

    MapEditorHost* first = LaunchNewMap();
    // The handle can still be asked about the first host after the second launch, when the raw
    // pointer may no longer be used.
    const Platform::Engine::Handle<MapEditorHost> firstHandle(first);
    EXPECT_FALSE(menuCamera->Enabled());
    EXPECT_EQ(first->DisabledMainCameraCount(), 1);
    EXPECT_EQ(Camera::Main(), first->EditorCamera());

    bool menuCameraSeenOn = false;
    // The flag latches with |=, so a single rendering of the menu camera during the relaunch is
    // enough to fail. The callback refers to locals of this test and is therefore unsubscribed
    // right after the launch.
    const auto id = Camera::BeginCameraRendering.Subscribe([&](Camera& c) { menuCameraSeenOn |= &c == menuCamera; });
    MapEditorHost* second = LaunchNewMap();
    Camera::BeginCameraRendering.Unsubscribe(id);
    EXPECT_FALSE(firstHandle.IsAlive()) << "the old editor went at once";
    EXPECT_FALSE(menuCameraSeenOn);
    EXPECT_FALSE(menuCamera->Enabled());
    // The count is 1 again, not 0: the second editor has taken charge of the menu camera, which it
    // must switch back on at the close below.
    EXPECT_EQ(second->DisabledMainCameraCount(), 1);
    EXPECT_EQ(MapEditorHost::Current(), second);

    MapEditorHost::Close();
    EXPECT_EQ(MapEditorHost::Current(), nullptr);
    EXPECT_TRUE(menuCamera->Enabled());
    EXPECT_FALSE(offCamera->Enabled()) << "a camera the editor did not switch off stays off";
}

// The shell floor's visibility has to follow undo as well as placing, and it is read from the mesh
// renderer.
TEST_F(MapEditorHostTest, TheShellFloorHidesWhileTheMapHasFloorTiles) {
    MapEditorHost* host = LaunchNewMap();
    auto* floor = host->EditorFloor()->GetComponent<Platform::Render::MeshRenderer>();
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->Enabled());
    EXPECT_FLOAT_EQ(host->EditorFloor()->GetTransform().LocalPosition().y, -0.75f);
    EXPECT_EQ(floor->SharedMaterial()->Name(), "EditorFloor_Shell");

    Select("floor_inside");
    ASSERT_TRUE(controller->PlaceAt(Cell(0, 8), 0.0f));
    EXPECT_FALSE(floor->Enabled());
    // A counter goes on top of the undo history, so the first undo takes back only the counter.
    // The floor tile is still there and the shell floor must stay hidden; the second undo removes
    // the tile.
    Select("Base");
    ASSERT_TRUE(controller->PlaceAt(Cell(4, 8), 0.0f));
    ASSERT_TRUE(controller->TryUndo());
    EXPECT_FALSE(floor->Enabled());
    ASSERT_TRUE(controller->TryUndo());
    EXPECT_TRUE(floor->Enabled()) << "the last floor tile is gone";
    // The floor's object is active in its own right, so showing the floor depends on its renderer
    // alone.
    EXPECT_TRUE(host->EditorFloor()->ActiveSelf());
}

TEST_F(MapEditorHostTest, ManyChangesInOneFrameRebuildTheShadowOnce) {
    MapEditorHost* host = LaunchNewMap();
    // One frame settles a rebuild that the launch may still owe, so the count taken next is a
    // steady baseline.
    Frame();
    const int before = host->ShadowRebuildCount();
    Select("floor_inside");
    // Three tiles at x = 0, 4 and 8 are placed with no frame between them. The rebuild therefore
    // has to wait for the next frame, where the three changes cost one rebuild instead of three.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(controller->PlaceAt(Cell(4.0f * static_cast<float>(i), 8), 0.0f));
    }
    Frame();
    EXPECT_EQ(host->ShadowRebuildCount(), before + 1);
    auto* backdrop = host->EditorCamera()->GetGameObject().GetComponent<Environment::PastelKitchenBackdrop>();
    ASSERT_NE(backdrop, nullptr);
    Frame();
    EXPECT_EQ(host->ShadowRebuildCount(), before + 1) << "nothing changed";
}

// The two default rates, 0.7 and 0.3, add up to 1. Supplying them must not mark the map as
// changed, or an untouched new map would count as dirty.
TEST_F(MapEditorHostTest, ANewMapHasTheTwoDefaultRulesAndIsClean) {
    LaunchNewMap();
    const MapDocument doc = controller->Document();
    ASSERT_EQ(doc.deliverRules.size(), 2u);
    EXPECT_EQ(doc.deliverRules[0].itemId, "meat_burger_complete");
    EXPECT_FLOAT_EQ(doc.deliverRules[0].itemRate, 0.7f);
    EXPECT_EQ(doc.deliverRules[1].itemId, "cheese_burger");
    EXPECT_FLOAT_EQ(doc.deliverRules[1].itemRate, 0.3f);
    EXPECT_FALSE(controller->IsDirty());
    EXPECT_FALSE(controller->IsReadOnly());
    EXPECT_TRUE(doc.objects.empty());
}

// The application is not set to playing here, and the object is expected in place right after
// Launch, without stepping a frame.
TEST_F(MapEditorHostTest, AReadOnlyPreviewTestPlaysWithoutSavingADraft) {
    MapDocument map;
    map.objects = {Maps::Testing::MapEntry("Base", 1, Cell(0, 8))};
    MapEditorHost* host =
        MapEditorHost::Launch(MapEditorHost::LaunchOptions::ReadOnlyPreview("map_1", map.ToJson(true, false), "Theirs"));
    controller = host->Controller();
    ASSERT_TRUE(controller->IsReadOnly());
    EXPECT_EQ(controller->CurrentMode(), MapEditorController::EditorMode::FreeMove);
    ASSERT_EQ(controller->PlacedCount(), 1);

    // Preparing the test play hands the JSON to the session together with the map's id and the
    // intent to come back to the preview. For a read-only map this must leave the draft list empty
    // and put no draft block in the text.
    const std::string json = host->PrepareTestPlayJson();
    EXPECT_TRUE(MapDraftStore::ListDrafts().empty());
    EXPECT_EQ(json.find("_draft"), std::string::npos);
    EXPECT_TRUE(MapFlowSession::IsCustomMapContext());
    EXPECT_EQ(MapFlowSession::SourceJson(), json);
    EXPECT_EQ(MapFlowSession::MapId(), "map_1");
    EXPECT_EQ(MapFlowSession::ReturnEditorIntent(), MapFlowSession::Intent::EditorPreviewExisting);
}

TEST_F(MapEditorHostTest, APreviewWhoseBuildThrowsShowsTheErrorAndAnEmptyEditor) {
    // While the application plays, Launch returns with the preview still loading, so the frames
    // must be stepped for the build to go on.
    Platform::Engine::Application::SetIsPlaying(true);
    // The resolver for the spawn flag's template throws, which makes the build fail through an
    // exception and not through bad JSON.
    Maps::MapBuilder::SpawnFlagPrefabResolverOverride = [](const Maps::MapObjectCatalog*)
        -> const Platform::Engine::ObjectTemplate* { throw std::runtime_error("template store broke"); };
    MapDocument map;
    // The map also holds a plain counter that could be built, so a placed count of 0 at the end
    // shows that nothing of a failed map is kept.
    map.objects = {Maps::Testing::MapEntry("Base", 1, Cell(0, 8)),
                   Maps::Testing::MapEntry("spawn_flag", 1, Cell(2, 8))};
    MapEditorHost* host =
        MapEditorHost::Launch(MapEditorHost::LaunchOptions::ReadOnlyPreview("map_2", map.ToJson(true, false), "Bad"));
    controller = host->Controller();
    EXPECT_TRUE(host->IsPreviewLoading());
    // The limit of 20 frames turns a load that never ends into a failed check instead of a hanging
    // test.
    for (int i = 0; i < 20 && host->IsPreviewLoading(); ++i) {
        Frame();
    }
    EXPECT_FALSE(host->IsPreviewLoading());
    ASSERT_TRUE(host->PreviewLoadError().has_value());
    // The player gets a fixed sentence, while the exception's own text goes to the log, as checked
    // below.
    EXPECT_EQ(*host->PreviewLoadError(), "Cannot load map preview. Please go back and try another map.");
    EXPECT_EQ(controller->PlacedCount(), 0);
    EXPECT_TRUE(controller->IsReadOnly());
    EXPECT_TRUE(log.Contains("[MapEditorHost] Preview load failed: template store broke"));
}

TEST_F(MapEditorHostTest, APreviewBuildsOverSeveralFrames) {
    Platform::Engine::Application::SetIsPlaying(true);
    MapDocument map;
    // Twenty counters stand 2 units apart, from x = 0 to x = 38, enough that the build cannot
    // finish within two frames.
    for (int i = 0; i < 20; ++i) {
        map.objects.push_back(Maps::Testing::MapEntry("Base", 1, Cell(2.0f * static_cast<float>(i), 8)));
    }
    MapEditorHost* host =
        MapEditorHost::Launch(MapEditorHost::LaunchOptions::ReadOnlyPreview("map_3", map.ToJson(true, false), "Big"));
    controller = host->Controller();
    int frames = 0;
    // The limit of 50 frames ends the loop if loading never finishes; the placed count below would
    // then show what is lacking.
    while (host->IsPreviewLoading() && frames < 50) {
        Frame();
        ++frames;
    }
    EXPECT_GT(frames, 2);
    EXPECT_FALSE(host->PreviewLoadError().has_value());
    EXPECT_EQ(controller->PlacedCount(), 20);
    EXPECT_TRUE(controller->IsReadOnly());
}

TEST_F(MapEditorHostTest, TheEditorCameraBringsAListenerOnlyWhenTheSceneHasNone) {
    MapEditorHost* bare = LaunchNewMap();
    EXPECT_NE(bare->EditorCamera()->GetGameObject().GetComponent<Platform::Audio::AudioListener>(), nullptr);
    // Closed first, so that the second launch is judged by the listener on Ears alone.
    MapEditorHost::Close();

    GameObject::Create("Ears")->AddComponent<Platform::Audio::AudioListener>();
    MapEditorHost* withListener = LaunchNewMap();
    EXPECT_EQ(withListener->EditorCamera()->GetGameObject().GetComponent<Platform::Audio::AudioListener>(), nullptr);
}

// Both launches end with an empty map, but they differ in the rules: an edit whose draft is gone
// must not be given default rules, while a create gets both of them.
TEST_F(MapEditorHostTest, AMissingDraftOpensAnEditUnchangedAndACreateWithTheDefaultRules) {
    MapEditorHost* edit = MapEditorHost::Launch(MapEditorHost::LaunchOptions::Draft("draft_gone"));
    EXPECT_TRUE(edit->Controller()->Document().deliverRules.empty());
    EXPECT_EQ(edit->Controller()->PlacedCount(), 0);

    // With no options passed, the launch takes its purpose from the session, so the session has to
    // be set before it.
    MapFlowSession::BeginEditorCreateNew();
    MapEditorHost* create = MapEditorHost::Launch();
    EXPECT_EQ(create->Controller()->Document().deliverRules.size(), 2u);
    EXPECT_FALSE(create->Controller()->IsDirty());
}

TEST_F(MapEditorHostTest, APublishedMapOpensEditableWithItsIdentity) {
    MapDocument map;
    map.objects = {Maps::Testing::MapEntry("Base", 1, Cell(0, 8)), Maps::Testing::MapEntry("Stove", 1, Cell(2, 8))};
    // The export writes grid positions too, so the source must hold them for the texts to agree.
    // World (0, 8) divided by 2 gives (0, 4), and (2, 8) gives (1, 4).
    map.objects[0].gridPosition = Vector2(0, 4);  // the cells of a counter's grid of 2
    map.objects[1].gridPosition = Vector2(1, 4);
    map.deliverRules = {{"cheese_burger", 1.0f}};
    MapEditorHost* host = MapEditorHost::Launch(
        MapEditorHost::LaunchOptions::PublishedMap("map_9", map.ToJson(true, false), "Shop Kitchen"));
    controller = host->Controller();
    EXPECT_FALSE(controller->IsReadOnly());
    EXPECT_EQ(controller->CurrentMode(), MapEditorController::EditorMode::Edit);
    // The texts are compared without the draft block, so the title is checked separately.
    EXPECT_EQ(MapText(controller->ExportDocument()), MapText(map));
    EXPECT_EQ(controller->DraftTitle(), "Shop Kitchen");
    EXPECT_FALSE(MapFlowSession::HasSourceJson()) << "the JSON was taken";
}

// A kitchen built by pointer input in a bare scene survives a draft save, a
// reopening and the test play's JSON unchanged.
TEST_F(MapEditorHostTest, AKitchenPlacedByInputSurvivesDraftReloadAndTestPlay) {
    LaunchNewMap();
    Select("floor_inside");
    // The points lie 4 units apart and each is held for a frame, so this one drag lays three floor
    // tiles.
    Drag({Cell(-4, 8), Cell(0, 8), Cell(4, 8)});
    struct Station {
        const char* type;
        Vector3 at;
    };
    const Station stations[] = {
        {"bread", Cell(-4, 6)}, {"meat counter", Cell(-2, 6)}, {"plate", Cell(0, 6)},  {"Stove", Cell(2, 6)},
        {"Base", Cell(4, 6)},   {"Deliver", Cell(4, 10)},      {"Cutting", Cell(-4, 10)},
        {"spawn_flag", Cell(-2, 8)}, {"spawn_flag", Cell(2, 8)},
    };
    for (const Station& station : stations) {
        Select(station.type);
        ClickAt(station.at);
    }
    // Three floor tiles and nine stations make 12. A click that missed or was refused stops the
    // test here, before the later comparisons lose their meaning.
    ASSERT_EQ(controller->PlacedCount(), 12);
    const Maps::UgcMapValidator::Result verdict = controller->Validate();
    EXPECT_TRUE(verdict.ok) << verdict.ToString();

    MapEditorHost* host = MapEditorHost::Current();
    const MapDocument saved = host->SaveDraft(std::string("My Kitchen"));
    EXPECT_FALSE(controller->IsDirty());
    ASSERT_FALSE(saved.draftId.empty());
    EXPECT_EQ(saved.draftTitle, "My Kitchen");

    // Closing ends the controller as well, so both host and controller are fetched again from the
    // new launch.
    MapEditorHost::Close();
    host = MapEditorHost::Launch(MapEditorHost::LaunchOptions::Draft(saved.draftId));
    controller = host->Controller();
    EXPECT_FALSE(host->TakeLoadNotice().has_value());
    EXPECT_FALSE(controller->IsReadOnly());
    EXPECT_FALSE(controller->IsDirty());
    const MapDocument reopened = controller->ExportDocument();
    // The draft block is left out of this comparison; the draft's id and title are compared on
    // their own below.
    EXPECT_EQ(MapText(reopened), MapText(saved));
    EXPECT_EQ(reopened.draftId, saved.draftId);
    EXPECT_EQ(reopened.draftTitle, "My Kitchen");

    const std::string json = host->PrepareTestPlayJson();
    EXPECT_EQ(json.find("_draft"), std::string::npos);
    const MapDocument::ReadResult readBack = MapDocument::TryFromJson(json, false);
    // The error is read only when the check fails, since the streamed message is not evaluated on
    // success.
    ASSERT_TRUE(readBack.Ok()) << *readBack.error;
    EXPECT_EQ(MapText(readBack.doc), MapText(reopened));
    EXPECT_EQ(MapFlowSession::DraftId(), saved.draftId);
    EXPECT_EQ(MapFlowSession::MapName(), "My Kitchen");
    // A return is now pending in the session; the launch without options below depends on it.
    EXPECT_TRUE(MapFlowSession::HasReturnEditorSession());

    // Back from the test play: the editor opens the same map again.
    MapEditorHost::Close();
    host = MapEditorHost::Launch();
    controller = host->Controller();
    // The launch uses up the pending return and leaves an ordinary edit session, so the same
    // return is not taken twice.
    EXPECT_FALSE(MapFlowSession::HasReturnEditorSession());
    EXPECT_TRUE(MapFlowSession::IsEditorEditSession());
    EXPECT_EQ(MapText(controller->ExportDocument()), MapText(reopened));
    EXPECT_EQ(controller->DraftId(), saved.draftId);
    EXPECT_FALSE(controller->IsDirty());
}

}  // namespace
}  // namespace Hobnook::Gameplay::MapEditor
