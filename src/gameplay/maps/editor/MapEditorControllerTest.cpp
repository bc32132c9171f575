/*
 * Drives the controller through a scene in which a new map has been launched, partly by direct
 * calls and partly by simulated mouse, touch and key input that takes effect as Frame() steps the
 * game. Results are read from the placed list, the exported document, the recorded status texts
 * and the camera's transform. The placed list and the document's entries are shared data, so
 * several tests check both after one action. Status texts accumulate across calls, which is why a
 * test clears them just before the action whose texts it compares. Tests of timed motion switch
 * the game to playing first and then count frames at sixty a second.
 */
#include "gameplay/maps/editor/MapEditorController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/maps/MapContentBoundsRules.h"
#include "gameplay/maps/editor/MapEditorTestScene.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Key.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Touchscreen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/canvas/InputField.h"

namespace Hobnook::Gameplay::MapEditor {
namespace {

using Maps::MapDocument;
using Platform::Engine::Quaternion;
using Platform::Input::Key;
using Platform::Engine::GameObject;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Testing::Entry;
using Testing::MapEditorScene;
using Mode = MapEditorController::EditorMode;

// Cells in front of the default camera (height 10, pitch 50, looking along +z).
Vector3 Cell(float x, float z) { return Vector3(x, 0.0f, z); }

// The types come back in list order, so one comparison covers which objects are left and where
// they stand in the list.
std::vector<std::string> PlacedTypes(const MapEditorController& controller) {
    std::vector<std::string> types;
    for (const MapEditorController::PlacedInstance& instance : controller.Placed()) {
        types.push_back(instance.Data->objectType);
    }
    return types;
}

// The base set-up has to run before the launch. Status listening starts last, so texts raised by
// the launch itself are not among those compared.
class MapEditorControllerTest : public MapEditorScene {
protected:
    void SetUp() override {
        MapEditorScene::SetUp();
        LaunchNewMap();
        ListenToStatus();
    }

    // The entry is a local that dies when this returns. That is fine because the controller keeps
    // its selection as an optional Entry value and not as the pointer it was given.
    void Select(const std::string& type) {
        const Entry entry = CatalogEntry(type);
        controller->SelectEntry(&entry);
    }
};

// ---------------------------------------------------------------- painting

TEST_F(MapEditorControllerTest, ADragOverThreeCellsPlacesThree) {
    Select("Base");
    // The points lie two units apart and each gets its own counter, so one stroke fills x = 0, 2
    // and 4 without the button being lifted.
    Drag({Cell(0, 8), Cell(2, 8), Cell(4, 8)});
    ASSERT_EQ(controller->PlacedCount(), 3);
    EXPECT_TRUE(controller->IsDirty());
    const MapDocument exported = controller->ExportDocument();
    ASSERT_EQ(exported.objects.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The expected x is 2 * i, so this also fixes the order: entries are exported in the order
        // in which the stroke placed them.
        EXPECT_NEAR(exported.objects[static_cast<std::size_t>(i)].worldPosition.x, 2.0f * i, 1e-3f);
        EXPECT_NEAR(exported.objects[static_cast<std::size_t>(i)].worldPosition.z, 8.0f, 1e-3f);
    }
}

TEST_F(MapEditorControllerTest, MovingBackAndForthInOneCellPlacesOnce) {
    Select("Base");
    // The points stray at most 0.4 in x and 0.3 in z from (0, 8), so all of them snap to the same
    // cell.
    Drag({Cell(0, 8), Cell(0.4f, 8), Cell(-0.4f, 8.3f), Cell(0.2f, 7.8f), Cell(0, 8)});
    EXPECT_EQ(controller->PlacedCount(), 1);
}

TEST_F(MapEditorControllerTest, ARefusedCellIsTriedAgainEveryFrameWithItsText) {
    Select("Base");
    // This click fills the cell, so the drag that follows can meet nothing but refusals.
    ClickAt(Cell(0, 8));
    ASSERT_EQ(controller->PlacedCount(), 1);
    statusTexts->clear();
    Drag({Cell(0, 8), Cell(0.2f, 8), Cell(-0.2f, 8)});  // press and two held frames on the same cell
    EXPECT_EQ(controller->PlacedCount(), 1);
    // One text for the press and one for each of the two held frames: a refused cell does not
    // count as painted, so holding the pointer there keeps trying it.
    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{"Cell occupied", "Cell occupied", "Cell occupied"}));
}

// ---------------------------------------------------------------- the map area

TEST_F(MapEditorControllerTest, AMapOutToTheEdgesOfTheAreaReadsBackWholeAndAStepPastIsRefused) {
    const float edge = Maps::MapContentBoundsRules::HalfExtent;
    struct Step {
        const char* type;
        bool withCatalogOffset;  // the shelf hangs 3 m up and 3.3 m behind its cell
        Vector3 at;
        float yaw;
        bool placed;
    };
    // Positions exactly on the edge count as inside, and the check uses the object's offset
    // position, not its cell. At yaw 0 the shelf's cell at z = 4 - edge puts the shelf at 0.7 -
    // edge, still inside. At yaw 270 the offset turns towards +x, giving edge - 4 + 3.3 = edge -
    // 0.7. The last shelf's cell is on the edge itself, so the shelf would hang 3.3 outside and is
    // refused.
    const Step steps[] = {
        {"floor_inside", false, Cell(-edge, -edge), 0.0f, true},
        {"floor_inside", false, Cell(edge, edge), 0.0f, true},
        {"Base", false, Cell(edge, -edge), 90.0f, true},
        {"spawn_flag", false, Cell(-edge, edge), 0.0f, true},
        {"shelf_papaertowel", true, Cell(0, 4.0f - edge), 0.0f, true},
        {"shelf_papaertowel", true, Cell(edge - 4.0f, 0), 270.0f, true},
        {"Base", false, Cell(edge + 2.0f, 0), 0.0f, false},
        {"floor_inside", false, Cell(0, -edge - 4.0f), 0.0f, false},
        {"shelf_papaertowel", true, Cell(4, -edge), 0.0f, false},
    };
    for (const Step& step : steps) {
        Entry entry = CatalogEntry(step.type);
        if (step.withCatalogOffset) {
            // The entry is replaced by the one from the loaded catalog so that its offset takes
            // part. The result is dereferenced unchecked, so the type must exist in that catalog.
            entry = *Maps::MapObjectCatalog::Load()->FindByObjectType(step.type);
        }
        controller->SelectEntry(&entry);
        statusTexts->clear();
        EXPECT_EQ(controller->PlaceAt(step.at, step.yaw), step.placed)
            << step.type << " at " << step.at.x << ", " << step.at.z;
        if (!step.placed) {
            // A refusal raises this one text and nothing else. The texts were cleared before the
            // attempt, so an extra message would fail the comparison.
            EXPECT_EQ(StatusTexts(), std::vector<std::string>{MapEditorController::OutsideMapAreaText});
        }
    }
    ASSERT_EQ(controller->PlacedCount(), 6);

    const MapDocument exported = controller->ExportDocument();
    // The export goes through JSON and back, which shows that the reader accepts the same
    // outermost positions that placing accepts.
    const MapDocument::ReadResult read = MapDocument::TryFromJson(exported.ToJson(true, true), true);
    ASSERT_TRUE(read.Ok());
    // The streamed message is evaluated only when the expectation fails, and then the list has at
    // least one warning, so front() is not called on an empty vector.
    EXPECT_TRUE(read.warnings.empty()) << read.warnings.front();
    ASSERT_EQ(read.doc.objects.size(), exported.objects.size());
    // Index 4 is the first shelf, the fifth object placed. Its cell is at height 0 and the offset
    // adds 3, so the stored position includes the catalog offset.
    EXPECT_NEAR(read.doc.objects[4].worldPosition.y, 3.0f, 1e-3f) << "the shelf kept its height";
}

// ---------------------------------------------------------------- layers and limits

TEST_F(MapEditorControllerTest, FloorCounterAndDecorShareACellButNotTheirOwnLayer) {
    struct Step {
        const char* type;
        bool placed;
        const char* refusal;
    };
    // The order matters: the first three steps fill the three layers of one cell and the last
    // three each meet a full layer. The stove is refused although no stove is there, because the
    // counter already holds that layer. Floors have a refusal text of their own.
    const Step steps[] = {
        {"floor_inside", true, nullptr},
        {"Base", true, nullptr},
        {"cabinet", true, nullptr},
        {"floor_inside", false, "Floor stack full on cell"},
        {"Stove", false, "Cell occupied"},
        {"cabinet", false, "Cell occupied"},
    };
    for (const Step& step : steps) {
        Select(step.type);
        statusTexts->clear();
        EXPECT_EQ(controller->PlaceAt(Cell(0, 8), 0.0f), step.placed) << step.type;
        if (step.refusal != nullptr) {
            EXPECT_EQ(StatusTexts(), std::vector<std::string>{step.refusal}) << step.type;
        }
    }
    EXPECT_EQ(PlacedTypes(*controller), (std::vector<std::string>{"floor_inside", "Base", "cabinet"}));
}

TEST_F(MapEditorControllerTest, ATypeAtItsMaximumIsRefusedAndBelowOneIsUnlimited) {
    struct Case {
        int maxCount;
        int attempts;
        int placed;
        std::vector<std::string> lastTexts;
    };
    // With a limit of 50 the 51st attempt fails and leaves its text. Limits of 0 and -3 both mean
    // no limit, so 60 and 55 attempts all succeed.
    const Case cases[] = {
        {50, 51, 50, {"Max count reached for Base (50)"}},
        {0, 60, 60, {}},
        {-3, 55, 55, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty map, otherwise the objects of the case before would count
        // towards the limit.
        controller->ClearAll(false);
        Entry entry = CatalogEntry("Base");
        entry.maxCount = c.maxCount;
        controller->SelectEntry(&entry);
        for (int i = 0; i < c.attempts; ++i) {
            // Clearing before each attempt leaves the texts of the final attempt alone for the
            // comparison after the loop.
            statusTexts->clear();
            // Ten cells to a row, two units apart: attempt 59 lands on (18, 10). No cell repeats,
            // so the limit is the one thing that can refuse a placement.
            controller->PlaceAt(Cell(2.0f * static_cast<float>(i % 10), 2.0f * static_cast<float>(i / 10)), 0.0f);
        }
        EXPECT_EQ(controller->PlacedCount(), c.placed) << "max " << c.maxCount;
        EXPECT_EQ(StatusTexts(), c.lastTexts) << "max " << c.maxCount;
        EXPECT_EQ(controller->CountPlacedOfType("base counter"), c.placed) << "aliases count as the type";
    }
}

// ---------------------------------------------------------------- delete, undo and dirty

TEST_F(MapEditorControllerTest, DeleteClicksTakeDecorThenCounterThenFloor) {
    for (const char* type : {"floor_inside", "Base", "cabinet"}) {
        Select(type);
        ASSERT_TRUE(controller->PlaceAt(Cell(0, 8), 0.0f)) << type;
    }
    controller->SetMode(Mode::Delete);
    // Each row lists what is left after one more click: decor goes first, then the counter, then
    // the floor. The click is off centre at (0.3, 8.2) and still hits the cell at (0, 8).
    const std::vector<std::vector<std::string>> expected = {
        {"floor_inside", "Base"}, {"floor_inside"}, {}};
    for (const std::vector<std::string>& left : expected) {
        ClickAt(Cell(0.3f, 8.2f));
        EXPECT_EQ(PlacedTypes(*controller), left);
    }
}

TEST_F(MapEditorControllerTest, TenOfElevenPlacementsUndoAndTheOldestStays) {
    Select("Base");
    // One placement more than MaxUndoLevels, so the record of the first one falls off the undo
    // stack while its object stays on the map.
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(controller->PlaceAt(Cell(2.0f * static_cast<float>(i), 8), 0.0f));
    }
    for (int left = 9; left >= 0; --left) {
        statusTexts->clear();
        EXPECT_TRUE(controller->TryUndo());
        // The number in the text is what remains after this undo, so it runs from 9 down to 0.
        EXPECT_EQ(StatusTexts(), std::vector<std::string>{"Undo place (" + std::to_string(left) + " left)"});
    }
    EXPECT_FALSE(controller->TryUndo());
    ASSERT_EQ(controller->PlacedCount(), 1);
    // The survivor is the placement at x = 0, the oldest. The document must agree with the placed
    // list, so it is checked as well.
    EXPECT_NEAR(controller->Placed()[0].Data->worldPosition.x, 0.0f, 1e-4f);
    EXPECT_EQ(controller->Document().objects.size(), 1u);
}

TEST_F(MapEditorControllerTest, UndoingADeleteRestoresItsPlaceInTheList) {
    Select("Base");
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(controller->PlaceAt(Cell(4.0f * static_cast<float>(i), 8), 0.0f));
    }
    // The shared pointer is kept to show that undo puts back the very same entry, not an equal
    // copy.
    const MapEditorController::EntryData third = controller->Placed()[2].Data;
    controller->TryDeleteAt(Cell(8, 8));
    ASSERT_EQ(controller->PlacedCount(), 4);
    statusTexts->clear();
    ASSERT_TRUE(controller->TryUndo());
    ASSERT_EQ(controller->PlacedCount(), 5);
    EXPECT_EQ(controller->Placed()[2].Data, third);
    EXPECT_TRUE(controller->Placed()[2].Node.IsAlive());
    // Five placements and one delete make six records. Undoing the delete uses one and leaves
    // five.
    EXPECT_EQ(StatusTexts(), std::vector<std::string>{"Undo delete (5 left)"});
    EXPECT_EQ(controller->ExportDocument().objects.size(), 5u);
}

TEST_F(MapEditorControllerTest, UndoBackToTheCleanStateClearsDirty) {
    ASSERT_FALSE(controller->IsDirty());
    Select("Base");
    ASSERT_TRUE(controller->PlaceAt(Cell(0, 8), 0.0f));
    ASSERT_TRUE(controller->IsDirty());
    ASSERT_TRUE(controller->TryUndo());
    // Dirty means different from the clean state, not merely touched: once the single placement is
    // undone, nothing is left to save.
    EXPECT_FALSE(controller->IsDirty());
}

TEST_F(MapEditorControllerTest, UndoKeysAreIgnoredWhileTypingOrUnderAModal) {
    Select("Base");
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(controller->PlaceAt(Cell(2.0f * static_cast<float>(i), 8), 0.0f));
    }
    // The keys are released and another frame is run, so the next call counts as a fresh press and
    // not as a key still held down.
    auto pressUndo = [this](Key modifier) {
        input.GetKeyboard().Press(modifier);
        input.GetKeyboard().Press(Key::Z);
        Frame();
        input.GetKeyboard().Release(Key::Z);
        input.GetKeyboard().Release(modifier);
        Frame();
    };
    bool modalOpen = true;
    // The flag is captured by reference, so setting modalOpen later changes the answer without
    // installing a new callback.
    controller->UiInputBlocked = [&modalOpen] { return modalOpen; };
    pressUndo(Key::LeftCtrl);
    EXPECT_EQ(controller->PlacedCount(), 4) << "a modal dialog is open";

    modalOpen = false;
    GameObject* field = GameObject::Create("Name field");
    field->AddComponent<Platform::UI::Canvas::InputField>();
    // The modal is closed by now, so the selected input field is the only thing left that can
    // block the shortcut.
    Platform::Input::EventSystem::EnsureExists()->SetSelectedObject(field);
    pressUndo(Key::RightCtrl);
    EXPECT_EQ(controller->PlacedCount(), 4) << "typing in a text field";

    Platform::Input::EventSystem::Current()->SetSelectedObject(nullptr);
    pressUndo(Key::LeftCtrl);
    EXPECT_EQ(controller->PlacedCount(), 3);
    pressUndo(Key::LeftCommand);
    EXPECT_EQ(controller->PlacedCount(), 2);
}

TEST_F(MapEditorControllerTest, AReadOnlyPreviewChangesNothingAndSaysWhyToDirectCalls) {
    Select("Base");
    ASSERT_TRUE(controller->PlaceAt(Cell(0, 8), 0.0f));
    controller->SetDeliverRules({{"cheese_burger", 1.0f}}, false);
    controller->SetReadOnly(true);
    statusTexts->clear();
    // In every mode one click goes to a free cell and one to the occupied cell, so both a
    // placement and a deletion would show in the count. Pointer input is dropped silently in
    // read-only mode.
    for (Mode mode : {Mode::Edit, Mode::Delete, Mode::FreeMove}) {
        controller->SetMode(mode);
        Select("Base");
        // Selecting an entry can switch the controller to Edit, so the mode under test is set
        // again before the clicks.
        controller->SetMode(mode);
        ClickAt(Cell(2, 8));
        ClickAt(Cell(0, 8));
    }
    EXPECT_EQ(controller->PlacedCount(), 1);
    EXPECT_TRUE(StatusTexts().empty());

    EXPECT_FALSE(controller->PlaceAt(Cell(4, 8), 0.0f));
    controller->TryDeleteAt(Cell(0, 8));
    controller->SetDeliverRules({{"meat_burger_complete", 0.5f}}, true);
    // A refused undo returns false without a text, so four direct calls leave just three messages.
    EXPECT_FALSE(controller->TryUndo());
    EXPECT_EQ(StatusTexts(), (std::vector<std::string>{"Preview mode — cannot place", "Preview mode — cannot delete",
                                                       "Preview mode — orders are read-only"}));
    EXPECT_EQ(controller->PlacedCount(), 1);
    ASSERT_EQ(controller->Document().deliverRules.size(), 1u);
    EXPECT_EQ(controller->Document().deliverRules[0].itemId, "cheese_burger");
}

// ---------------------------------------------------------------- load and export

TEST_F(MapEditorControllerTest, ExportStoresLiveHeadingsOfUprightObjectsAndAuthoredTilts) {
    MapDocument doc;
    doc.objects = {Maps::Testing::MapEntry("Base", 1, Cell(0, 8)), Maps::Testing::MapEntry("Base", 1, Cell(4, 8))};
    doc.objects[0].rotationDegrees = Vector3(0, -90, 0);
    doc.objects[1].rotationDegrees = Vector3(10, 45, 0);
    controller->LoadDocument(&doc);
    ASSERT_EQ(controller->PlacedCount(), 2);
    // The second object is turned to a live heading of 120 to show that a tilted object ignores it
    // on export.
    controller->Placed()[1].Node->GetTransform().SetRotation(Quaternion::Euler(0, 120, 0));
    Select("Base");
    ASSERT_TRUE(controller->PlaceAt(Cell(8, 8), 90.0f));

    const MapDocument exported = controller->ExportDocument();
    ASSERT_EQ(exported.objects.size(), 3u);
    // The upright object authored at -90 is stored as its live heading, 270. The one tilted by 10
    // degrees keeps its authored (10, 45, 0) despite the live turn. The freshly placed one stores
    // the yaw of 90 it was given.
    const Vector3 expected[] = {Vector3(0, 270, 0), Vector3(10, 45, 0), Vector3(0, 90, 0)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(exported.objects[i].rotationDegrees.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(exported.objects[i].rotationDegrees.y, expected[i].y, 1e-3f) << i;
        EXPECT_NEAR(exported.objects[i].rotationDegrees.z, expected[i].z, 1e-3f) << i;
    }
}

TEST_F(MapEditorControllerTest, ExportMidDropWritesTheFinalPose) {
    Platform::Engine::Application::SetIsPlaying(true);
    Select("Base");
    ASSERT_TRUE(controller->PlaceAt(Cell(2, 8), 0.0f));
    Frame(18);  // 0.3 s into the 0.7 s drop
    GameObject* node = controller->Placed()[0].Node.Get();
    ASSERT_TRUE(controller->IsAnimating(node));
    ASSERT_GT(node->GetTransform().Position().y, 0.01f) << "still in the air";

    const MapDocument exported = controller->ExportDocument();
    // The export must give the resting pose, because the live transform is still above the ground
    // and would otherwise be saved at that height.
    EXPECT_NEAR(exported.objects[0].worldPosition.x, 2.0f, 1e-4f);
    EXPECT_NEAR(exported.objects[0].worldPosition.y, 0.0f, 1e-4f);
    EXPECT_NEAR(exported.objects[0].worldPosition.z, 8.0f, 1e-4f);
    EXPECT_EQ(exported.objects[0].scale, Vector3::One());

    // 18 + 40 frames are about 0.97 s, past the end of the 0.7 s drop, so the node must now rest
    // exactly on its final position and scale.
    Frame(40);
    EXPECT_FALSE(controller->IsAnimating(node));
    EXPECT_EQ(node->GetTransform().Position(), Cell(2, 8));
    EXPECT_EQ(node->GetTransform().LocalScale(), Vector3::One());
}

TEST_F(MapEditorControllerTest, ObjectsTheBuilderSkipsAreDroppedLoudly) {
    MapDocument doc;
    doc.objects = {Maps::Testing::MapEntry("Base", 1, Cell(0, 8)),
                   Maps::Testing::MapEntry("", 1, Cell(4, 8))};
    doc.deliverRules = {{"cheese_burger", 1.0f}};
    log.Clear();
    controller->LoadDocument(&doc);
    EXPECT_EQ(controller->PlacedCount(), 1);
    EXPECT_EQ(controller->LastLoadDroppedCount(), 1);
    EXPECT_EQ(StatusTexts(), std::vector<std::string>{"1 object could not be loaded and will not be saved"});
    EXPECT_TRUE(log.Contains("[MapEditor] Load dropped 1 object(s)", Platform::Engine::LogLevel::Warning));
    // Losing an object while loading does not make the map dirty: what was built becomes the clean
    // state.
    EXPECT_FALSE(controller->IsDirty());
    const MapDocument exported = controller->ExportDocument();
    EXPECT_EQ(exported.objects.size(), 1u);
    ASSERT_EQ(exported.deliverRules.size(), 1u) << "the rules travel with the load";
}

TEST_F(MapEditorControllerTest, ALoadWhileTheGameRunsKeepsWhatItBuilt) {
    Platform::Engine::Application::SetIsPlaying(true);
    Select("floor_inside");
    ASSERT_TRUE(controller->PlaceAt(Cell(0, 8), 0.0f));
    Frame();
    MapDocument doc;
    doc.objects = {Maps::Testing::MapEntry("floor_inside", 0, Cell(4, 8)),
                   Maps::Testing::MapEntry("cabinet", 3, Cell(4, 8)), Maps::Testing::MapEntry("Base", 1, Cell(8, 8))};
    controller->LoadDocument(&doc);  // clears and rebuilds within one frame
    // Destruction is deferred while the game runs. This frame carries out what the load's clearing
    // asked for, and it must hit the old floor and none of the objects built in the same frame.
    Frame();
    ASSERT_EQ(controller->PlacedCount(), 3);
    for (const MapEditorController::PlacedInstance& instance : controller->Placed()) {
        EXPECT_TRUE(instance.Node.IsAlive()) << instance.Data->objectType;
    }
}

// ---------------------------------------------------------------- pictures

TEST_F(MapEditorControllerTest, APublishPictureIsClampedAndPutsCameraAndGhostBack) {
    Platform::Render::Camera* camera = controller->EditorCamera;
    const Vector3 position = camera->GetTransform().Position();
    const Quaternion rotation = camera->GetTransform().Rotation();
    const Entry entry = CatalogEntry("Base");
    controller->EnsureGhost(&entry, Cell(0, 8), 0.0f);
    ASSERT_NE(controller->Ghost(), nullptr);
    // It starts as true so that the check further down also fails if the camera never renders.
    bool ghostActiveWhileRendering = true;
    const auto id = Platform::Render::Camera::BeginCameraRendering.Subscribe(
        [&](Platform::Render::Camera&) { ghostActiveWhileRendering = controller->Ghost()->ActiveSelf(); });

    // Width and height are limited separately, so a 4:3 request of 4000 x 3000 becomes 1920 x 1080
    // and does not keep its proportions.
    const auto picture = controller->CapturePublishPreview(4000, 3000);
    // The handler refers to locals of this test, so it has to be removed before they go out of
    // scope.
    Platform::Render::Camera::BeginCameraRendering.Unsubscribe(id);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 1920);
    EXPECT_EQ(picture->Height(), 1080);
    EXPECT_EQ(picture->Name(), "MapEditorPreview");
    EXPECT_FALSE(ghostActiveWhileRendering);
    EXPECT_TRUE(controller->Ghost()->ActiveSelf());
    EXPECT_FALSE(camera->Orthographic());
    EXPECT_EQ(camera->GetTransform().Position(), position);
    EXPECT_TRUE(Quaternion::Approximately(camera->GetTransform().Rotation(), rotation));
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.1f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 200.0f);
    EXPECT_EQ(camera->TargetTexture(), nullptr);

    const auto small = controller->CapturePublishPreview(512, 288);
    EXPECT_EQ(small->Width(), 512);
    EXPECT_EQ(small->Height(), 288);
}

TEST_F(MapEditorControllerTest, AnEmptyMapIsFramedAsAnEightByEightBox) {
    // At aspect 1 half the width, 4, exceeds half the height, about 3.71. The orthographic size is
    // therefore 4 with a margin of 12 percent, which is 4.48.
    controller->FramePublishPreview(1.0f);
    Platform::Render::Camera* camera = controller->EditorCamera;
    EXPECT_TRUE(camera->Orthographic());
    // The box of 8 x 1 x 8 seen from 60 degrees is 8 wide and 7.43 high: the width decides.
    EXPECT_NEAR(camera->OrthographicSize(), 4.0f * 1.12f, 1e-3f);
    EXPECT_NEAR(camera->GetTransform().EulerAngles().x, 60.0f, 1e-3f);
}

// ---------------------------------------------------------------- camera

TEST_F(MapEditorControllerTest, EnteringEditLiftsALowPitchAndKeepsASafeOne) {
    struct Case {
        float pitch;
        float after;
    };
    for (const Case c : {Case{5.0f, 15.0f}, Case{60.0f, 60.0f}, Case{88.0f, 85.0f}}) {
        // The pitch is written straight to the transform, so SetMode has to read it from there and
        // bring its own stored pitch into line. The limits are 15 and 85. Later cases enter Edit
        // while already in it, so a repeated call must still correct the camera.
        controller->EditorCamera->GetTransform().SetRotation(Quaternion::Euler(c.pitch, 30.0f, 0.0f));
        controller->SetMode(Mode::Edit);
        EXPECT_NEAR(controller->EditorCamera->GetTransform().EulerAngles().x, c.after, 1e-3f) << c.pitch;
        EXPECT_NEAR(controller->CameraPitch(), c.after, 1e-3f) << c.pitch;
    }
}

TEST_F(MapEditorControllerTest, ATouchBegunOnTheHudNeverSteers) {
    input.SetTouchscreenPresent(true);
    controller->UiHitTest = [](const Vector2& point) { return point.x < 100.0f; };
    controller->SetMode(Mode::FreeMove);
    Frame();
    const Vector3 position = controller->EditorCamera->GetTransform().Position();
    const Quaternion rotation = controller->EditorCamera->GetTransform().Rotation();
    Platform::Input::Touchscreen& touch = input.GetTouchscreen();
    touch.BeginTouch(1, Vector2(50, 500));
    Frame();
    for (int i = 1; i <= 10; ++i) {
        // The first step already moves the finger to x = 110, off the HUD, and the last to 650.
        // What counts is where a touch began, not where it is now.
        touch.MoveTouch(1, Vector2(50.0f + 60.0f * static_cast<float>(i), 500.0f + 10.0f * static_cast<float>(i)));
        Frame();
    }
    EXPECT_EQ(controller->EditorCamera->GetTransform().Position(), position);
    EXPECT_TRUE(Quaternion::Approximately(controller->EditorCamera->GetTransform().Rotation(), rotation));

    // The first finger is still down. Because it began on the HUD it does not count, so the second
    // one acts as a single finger and turns the camera instead of panning.
    touch.BeginTouch(2, Vector2(600, 500));
    Frame();
    touch.MoveTouch(2, Vector2(700, 500));
    Frame();
    EXPECT_GT(controller->TargetCameraYaw(), 1.0f) << "a finger that began on the map turns the camera";
}

TEST_F(MapEditorControllerTest, WAndDTogetherMoveAtTenUnitsASecond) {
    const Vector3 start = controller->EditorCamera->GetTransform().Position();
    input.GetKeyboard().Press(Key::W);
    input.GetKeyboard().Press(Key::D);
    Frame(60);
    const Vector3 moved = controller->EditorCamera->GetTransform().Position() - start;
    // Sixty frames are one second. Without normalising the two axes the camera would cover about
    // 14.1 units. Its height stays the same although it looks down, because the movement follows
    // the ground.
    EXPECT_NEAR(moved.Magnitude(), 10.0f, 1e-2f);
    EXPECT_NEAR(moved.x, moved.z, 1e-3f) << "diagonal";
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
}

TEST_F(MapEditorControllerTest, FreeMovePitchStopsAtItsLimits) {
    controller->SetMode(Mode::FreeMove);
    Platform::Input::Mouse& mouse = input.GetMouse();
    mouse.MoveTo(Vector2(500, 500));
    Frame();
    mouse.LeftButton().Press();
    mouse.MoveTo(Vector2(500, -5000));  // down the screen: pitch rises
    Frame();
    // The limit applies to the target angle at once, while the camera's own pitch eases towards
    // it. That is why the current pitch is compared only after another 120 frames.
    EXPECT_FLOAT_EQ(controller->TargetCameraPitch(), 89.0f);
    mouse.MoveTo(Vector2(500, 20000));
    Frame();
    EXPECT_FLOAT_EQ(controller->TargetCameraPitch(), -10.0f);
    mouse.LeftButton().Release();
    Frame(120);
    EXPECT_NEAR(controller->CameraPitch(), -10.0f, 1e-2f);
}

TEST_F(MapEditorControllerTest, TwoMapFingersPanAndTheWheelOverTheHudDoesNotDolly) {
    controller->UiHitTest = [](const Vector2& point) { return point.x < 100.0f; };
    controller->SetMode(Mode::FreeMove);
    Platform::Input::Mouse& mouse = input.GetMouse();
    mouse.MoveTo(Vector2(50, 500));
    Frame();
    const Vector3 start = controller->EditorCamera->GetTransform().Position();
    mouse.AddScroll(Vector2(0, 120));
    Frame();
    EXPECT_EQ(controller->EditorCamera->GetTransform().Position(), start) << "the wheel over the HUD";
    mouse.MoveTo(Vector2(500, 500));
    Frame();
    mouse.AddScroll(Vector2(0, 120));
    Frame();
    EXPECT_GT(Vector3::Distance(controller->EditorCamera->GetTransform().Position(), start), 1.0f);

    input.SetTouchscreenPresent(true);
    Platform::Input::Touchscreen& touch = input.GetTouchscreen();
    touch.BeginTouch(1, Vector2(400, 500));
    touch.BeginTouch(2, Vector2(600, 500));
    // This frame lets both touches register at their starting points before they move.
    Frame();
    const Vector3 beforePan = controller->EditorCamera->GetTransform().Position();
    const float yaw = controller->TargetCameraYaw();
    touch.MoveTouch(1, Vector2(450, 500));
    touch.MoveTouch(2, Vector2(650, 500));
    Frame();
    const Vector3 panned = controller->EditorCamera->GetTransform().Position() - beforePan;
    // Both fingers move 50 pixels to the right, which at 0.02 units a pixel is one unit. The
    // camera goes left so that the ground appears to move right.
    EXPECT_NEAR(panned.x, -50.0f * 0.02f, 1e-3f) << "the ground follows the fingers";
    EXPECT_FLOAT_EQ(controller->TargetCameraYaw(), yaw) << "two fingers never turn";
}

// ---------------------------------------------------------------- presentation

TEST_F(MapEditorControllerTest, EditModeCollidersAreRestoredExactly) {
    controller->SetMode(Mode::Delete);
    Select("Base");  // back to Edit
    controller->SetMode(Mode::Delete);
    // Direct placement also works in Delete mode. Here it leaves the counter's colliders on, which
    // gives a known state to record before entering Edit.
    ASSERT_TRUE(controller->PlaceAt(Cell(0, 8), 0.0f));
    GameObject* node = controller->Placed()[0].Node.Get();
    // A collider that was off beforehand must still be off afterwards, so restoring cannot simply
    // enable everything under the node.
    auto* alwaysOff = node->AddComponent<Platform::Physics::BoxCollider>();
    alwaysOff->SetEnabled(false);
    const std::vector<Platform::Physics::Collider*> colliders =
        node->GetComponentsInChildren<Platform::Physics::Collider>(true);
    std::vector<bool> before;
    for (auto* c : colliders) {
        before.push_back(c->Enabled());
    }
    ASSERT_GE(colliders.size(), 2u);
    ASSERT_TRUE(before.front()) << "the counter's own collider starts on";

    controller->SetMode(Mode::Edit);
    for (auto* c : colliders) {
        EXPECT_FALSE(c->Enabled());
    }
    controller->SetMode(Mode::Delete);
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        EXPECT_EQ(colliders[i]->Enabled(), before[i]) << i;
    }
}

TEST_F(MapEditorControllerTest, AGhostWithoutATemplateIsASizedCube) {
    Entry entry;
    entry.objectType = "two_by_one";
    entry.gridCells = {2, 1};
    controller->EnsureGhost(&entry, Cell(2, 8), 0.0f);
    GameObject* ghost = controller->Ghost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->Name(), "Ghost_two_by_one");
    // Two cells by one at two units a cell give 4 x 2, with a fixed height of 0.5. The centre sits
    // at half that height, 0.25, so the cube stands on the ground.
    EXPECT_EQ(ghost->GetTransform().LocalScale(), Vector3(4.0f, 0.5f, 2.0f));
    EXPECT_EQ(ghost->GetTransform().Position(), Vector3(2.0f, 0.25f, 8.0f));
    for (auto* c : ghost->GetComponentsInChildren<Platform::Physics::Collider>(true)) {
        EXPECT_FALSE(c->Enabled());
    }
    controller->HideGhost();
    EXPECT_EQ(controller->Ghost(), nullptr);
}

TEST_F(MapEditorControllerTest, DeletingDuringTheDropDestroysAtTheEndOfThePop) {
    Platform::Engine::Application::SetIsPlaying(true);
    Select("Base");
    ASSERT_TRUE(controller->PlaceAt(Cell(0, 8), 0.0f));
    // A handle is kept because it can still be asked whether the object is alive after its
    // destruction.
    const Platform::Engine::Handle<GameObject> node = controller->Placed()[0].Node;
    Frame(6);
    ASSERT_TRUE(controller->IsAnimating(node.Get()));
    controller->TryDeleteAt(Cell(0, 8));
    // The object leaves the placed list at once, and its drop no longer counts as running. The
    // node itself stays for the closing animation: it is alive 3 frames later and gone after 30
    // more.
    EXPECT_EQ(controller->PlacedCount(), 0);
    EXPECT_FALSE(controller->IsAnimating(node.Get()));
    Frame(3);
    EXPECT_TRUE(node.IsAlive()) << "still popping out";
    Frame(30);
    EXPECT_FALSE(node.IsAlive());
}

}  // namespace
}  // namespace Hobnook::Gameplay::MapEditor
