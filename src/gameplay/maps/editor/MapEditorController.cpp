/*
 * Runs the in-game map editor: each frame it turns keyboard, mouse and touch input into camera
 * moves, painting, deleting and undo, and it loads, exports and photographs whole maps. Every
 * placed object is a scene node paired with a shared data entry; the placed list and the
 * document's object list hold the same entries, and an export refreshes them from the live nodes.
 * Edits go through the placement gate, then the undo stack, then the change events. The dirty
 * state compares an exported snapshot with the last clean one, so loads and saves must renew that
 * baseline.
 */
#include "gameplay/maps/editor/MapEditorController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "gameplay/maps/CounterPlacementResolver.h"
#include "gameplay/maps/MapContentBoundsRules.h"
#include "gameplay/maps/MapEditorGrid.h"
#include "gameplay/maps/UgcMapPlaceGate.h"
#include "gameplay/maps/editor/MapEditorCameraPose.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "gameplay/maps/editor/MapEditorLoadRules.h"
#include "gameplay/maps/editor/MapEditorPictureRules.h"
#include "gameplay/presentation/visuals/RuntimeAssetOwner.h"
#include "platform/engine/Application.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Runtime.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"
#include "platform/fx/ParticleSystemRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerTable.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/TextField.h"
#include "platform/ui/document/UIDocument.h"

namespace Hobnook::Gameplay::MapEditor {

using Maps::CounterPlacementResolver;
using Maps::MapBuilder;
using Maps::MapDocument;
using Maps::MapEditorGrid;
using Maps::UgcMapPlaceGate;
using Platform::Engine::Application;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Mathf;
using Platform::Engine::Quaternion;
using Platform::Engine::Ray;
using Platform::Input::InputSystem;
using Platform::Input::Key;
using Platform::Physics::Collider;
using Platform::Render::Camera;
using StationKind = Kitchen::LevelDefinition::StationKind;

namespace {

// Speeds are world units per second. ApplyPlanarCameraMove multiplies them by the unscaled frame
// time, so a tenth of a second at 10 moves the camera by 1 unit.
constexpr float KeyboardMoveSpeed = 10.0f;
constexpr float JoystickMoveSpeed = 8.0f;
// World units per unit of pointer travel: a drag of 50 shifts a perspective camera by 1. The
// orthographic factor below is first multiplied by the camera's orthographic size, which keeps
// panning in step with the zoom; size 10 gives a scale of 0.025.
constexpr float PerspectivePanScale = 0.02f;
constexpr float OrthographicPanFactor = 0.0025f;
constexpr float DollyPerScrollUnit = 0.01f;
// Compared with a squared length, so it treats vectors shorter than about 0.00001 as zero.
constexpr float NearlyZeroSqr = 1e-10f;

// Replaces the first {0} in the pattern with the count, so "{0} left" with 3 gives "3 left". A
// pattern without the placeholder comes back unchanged.
std::string FillCount(std::string_view pattern, int count) {
    std::string text(pattern);
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, std::to_string(count));
    }
    return text;
}

bool NearlyZero(const MapEditorController::Vector3& v) { return v.SqrMagnitude() < NearlyZeroSqr; }

std::string JoinErrors(const std::vector<std::string>& errors) {
    std::string joined;
    for (const std::string& error : errors) {
        if (!joined.empty()) {
            joined += "; ";
        }
        joined += error;
    }
    return joined;
}

std::string LowerCopy(std::string_view text) { return Platform::Engine::AsciiText::ToLower(text); }

}  // namespace

// ============================================================ set-up

void MapEditorController::Awake() {
    // The parent, catalog and camera may have been assigned beforehand; defaults are looked up
    // only for those still empty.
    if (MapParent == nullptr) {
        MapParent = MapBuilder::FindOrCreateCountersRoot(DefaultObjectsParentName);
    }
    if (!Catalog) {
        Catalog = Maps::MapObjectCatalog::Load();
    }
    if (EditorCamera == nullptr) {
        EditorCamera = Camera::Main();
    }
    // Takes over the angles the camera already has. Without this the first smoothed free-move
    // frame would turn it towards whatever the stored targets held.
    SyncCameraAnglesFromTransform();
}

// Drops the input state that spans frames. Touches that end while the component is disabled are
// not seen here, so remembered origins could otherwise be applied to later fingers that reuse the
// same ids.
void MapEditorController::OnDisable() {
    _touchOrigins.clear();
    _cameraTouchscreen = nullptr;
    _freeMoveRotating = false;
}

void MapEditorController::OnDestroy() {
    HideGhost();
    _ghostMaterial.reset();
}

// ============================================================ document mirror

MapDocument MapEditorController::Document() const {
    // The objects live in _documentObjects, not in _document, so the clone's own list is emptied
    // and refilled with copies of the entries. The caller gets values it can change without
    // touching the editor. Positions are those of the last export or edit; ExportDocument is the
    // call that reads the live nodes first.
    MapDocument document = _document.Clone();
    document.objects.clear();
    for (const EntryData& data : _documentObjects) {
        document.objects.push_back(*data);
    }
    return document;
}

void MapEditorController::SetDraftIdentity(const std::string& draftId, const std::string& draftTitle) {
    _document.draftId = draftId;
    _document.draftTitle = draftTitle;
}

// Entries are compared by shared pointer, not by content. Two identical objects are therefore
// still told apart, and removing one leaves the other; DocumentHolds follows the same rule.
void MapEditorController::RemoveFromDocument(const EntryData& data) {
    std::erase(_documentObjects, data);
}

bool MapEditorController::DocumentHolds(const EntryData& data) const {
    return std::find(_documentObjects.begin(), _documentObjects.end(), data) != _documentObjects.end();
}

// ============================================================ modes and selection

void MapEditorController::SetMode(EditorMode mode) {
    // The mode is stored before anything else because UpdateCollidersForMode reads it further
    // down. Any paint stroke ends here, so a button still held across the switch does not go on
    // painting in the new mode.
    _mode = mode;
    _freeMoveRotating = false;
    EndPaintStroke();
    switch (mode) {
        case EditorMode::Edit:
            // Edit and Delete need the pointer's ray to reach the ground, so a pitch left over
            // from free movement is brought back into the placing range first.
            EnsurePlaceDeletePitchSafe();
            break;
        case EditorMode::Delete:
            HideGhost();
            EnsurePlaceDeletePitchSafe();
            break;
        case EditorMode::FreeMove:
            HideGhost();
            // With resetPose false the camera keeps its position and angles; it is only made
            // perspective again, and the stored angles are read back from it.
            ApplyFreeMoveCameraBaseline(false, false);
            break;
    }
    UpdateCollidersForMode();
    ModeChanged.Raise(mode);
}

void MapEditorController::SelectEntry(const Entry* entry) {
    // The entry is copied, so the selection does not depend on how long the caller's pointer stays
    // valid. Picking an entry also switches to Edit, which raises ModeChanged before
    // SelectionChanged. Passing null clears the selection and leaves the mode as it is.
    _selected = entry != nullptr ? std::optional<Entry>(*entry) : std::nullopt;
    HideGhost();
    if (entry != nullptr) {
        SetMode(EditorMode::Edit);
    }
    SelectionChanged.Raise(SelectedEntry());
}

// ============================================================ per-frame input

void MapEditorController::Update() {
    // While a blocking UI is up the whole frame is skipped, undo included. The stroke is ended as
    // well, so painting needs a fresh press once the UI is gone.
    if (UiInputBlocked && UiInputBlocked()) {
        EndPaintStroke();
        HideGhost();
        return;
    }
    // Runs ahead of the read-only check, but TryUndo refuses by itself while the map is read-only.
    HandleUndoKey();
    if (_isReadOnly) {
        HideGhost();
        // A read-only map can still be looked at: the free-move camera keeps working, while
        // painting and deleting are not reached.
        if (_mode == EditorMode::FreeMove) {
            UpdateFreeMoveCamera();
        }
        return;
    }
    if (_mode == EditorMode::FreeMove) {
        UpdateFreeMoveCamera();
        EndPaintStroke();
        return;
    }
    RunEditFrame();
}

// Undo is Ctrl+Z or Command+Z, and it reacts to the frame in which Z goes down, so holding the
// keys undoes one step. While a text field has the focus the keys are left to that field.
void MapEditorController::HandleUndoKey() {
    const Platform::Input::Keyboard* keyboard = InputSystem::KeyboardIfPresent();
    if (keyboard == nullptr || IsTypingInTextField()) {
        return;
    }
    const bool modifier = (*keyboard)[Key::LeftCtrl].IsPressed() || (*keyboard)[Key::RightCtrl].IsPressed() ||
                          (*keyboard)[Key::LeftCommand].IsPressed() || (*keyboard)[Key::RightCommand].IsPressed();
    if (modifier && (*keyboard)[Key::Z].WasPressedThisFrame()) {
        TryUndo();
    }
}

// One frame of Edit or Delete mode. The camera moves first, so the ground point is computed from
// the view as it stands after this frame's movement. A pointer whose ray misses the ground ends
// the stroke instead of painting at an old position.
void MapEditorController::RunEditFrame() {
    if (EditorCamera == nullptr) {
        return;
    }
    UpdateWasdCameraMove();
    UpdateEditModePan();
    const std::optional<Vector3> ground = TryGetGroundPoint();
    if (!ground) {
        HideGhost();
        EndPaintStroke();
        return;
    }
    const float grid = GetActiveGridSize();
    // The shift is added before snapping, so the result still lies on the grid of the selected
    // entry.
    const Vector3 snapped = MapEditorGrid::SnapWorld(*ground + ComputeShiftVector(), grid);
    // Floors are laid with yaw 0 whatever the view; everything else takes the camera's heading
    // rounded to a quarter turn. ComputePlaceYaw applies the same rule.
    const float yaw = (_selected && !EntryIsFloor(*_selected)) ? QuantizedCameraYaw() : 0.0f;
    const PrimaryPointer pointer = ReadPrimaryPointer();

    if (_mode == EditorMode::Delete) {
        HideGhost();
        if (pointer.pressed && !IsPointerOverUi()) {
            // Deleting gets the raw ground point, not the snapped one, because TryDeleteAt
            // measures the distance from it to each object.
            TryDeleteAt(*ground);
        }
        EndPaintStroke();
        return;
    }
    if (!_selected) {
        return;
    }
    HideGhost();
    if (pointer.pressed && !IsPointerOverUi()) {
        // A new press forgets the last painted cell, so clicking the same cell again is a new
        // attempt. Without the reset, TryPaintCell would ignore the second click and a second
        // floor could not be stacked there.
        _lastPaintCell.reset();
        _isPainting = true;
        TryPaintCell(snapped, grid, yaw);
        return;
    }
    // Painting continues only in a stroke that began with a press outside the UI. A press that
    // started on a panel and is dragged onto the map leaves _isPainting false and places nothing.
    if (_isPainting && pointer.held && !IsPointerOverUi()) {
        TryPaintCell(snapped, grid, yaw);
        return;
    }
    // Reached, for example, when a stroke passes over a panel: the pointer is still down, so the
    // stroke is paused rather than ended and resumes when the pointer leaves the panel.
    if (pointer.held && !pointer.released) {
        return;
    }
    EndPaintStroke();
}

void MapEditorController::EndPaintStroke() {
    _isPainting = false;
    _lastPaintCell.reset();
}

// Merges the touchscreen's primary press and the left mouse button into one pointer. Either device
// may be missing, and either one is enough to set a flag.
MapEditorController::PrimaryPointer MapEditorController::ReadPrimaryPointer() const {
    PrimaryPointer pointer;
    const Platform::Input::Touchscreen* touch = InputSystem::TouchscreenIfPresent();
    const Platform::Input::Mouse* mouse = InputSystem::MouseIfPresent();
    const bool touchPressed = touch != nullptr && touch->PrimaryPress().WasPressedThisFrame();
    pointer.pressed = touchPressed || (mouse != nullptr && mouse->LeftButton().WasPressedThisFrame());
    pointer.held = (touch != nullptr && touch->PrimaryPress().IsPressed()) ||
                   (mouse != nullptr && mouse->LeftButton().IsPressed());
    pointer.released = (touch != nullptr && touch->PrimaryPress().WasReleasedThisFrame()) ||
                       (mouse != nullptr && mouse->LeftButton().WasReleasedThisFrame());
    return pointer;
}

// A touch counts in the frames it is pressed, held and released; the release frame matters because
// the finger is already up but its last position is still wanted. Otherwise the mouse position is
// used, and with neither device there is none.
std::optional<MapEditorController::Vector2> MapEditorController::PointerPosition() const {
    if (const Platform::Input::Touchscreen* touch = InputSystem::TouchscreenIfPresent()) {
        const auto& press = touch->PrimaryPress();
        if (press.IsPressed() || press.WasPressedThisFrame() || press.WasReleasedThisFrame()) {
            return touch->PrimaryPosition();
        }
    }
    if (const Platform::Input::Mouse* mouse = InputSystem::MouseIfPresent()) {
        return mouse->Position();
    }
    return std::nullopt;
}

// Asks the injected UiHitTest first and then the event system, since either may know of UI under
// the pointer. Without a pointer position the answer is false.
bool MapEditorController::IsPointerOverUi() const {
    const std::optional<Vector2> position = PointerPosition();
    if (!position) {
        return false;
    }
    if (UiHitTest && UiHitTest(*position)) {
        return true;
    }
    const Platform::Input::EventSystem* events = Platform::Input::EventSystem::Current();
    return events != nullptr && !events->RaycastAll(*position).empty();
}

// Two UI systems can hold the keyboard focus, so both are asked: the event system's selected input
// field, then the focused element of each document found.
bool MapEditorController::IsTypingInTextField() {
    if (const Platform::Input::EventSystem* events = Platform::Input::EventSystem::Current()) {
        if (events->SelectedHas<Platform::UI::Canvas::InputField>()) {
            return true;
        }
    }
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return false;
    }
    for (Platform::UI::Document::UIDocument* document :
         runtime->FindObjectsOfType<Platform::UI::Document::UIDocument>(false)) {
        const Platform::UI::Document::Element* focused = document->GetPanel().FocusedElement();
        // The focused element may be an inner part of a text field, so its parents are searched up
        // to the root.
        for (; focused != nullptr; focused = focused->Parent()) {
            if (dynamic_cast<const Platform::UI::Document::TextField*>(focused) != nullptr) {
                return true;
            }
        }
    }
    return false;
}

// Picks the screen point in the order held touch, mouse, touch released this frame. The mouse
// therefore wins over a finger that has just lifted, unlike in PointerPosition. The result is
// empty when there is no camera, no pointer, or no ground in front of the ray.
std::optional<MapEditorController::Vector3> MapEditorController::TryGetGroundPoint() const {
    if (EditorCamera == nullptr) {
        return std::nullopt;
    }
    std::optional<Vector2> screen;
    const Platform::Input::Touchscreen* touch = InputSystem::TouchscreenIfPresent();
    const Platform::Input::Mouse* mouse = InputSystem::MouseIfPresent();
    if (touch != nullptr && touch->PrimaryPress().IsPressed()) {
        screen = touch->PrimaryPosition();
    } else if (mouse != nullptr) {
        screen = mouse->Position();
    } else if (touch != nullptr && touch->PrimaryPress().WasReleasedThisFrame()) {
        screen = touch->PrimaryPosition();
    }
    if (!screen) {
        return std::nullopt;
    }
    return MapEditorCameraPose::RayHitsGround(EditorCamera->ScreenPointToRay(Vector3(screen->x, screen->y, 0.0f)));
}

// ============================================================ grid rules

float MapEditorController::GridSizeFor(const Entry* entry) const {
    return Catalog ? Catalog->GridSizeForEntry(entry) : MapEditorGrid::GridSizeForEntry(entry);
}

// Without a selection the counter grid applies, taken from the catalog when there is one and from
// the built-in constant otherwise.
float MapEditorController::GetActiveGridSize() const {
    if (_selected) {
        return GridSizeFor(&*_selected);
    }
    return Catalog ? Catalog->counterGridSize : MapEditorGrid::CounterGridSize;
}

// Looks for the object's own grid in the order catalog entry, saved type, counter default. It can
// differ from the grid of the current selection, which is why SameCell needs both.
float MapEditorController::GridSizeForPlaced(const PlacedInstance* instance) const {
    if (instance == nullptr) {
        return MapEditorGrid::CounterGridSize;
    }
    if (instance->CatalogEntry) {
        return GridSizeFor(&*instance->CatalogEntry);
    }
    if (instance->Data) {
        return MapEditorGrid::GridSizeForObjectType(instance->Data->type, instance->Data->objectType,
                                                    Catalog.get());
    }
    return MapEditorGrid::CounterGridSize;
}

float MapEditorController::QuantizedCameraYaw() const {
    const float yaw = EditorCamera != nullptr ? EditorCamera->GetTransform().EulerAngles().y : 0.0f;
    return MapEditorCameraPose::QuantizeYaw(yaw);
}

// The shift is written for a camera at heading 0 and is turned with the quantized heading, so it
// keeps the same direction as seen on screen after the view is rotated by a quarter turn.
MapEditorController::Vector3 MapEditorController::ComputeShiftVector() const {
    if (!_selected || NearlyZero(_selected->shiftGrid)) {
        return Vector3::Zero();
    }
    return Quaternion::Euler(0.0f, QuantizedCameraYaw(), 0.0f) * _selected->shiftGrid;
}

const MapEditorController::Entry* MapEditorController::CatalogEntryFor(const std::string& objectType) const {
    return Catalog ? Catalog->FindByObjectType(objectType) : nullptr;
}

// The entry's local offset turned by the object's saved rotation. PlaceAt adds the offset to the
// cell's base point, so subtracting this from a world position gives that base point back;
// SameCell and ExportDocument rely on it. Objects without an entry, an offset or data give zero.
MapEditorController::Vector3 MapEditorController::RotatedOffsetFor(const PlacedInstance& instance) const {
    const Entry* entry = instance.CatalogEntry ? &*instance.CatalogEntry
                         : instance.Data       ? CatalogEntryFor(instance.Data->objectType)
                                               : nullptr;
    if (entry == nullptr || NearlyZero(entry->offsetLocal) || !instance.Data) {
        return Vector3::Zero();
    }
    return Quaternion::Euler(instance.Data->rotationDegrees) * entry->offsetLocal;
}

// Compares base points rather than cell numbers, because the two objects may use different grids
// and equal numbers would then mean different places.
bool MapEditorController::SameCell(const PlacedInstance& instance, const Vector2& cell, float activeGrid) const {
    if (!instance.Data) {
        return false;
    }
    const float ownGrid = GridSizeForPlaced(&instance);
    // A world position of practically zero is taken as not filled in, and the base point comes
    // from the saved cell instead.
    const Vector3 anchor = NearlyZero(instance.Data->worldPosition)
                               ? MapEditorGrid::GridToWorld(instance.Data->gridPosition, ownGrid)
                               : instance.Data->worldPosition - RotatedOffsetFor(instance);
    const Vector3 target = MapEditorGrid::GridToWorld(cell, activeGrid);
    // A quarter of the finer grid: for grids of 2 and 1 the points must agree within 0.25 on both
    // x and z. Height is ignored.
    const float tolerance = 0.25f * std::min(activeGrid, ownGrid);
    return std::fabs(anchor.x - target.x) <= tolerance && std::fabs(anchor.z - target.z) <= tolerance;
}

// Either the layer or the station kind is enough to make an entry a floor.
bool MapEditorController::EntryIsFloor(const Entry& entry) {
    return entry.layer == Maps::LayerValue(Maps::MapObjectLayer::Floor) || entry.stationKind == StationKind::Floor;
}

bool MapEditorController::CountsAsFloor(const PlacedInstance& instance) const {
    return (instance.Data && instance.Data->type == Maps::LayerValue(Maps::MapObjectLayer::Floor)) ||
           (instance.CatalogEntry && EntryIsFloor(*instance.CatalogEntry));
}

// The catalog entry's layer goes first, then the saved type. An object with neither counts as a
// counter, so it still takes part in occupancy and deletion.
std::int32_t MapEditorController::LayerOf(const PlacedInstance& instance) {
    if (instance.CatalogEntry) {
        return instance.CatalogEntry->layer;
    }
    if (instance.Data) {
        return instance.Data->type;
    }
    return Maps::LayerValue(Maps::MapObjectLayer::Counter);
}

MapEditorController::Vector3 MapEditorController::SnapToGrid(const Vector3& worldPoint) const {
    return MapEditorGrid::SnapWorld(worldPoint, GetActiveGridSize());
}

float MapEditorController::ComputePlaceYaw() const {
    return (_selected && !EntryIsFloor(*_selected)) ? QuantizedCameraYaw() : 0.0f;
}

// ============================================================ placement

int MapEditorController::CountPlacedOfType(const std::string& objectType) const {
    const Entry* wantedEntry = CatalogEntryFor(objectType);
    // Both sides are translated to the catalog's spelling where it has one and compared in lower
    // case. Saved names that lead to the same catalog entry therefore count towards one shared
    // limit.
    const std::string wanted =
        LowerCopy(wantedEntry != nullptr && !wantedEntry->objectType.empty() ? wantedEntry->objectType : objectType);
    int count = 0;
    for (const PlacedInstance& instance : _placed) {
        if (!instance.Data) {
            continue;
        }
        std::string name = instance.Data->objectType;
        if (instance.CatalogEntry) {
            if (!instance.CatalogEntry->objectType.empty()) {
                name = instance.CatalogEntry->objectType;
            }
        } else if (const Entry* found = CatalogEntryFor(instance.Data->objectType);
                   found != nullptr && !found->objectType.empty()) {
            name = found->objectType;
        }
        count += LowerCopy(name) == wanted ? 1 : 0;
    }
    return count;
}

// Builds one object by wrapping it in a document of its own, so that a single placement and an
// undone delete use the same builder as a full load. Returns null when the builder made no
// instance, which the callers have to handle.
MapEditorController::GameObject* MapEditorController::BuildSingle(const ObjectEntry& entry) {
    MapDocument single;
    single.objects.push_back(entry);
    const MapBuilder::BuildResult result =
        MapBuilder::Build(&single, MapParent, Catalog.get(), false, false, true, true);
    return result.instances.empty() ? nullptr : result.instances.front();
}

// Checks the promise that a refused or failed placement leaves the number of draft objects as it
// was. It logs an error when the counts differ but repairs nothing.
void MapEditorController::ReportDraftCheck(int before, bool failedBuild) {
    const int after = DocumentObjectCount();
    if (UgcMapPlaceGate::DraftUnchanged(before, after)) {
        return;
    }
    const std::string counts = "(before=" + std::to_string(before) + " after=" + std::to_string(after) + ")";
    Log::Error(failedBuild ? "[MapEditor] Draft corrupted on instantiate fail " + counts
                           : "[MapEditor] Draft corrupted on place reject " + counts + " — should never happen");
}

// Places the selected entry in the cell nearest the point. All checks and the build come before
// the first change to the lists, so each early return leaves the draft as it was; success adds the
// node, the data entry and an undo record together. Returns true only when an object was really
// placed.
bool MapEditorController::PlaceAt(const Vector3& worldPosition, float yawDegrees) {
    const int before = DocumentObjectCount();
    if (!_selected) {
        StatusMessage.Raise(UgcMapPlaceGate::EvaluateSelection(false).Message);
        return false;
    }
    const Entry selected = *_selected;
    const float grid = GetActiveGridSize();
    // The point is reduced to its cell and back, so callers may pass an unsnapped position and the
    // object still lands on the grid.
    const Vector2 cell = MapEditorGrid::WorldToGrid(worldPosition, grid);
    const Vector3 basePoint = MapEditorGrid::GridToWorld(cell, grid);
    const bool isFloor = EntryIsFloor(selected);
    int floorStack = 0;
    bool occupied = false;
    for (const PlacedInstance& instance : _placed) {
        if (!instance.Data || !SameCell(instance, cell, grid)) {
            continue;
        }
        // Floors may share a cell, and only their number matters. Anything else is blocked just by
        // an object on its own layer, so a counter and a decoration on different layers can stand
        // in the same cell.
        if (isFloor) {
            floorStack += CountsAsFloor(instance) ? 1 : 0;
        } else if (LayerOf(instance) == selected.layer) {
            occupied = true;
        }
    }
    const UgcMapPlaceGate::Decision decision = UgcMapPlaceGate::EvaluatePlace(
        _isReadOnly, true, selected.IsUnlimited(), CountPlacedOfType(selected.objectType), selected.maxCount,
        selected.objectType, isFloor, floorStack, MapEditorGrid::MaxFloorStackPerCell, occupied);
    if (!decision.Allowed) {
        using Reason = UgcMapPlaceGate::RejectReason;
        // These three refusals are also logged; the others only reach the status message.
        if (decision.Reason == Reason::MaxCount || decision.Reason == Reason::FloorStackFull ||
            decision.Reason == Reason::CellOccupied) {
            Log::Warning("[MapEditor] " + decision.Message);
        }
        StatusMessage.Raise(decision.Message);
        ReportDraftCheck(before, false);
        return false;
    }

    auto data = std::make_shared<ObjectEntry>();
    data->objectType = selected.objectType;
    // The station kind overrides the entry's layer for floors and decorations, so such an entry is
    // saved under the matching layer even when the catalog lists it elsewhere.
    data->type = selected.stationKind == StationKind::Floor   ? Maps::LayerValue(Maps::MapObjectLayer::Floor)
                 : selected.stationKind == StationKind::Decor ? Maps::LayerValue(Maps::MapObjectLayer::Decor)
                                                              : selected.layer;
    data->gridPosition = cell;
    // The offset is turned with the object, so a model whose pivot is off centre keeps its place
    // in the cell at each of the four headings. The area check below uses this final position, not
    // the cell's base point.
    data->worldPosition = basePoint + Quaternion::Euler(0.0f, yawDegrees, 0.0f) * selected.offsetLocal;
    data->rotationDegrees = Vector3(0.0f, yawDegrees, 0.0f);
    data->scale = Vector3::One();
    if (!Maps::MapContentBoundsRules::IsPositionInArea(data->worldPosition)) {
        // Past the map area no reader would take the object: it never enters the draft.
        StatusMessage.Raise(OutsideMapAreaText);
        ReportDraftCheck(before, false);
        return false;
    }

    GameObject* node = BuildSingle(*data);
    if (node == nullptr) {
        const std::string text = "Failed to instantiate " + selected.objectType;
        Log::Error("[MapEditor] " + text);
        StatusMessage.Raise(text);
        ReportDraftCheck(before, true);
        return false;
    }
    if (Kitchen::CounterBase* counter = node->GetComponent<Kitchen::CounterBase>()) {
        // Takes the next unused number. FinishDocumentLoad moves the counter past the highest
        // loaded id, so a new counter does not repeat one from the loaded map.
        counter->containerId = _nextContainerId++;
    }
    _documentObjects.push_back(data);
    // The placed list and the document share this one data entry. ExportDocument writes into it
    // and TryUndo searches for it by pointer, so a copy on either side would break both.
    _placed.push_back(PlacedInstance{node, selected, data});
    PushUndo(UndoRecord{UndoKind::Place, data, selected, PlacedCount() - 1});
    // Must come after the node is built and applies in Edit only; objects from a load are handled
    // by UpdateCollidersForMode.
    if (_mode == EditorMode::Edit) {
        DisableCollidersForEdit(node);
    }
    // The entry already holds the final position, and the animation marks the node as moving. An
    // export during the drop therefore saves the resting place and not the lifted one.
    AnimatePlacement(node, data->worldPosition);
    SyncEditorFloorVisibility();
    _isDirty = true;
    DocumentChanged.Raise();
    ObjectPlaced.Raise();
    return true;
}

// Keeps a stroke from placing again in the cell it has just painted while the pointer rests there.
// The cell is the snapped point divided by the grid: x = 4 on a grid of 2 is cell 2. A grid size
// of zero or less counts as 1, which avoids dividing by zero.
void MapEditorController::TryPaintCell(const Vector3& snapped, float gridSize, float yawDegrees) {
    const float size = gridSize > 0.0f ? gridSize : 1.0f;
    const std::pair<int, int> cell{Mathf::RoundToInt(snapped.x / size), Mathf::RoundToInt(snapped.z / size)};
    if (_lastPaintCell == cell) {
        return;
    }
    if (PlaceAt(snapped, yawDegrees)) {
        // Remembered only after a success, and only the latest cell. Returning to an earlier cell
        // asks PlaceAt again, and its occupancy rule decides.
        _lastPaintCell = cell;
    }
}

// ============================================================ deletion

void MapEditorController::TryDeleteAt(const Vector3& groundPoint) {
    if (_isReadOnly) {
        StatusMessage.Raise(PreviewCannotDelete);
        return;
    }
    int winner = -1;
    int winnerPriority = 0;
    float winnerDistance = 0.0f;
    // Finds the best object near the point. Candidates must lie within their own reach; the lowest
    // priority number wins and the shorter distance breaks ties. With both equal, the object
    // placed earlier stays the winner because the comparison is strict.
    for (int i = 0; i < PlacedCount(); ++i) {
        const PlacedInstance& instance = _placed[static_cast<std::size_t>(i)];
        GameObject* node = instance.Node.Get();
        if (node == nullptr) {
            continue;
        }
        // The reach grows with the object's grid but is at least 1.5: a grid of 2 would give 1.2
        // and is raised to 1.5, while a grid of 3 gives 1.8. Only x and z are measured, so height
        // plays no part.
        const float radius = std::max(1.5f, 0.6f * GridSizeForPlaced(&instance));
        const Vector3 at = node->GetTransform().Position();
        const float distance = std::hypot(at.x - groundPoint.x, at.z - groundPoint.z);
        if (distance > radius) {
            continue;
        }
        const int priority = MapEditorLoadRules::DeletePriority(LayerOf(instance));
        if (winner < 0 || priority < winnerPriority || (priority == winnerPriority && distance < winnerDistance)) {
            winner = i;
            winnerPriority = priority;
            winnerDistance = distance;
        }
    }
    if (winner < 0) {
        return;
    }
    // Copied before the erase, since the list element is gone afterwards while its node and data
    // are still needed. The undo record keeps the old index so that the object can return to the
    // same place in the order.
    const PlacedInstance removed = _placed[static_cast<std::size_t>(winner)];
    PushUndo(UndoRecord{UndoKind::Delete, removed.Data, removed.CatalogEntry, winner});
    _placed.erase(_placed.begin() + winner);
    RemoveFromDocument(removed.Data);
    if (GameObject* node = removed.Node.Get()) {
        // The node must be forgotten before the shrinking starts. If it stayed in the collider
        // list, a mode change during the animation would switch the colliders of the vanishing
        // object on again.
        ForgetNode(removed.Node);
        AnimateDeleteAndDestroy(node);
    }
    SyncEditorFloorVisibility();
    _isDirty = true;
    DocumentChanged.Raise();
}

// ============================================================ undo and dirty

void MapEditorController::PushUndo(UndoRecord record) {
    if (record.Kind == UndoKind::None || !record.Data) {
        return;
    }
    _undoStack.push_back(std::move(record));
    // The oldest records are dropped first, so the latest MaxUndoLevels edits stay undoable.
    while (static_cast<int>(_undoStack.size()) > MaxUndoLevels) {
        _undoStack.erase(_undoStack.begin());
    }
}

// Takes back the latest placement or deletion and returns whether something was undone. The
// records are popped newest first, so the placed list normally has the shape it had right after
// the recorded edit, which is what makes the stored index usable.
bool MapEditorController::TryUndo() {
    if (_isReadOnly || _undoStack.empty()) {
        return false;
    }
    const UndoRecord record = _undoStack.back();
    _undoStack.pop_back();
    if (!record.Data) {
        return false;
    }
    std::string status;
    if (record.Kind == UndoKind::Place) {
        // The object is found by its shared data entry. An index would not do here, because the
        // list is searched in whatever order it has now.
        const auto found = std::find_if(_placed.begin(), _placed.end(),
                                        [&](const PlacedInstance& p) { return p.Data == record.Data; });
        if (found != _placed.end()) {
            // The handle is copied because erasing the element would leave a reference to it
            // dangling.
            const NodeHandle node = found->Node;
            _placed.erase(found);
            if (GameObject* live = node.Get()) {
                ForgetNode(node);
                Visual::RuntimeAssetOwner::ReleaseAll(live);
                // Destroyed at once instead of through DestroyGo, so the node is already gone when
                // the floor visibility and the snapshot are brought up to date below.
                Platform::Engine::Object::DestroyImmediate(live);
            }
        }
        RemoveFromDocument(record.Data);
        status = UndoPlaceText;
    } else if (record.Kind == UndoKind::Delete) {
        const bool alreadyPlaced = std::any_of(_placed.begin(), _placed.end(),
                                               [&](const PlacedInstance& p) { return p.Data == record.Data; });
        // The object is already back in the list, so building it again would duplicate it. The
        // step still counts as done and no status is shown.
        if (alreadyPlaced) {
            RefreshDirtyFromBaseline();
            SyncEditorFloorVisibility();
            return true;
        }
        GameObject* node = BuildSingle(*record.Data);
        const bool isSpawnFlag = CounterPlacementResolver::IsSpawnFlag(record.Data->objectType) ||
                                 (record.CatalogEntry && record.CatalogEntry->stationKind == StationKind::SpawnFlag);
        // A spawn flag can do without a built model: an empty node at its position stands in, so
        // the flag returns to the map and to the next export.
        if (node == nullptr && isSpawnFlag) {
            node = GameObject::Create("SpawnFlag_Undo", MapParent);
            node->GetTransform().SetPosition(record.Data->worldPosition);
        }
        if (node == nullptr) {
            return false;
        }
        // Applies the recorded position, rotation and scale to the new node. The export below
        // reads the node's transform back into the entry, so the node must carry the recorded
        // values by then.
        MapBuilder::ApplyUgcTransform(&node->GetTransform(), record.Data->worldPosition,
                                      record.Data->rotationDegrees, record.Data->scale);
        if (_mode == EditorMode::Edit) {
            DisableCollidersForEdit(node);
        }
        if (!DocumentHolds(record.Data)) {
            _documentObjects.push_back(record.Data);
        }
        std::optional<Entry> entry = record.CatalogEntry;
        if (!entry) {
            if (const Entry* found = CatalogEntryFor(record.Data->objectType)) {
                entry = *found;
            }
        }
        PlacedInstance restored{node, entry, record.Data};
        // Goes back to its old index, and the order matters: an export lists the objects in the
        // order of _placed. Restored at the end, the map would give a different snapshot and could
        // stay marked dirty although nothing had changed. An index out of range falls back to the
        // end.
        if (record.Index >= 0 && record.Index <= PlacedCount()) {
            _placed.insert(_placed.begin() + record.Index, std::move(restored));
        } else {
            _placed.push_back(std::move(restored));
        }
        status = UndoDeleteText;
    } else {
        return false;
    }
    RefreshDirtyFromBaseline();
    SyncEditorFloorVisibility();
    StatusMessage.Raise(FillCount(status, UndoCount()));
    return true;
}

// Compares the map's exported text with the last clean one, so undoing back to the saved state
// clears the dirty flag again. Without a baseline the flag stays as it is. Listeners are told in
// both cases.
void MapEditorController::RefreshDirtyFromBaseline() {
    if (!_cleanSnapshot.empty()) {
        _isDirty = BuildSnapshotJson() != _cleanSnapshot;
    }
    DocumentChanged.Raise();
}

// Makes the present map the new baseline. The undo history is emptied too, so undo cannot step
// back past this point.
void MapEditorController::MarkClean() {
    _cleanSnapshot = BuildSnapshotJson();
    _isDirty = false;
    _undoStack.clear();
}

// Renews only the baseline; the dirty flag and the undo history stay, unlike in MarkClean.
void MapEditorController::CaptureCleanSnapshot() { _cleanSnapshot = BuildSnapshotJson(); }

void MapEditorController::MarkDirty() {
    _isDirty = true;
    DocumentChanged.Raise();
}

// Not a pure read: it goes through ExportDocument, which writes the live transforms into the
// entries and rebuilds the document's list.
std::string MapEditorController::BuildSnapshotJson() { return ExportDocument().ToJson(false, true); }

// ============================================================ whole documents

void MapEditorController::ClearAll(bool keepDocumentMeta) {
    // The bookkeeping is emptied before the nodes are destroyed, so neither undo nor the collider
    // restore keeps records of the old map.
    HideGhost();
    _undoStack.clear();
    _editModeDisabledColliders.clear();
    _animatingNodes.clear();
    for (auto it = _placed.rbegin(); it != _placed.rend(); ++it) {
        DestroyGo(it->Node.Get());
    }
    _placed.clear();
    if (MapParent != nullptr) {
        // A copy of the child list, because destroying or detaching nodes can change the original
        // while it is being walked. This pass also catches children that _placed does not know
        // about.
        const std::vector<Transform*> children = MapParent->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            DestroyGo(&(*it)->GetGameObject());
        }
        // The builder's other layer roots lie beside MapParent and are recognised by name.
        // MapParent itself is spared because later builds still use it.
        if (Transform* shared = MapParent->Parent()) {
            const std::vector<Transform*> siblings = shared->Children();
            for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
                const std::string& name = (*it)->GetGameObject().Name();
                if (*it != MapParent && MapEditorLoadRules::IsLayerRootName(name)) {
                    // While the game runs the root only goes at the end of the
                    // frame; taken out of the hierarchy now, a load in the same
                    // frame builds into fresh roots instead of into this one.
                    (*it)->SetParent(nullptr, true);
                    DestroyGo(&(*it)->GetGameObject());
                }
            }
        }
    }
    MapDocument fresh;
    // Keeps the delivery rules and the draft's identity, so this is emptying the present draft
    // rather than starting another one.
    if (keepDocumentMeta) {
        fresh.deliverRules = MapDocument::CloneDeliverRules(_document.deliverRules);
        fresh.draftId = _document.draftId;
        fresh.draftTitle = _document.draftTitle;
    }
    _document = std::move(fresh);
    _documentObjects.clear();
    _nextContainerId = 1;
    // An emptied draft is an unsaved change and is marked dirty against the old baseline. A full
    // clear makes the empty map the new baseline instead.
    if (keepDocumentMeta) {
        _isDirty = true;
    } else {
        _cleanSnapshot = BuildSnapshotJson();
        _isDirty = false;
    }
    SyncEditorFloorVisibility();
    DocumentChanged.Raise();
}

// Loads in one go: clear, copy the document, build the scene, then FinishDocumentLoad makes the
// mirror from what was really built. Null loads an empty map.
void MapEditorController::LoadDocument(const MapDocument* document) {
    ClearAll(false);
    _document = document != nullptr ? document->Clone() : MapDocument();
    if (!Catalog) {
        Catalog = Maps::MapObjectCatalog::Load();
    }
    _undoStack.clear();
    const MapBuilder::BuildResult result =
        MapBuilder::Rebuild(&_document, MapParent, Catalog.get(), false, true, false, true);
    FinishDocumentLoad(document != nullptr ? *document : MapDocument(), result);
}

// Spreads the load over several frames: the builder advances one step per frame, and the mirror is
// filled once it has ended. The map is read-only from the start of the routine.
Platform::Engine::SteppedRoutine MapEditorController::LoadPreviewDocumentIncremental(const MapDocument* document) {
    // Cloned right away, because the routine goes on running after this call returns and the
    // caller's document may be gone by then.
    std::optional<MapDocument> given;
    if (document != nullptr) {
        given = document->Clone();
    }
    // The lambda captures nothing and takes all it needs as parameters. A coroutine copies its
    // parameters into its own frame, whereas captures would belong to the lambda object, which
    // ends with this function.
    auto routine = [](MapEditorController* self, Handle<MapEditorController> alive,
                      std::optional<MapDocument> source) -> Platform::Engine::Routine {
        self->_isReadOnly = true;
        self->ClearAll(false);
        self->_document = source ? source->Clone() : MapDocument();
        if (!self->Catalog) {
            self->Catalog = Maps::MapObjectCatalog::Load();
        }
        const Handle<Transform> parent(self->MapParent);
        // The result sits in shared storage, so the builder's callback and this routine can both
        // reach it. If the builder ends without reporting one, an empty result is used and all the
        // objects count as dropped.
        auto stored = std::make_shared<std::optional<MapBuilder::BuildResult>>();
        Platform::Engine::SteppedRoutine builder = MapBuilder::BuildPreviewIncremental(
            &self->_document, self->MapParent, self->Catalog.get(),
            [stored](const MapBuilder::BuildResult& result) { *stored = result; });
        while (builder.Step() != Platform::Engine::SteppedRoutine::State::Ended) {
            co_await Platform::Engine::NextFrame{};
        }
        if (builder.Error()) {
            // Passes a failure in the builder on to whoever steps this routine, instead of
            // finishing with a half-built map.
            std::rethrow_exception(builder.Error());
        }
        // The controller or the parent may have been destroyed while the routine waited between
        // frames; in that case the mirror is not filled.
        if (!alive.IsAlive() || !parent.IsAlive()) {
            co_return;
        }
        self->FinishDocumentLoad(source ? *source : MapDocument(), stored->value_or(MapBuilder::BuildResult{}));
    };
    return Platform::Engine::SteppedRoutine(routine(this, Handle<MapEditorController>(this), std::move(given)));
}

// Rebuilds both lists from the instances that exist, so the mirror matches the scene rather than
// the file. The lists must be complete before the dropped count, the collider update and the
// snapshot, which all read them.
void MapEditorController::FinishDocumentLoad(const MapDocument& given, const MapBuilder::BuildResult& result) {
    _placed.clear();
    _documentObjects.clear();
    _nextContainerId = 1;
    for (const MapBuilder::PlacedObject& built : result.placedObjects) {
        if (built.instance == nullptr || !built.instance->IsAlive()) {
            continue;
        }
        auto data = std::make_shared<ObjectEntry>();
        data->objectType = built.source.objectType;
        data->type = MapEditorLoadRules::LayerForLoadedEntry(built.source.type, built.placement.stationKind);
        data->gridPosition = built.source.gridPosition;
        // Taken from the built node, since the builder may have put it somewhere other than the
        // file says. The rotation stays as written in the file.
        data->worldPosition = built.instance->GetTransform().Position();
        data->rotationDegrees = built.source.rotationDegrees;
        data->scale = Kitchen::KitchenGameplayMath::SanitizePlacementScale(built.source.scale);
        _documentObjects.push_back(data);
        const Entry* entry = CatalogEntryFor(data->objectType);
        _placed.push_back(PlacedInstance{built.instance, entry != nullptr ? std::optional<Entry>(*entry) : std::nullopt,
                                         data});
        // Keeps the next id above the highest one in use: a loaded counter 7 makes the next
        // placement 8.
        if (built.placement.counterId >= _nextContainerId) {
            _nextContainerId = built.placement.counterId + 1;
        }
    }
    // Restores the delivery rules from the given document if they are missing from the working
    // copy after the build.
    if (!given.deliverRules.empty() && _document.deliverRules.empty()) {
        _document.deliverRules = MapDocument::CloneDeliverRules(given.deliverRules);
    }
    if (!result.softErrors.empty()) {
        Log::Warning("[MapEditor] Load soft: " + JoinErrors(result.softErrors));
    }
    if (!result.hardErrors.empty()) {
        Log::Error("[MapEditor] Load hard: " + JoinErrors(result.hardErrors));
    }
    ReportDroppedObjects(MapEditorLoadRules::DroppedCount(static_cast<int>(given.objects.size()), PlacedCount()));
    SyncEditorFloorVisibility();
    UpdateCollidersForMode();
    // Taken last, after the mirror and the scene have settled, so a freshly loaded map counts as
    // clean. The old undo records are dropped because they refer to entries of the previous lists.
    _cleanSnapshot = BuildSnapshotJson();
    _isDirty = false;
    _undoStack.clear();
    DocumentChanged.Raise();
}

void MapEditorController::ReportDroppedObjects(int dropped) {
    // The editor mirrors the scene, so an object that could not be built is
    // gone from the next save; say so at once instead of losing it quietly.
    _lastLoadDropped = dropped;
    if (dropped <= 0) {
        return;
    }
    Log::Warning("[MapEditor] Load dropped " + std::to_string(dropped) +
                 " object(s) that could not be built; they will not be saved");
    StatusMessage.Raise(MapEditorLoadRules::DroppedObjectsText(dropped));
}

// Brings the entries up to date from the live nodes, then returns a copy of the document. Entries
// whose node has gone keep their last known values and are still exported.
Maps::MapDocument MapEditorController::ExportDocument() {
    for (PlacedInstance& instance : _placed) {
        GameObject* node = instance.Node.Get();
        if (node == nullptr || !instance.Data) {
            continue;
        }
        // During the drop animation the transform is lifted and shrunk. Reading it would save an
        // object in mid-air at a tenth of its size, so the entry's own values are kept.
        if (!IsAnimating(node)) {
            Transform& transform = node->GetTransform();
            instance.Data->worldPosition = transform.Position();
            instance.Data->rotationDegrees =
                PreferExportRotation(instance.Data->rotationDegrees, transform.EulerAngles());
            instance.Data->scale = transform.LocalScale();
        }
        // Must follow the rotation update, because RotatedOffsetFor turns the offset by the
        // entry's rotation. The offset is taken off first so that the cell comes from the base
        // point and not from the shifted model.
        instance.Data->gridPosition = MapEditorGrid::WorldToGrid(
            instance.Data->worldPosition - RotatedOffsetFor(instance), GridSizeForPlaced(&instance));
    }
    // Rebuilt from the placed list, which makes that list the authority on both content and order.
    _documentObjects.clear();
    for (const PlacedInstance& instance : _placed) {
        if (instance.Data) {
            _documentObjects.push_back(instance.Data);
        }
    }
    return Document();
}

MapEditorController::Vector3 MapEditorController::PreferExportRotation(const Vector3& authoredDegrees,
                                                                      const Vector3& liveEulerDegrees) {
    return MapEditorLoadRules::PreferExportRotation(authoredDegrees, liveEulerDegrees);
}

void MapEditorController::SetDeliverRules(const std::vector<MapDocument::MapDeliverRule>& rules, bool markDirty) {
    // Only a change by the user is refused on a read-only map; with markDirty false the rules can
    // still be set there.
    if (_isReadOnly && markDirty) {
        StatusMessage.Raise(PreviewOrdersReadOnly);
        return;
    }
    _document.deliverRules = MapDocument::CloneDeliverRules(rules);
    if (markDirty) {
        _isDirty = true;
    }
    DocumentChanged.Raise();
}

Maps::UgcMapValidator::Result MapEditorController::Validate(Maps::UgcMapValidator::ValidateMode mode) {
    // Exports first, so the validator judges the map as it stands in the scene. A missing kitchen
    // file is logged and the checks run without its data.
    const MapDocument exported = ExportDocument();
    const Match::KitchenData::LoadResult kitchen = Match::KitchenData::LoadPackaged();
    if (!kitchen.data) {
        Log::Warning("[MapEditor] Validation without the kitchen data: " + kitchen.error);
    }
    // The game packages no item catalog yet: an empty one would refuse every
    // food source, so the item check is left out until one is packaged.
    const Kitchen::KitchenObjectCatalog* items =
        kitchen.data && !kitchen.data->catalog.entries.empty() ? &kitchen.data->catalog : nullptr;
    return Maps::UgcMapValidator::Validate(&exported, Catalog.get(), items,
                                           kitchen.data ? kitchen.data->book.get() : nullptr, mode);
}

// ============================================================ helpers

void MapEditorController::DestroyGo(GameObject* object) {
    // Accepts null and nodes that are already gone, so callers can pass the result of a handle
    // directly. Assets owned by the object are released before the node is destroyed, while it can
    // still be reached.
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    Visual::RuntimeAssetOwner::ReleaseAll(object);
    Platform::Engine::Object::Destroy(object);
}

void MapEditorController::SyncEditorFloorVisibility() {
    if (MapEditorHost* host = GetComponent<MapEditorHost>()) {
        host->SyncEditorFloorVisibility();
    }
}


// ============================================================ camera

void MapEditorController::TurnCamera(float pitch, float yaw) {
    if (EditorCamera != nullptr) {
        EditorCamera->GetTransform().SetRotation(Quaternion::Euler(pitch, yaw, 0.0f));
    }
}

// Sets the current and the target angles together. If only one of the pair changed, the smoothing
// in free movement would swing the camera towards the other.
void MapEditorController::SyncCameraAnglesFromTransform() {
    if (EditorCamera == nullptr) {
        return;
    }
    const Vector3 euler = EditorCamera->GetTransform().EulerAngles();
    // Euler angles can come back as 350 for a view 10 degrees above the horizon; the normalizing
    // turns this into -10, which the pitch limits can be compared with.
    _cameraPitch = _targetCameraPitch = MapEditorCameraPose::NormalizePitchEuler(euler.x);
    _cameraYaw = _targetCameraYaw = euler.y;
}

void MapEditorController::ApplyFreeMoveCameraBaseline(bool resetPose, bool previewSession) {
    if (EditorCamera == nullptr) {
        return;
    }
    if (!resetPose) {
        MapEditorCameraPose::EnsurePerspective(EditorCamera);
        SyncCameraAnglesFromTransform();
        return;
    }
    // The pose is centred over the placed objects, so a reset brings the map into view wherever it
    // was built.
    std::vector<GameObject*> nodes;
    for (const PlacedInstance& instance : _placed) {
        nodes.push_back(instance.Node.Get());
    }
    MapEditorCameraPose::ApplyToCamera(
        EditorCamera,
        MapEditorCameraPose::CreateDefaultFreeMovePose(MapEditorCameraPose::ComputePlacedCenterXZ(nodes),
                                                       previewSession));
    _cameraPitch = MapEditorCameraPose::DefaultPitchDegrees;
    _cameraYaw = MapEditorCameraPose::DefaultYawDegrees;
}

// Reads the camera's real angles first, since they may have changed outside the editor. A pitch of
// 5 is raised to 15 and one of 89 lowered to 85; differences under 0.001 are ignored, which leaves
// the transform untouched.
void MapEditorController::EnsurePlaceDeletePitchSafe() {
    if (EditorCamera == nullptr) {
        return;
    }
    SyncCameraAnglesFromTransform();
    const float clamped = MapEditorCameraPose::ClampPitchForPlaceDelete(_cameraPitch);
    if (std::fabs(clamped - _cameraPitch) < 0.001f) {
        return;
    }
    _cameraPitch = _targetCameraPitch = clamped;
    TurnCamera(clamped, _cameraYaw);
}

std::optional<std::pair<MapEditorController::Vector3, MapEditorController::Vector3>>
MapEditorController::GroundAxes() const {
    if (EditorCamera == nullptr) {
        return std::nullopt;
    }
    // The view's right direction is flattened onto the ground, and the forward axis comes from its
    // cross product with up: right (1, 0, 0) gives forward (0, 0, 1). Starting from right rather
    // than forward also works when the camera looks almost straight down. If nothing usable is
    // left after flattening, there are no axes.
    Vector3 right = EditorCamera->GetTransform().Right();
    right.y = 0.0f;
    if (right.SqrMagnitude() < 1e-8f) {
        return std::nullopt;
    }
    right = right.Normalized();
    return std::make_pair(right, Vector3::Cross(right, Vector3::Up()));
}

void MapEditorController::MoveCameraPlanar(const Vector2& axis) { ApplyPlanarCameraMove(axis, JoystickMoveSpeed); }

// Moves along the ground axes, so the height stays the same whatever the pitch. Unscaled time
// keeps the camera moving while the game's time is slowed or stopped; without a runtime the step
// is zero.
void MapEditorController::ApplyPlanarCameraMove(const Vector2& axis, float speed) {
    const auto axes = GroundAxes();
    if (!axes || axis.x * axis.x + axis.y * axis.y < 1e-6f) {
        return;
    }
    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    const float dt = runtime != nullptr ? runtime->UnscaledDeltaTime() : 0.0f;
    Transform& camera = EditorCamera->GetTransform();
    camera.SetPosition(camera.Position() + (axes->first * axis.x + axes->second * axis.y) * (speed * dt));
}

void MapEditorController::ApplyPanXZ(const Vector2& screenDelta, float scale) {
    const auto axes = GroundAxes();
    if (!axes) {
        return;
    }
    Transform& camera = EditorCamera->GetTransform();
    // Subtracted, so the camera moves against the drag and the ground appears to follow the
    // pointer. There is no frame time here because the delta is already the travel of one frame.
    camera.SetPosition(camera.Position() - (axes->first * screenDelta.x + axes->second * screenDelta.y) * scale);
}

float MapEditorController::GetPanScale() const {
    if (EditorCamera != nullptr && EditorCamera->Orthographic()) {
        return EditorCamera->OrthographicSize() * OrthographicPanFactor;
    }
    return PerspectivePanScale;
}

void MapEditorController::UpdateWasdCameraMove() {
    const Platform::Input::Keyboard* keyboard = InputSystem::KeyboardIfPresent();
    if (keyboard == nullptr || IsTypingInTextField()) {
        return;
    }
    const auto held = [keyboard](Key a, Key b) { return (*keyboard)[a].IsPressed() || (*keyboard)[b].IsPressed(); };
    Vector2 axis;
    axis.y += held(Key::W, Key::UpArrow) ? 1.0f : 0.0f;
    axis.y -= held(Key::S, Key::DownArrow) ? 1.0f : 0.0f;
    axis.x += held(Key::D, Key::RightArrow) ? 1.0f : 0.0f;
    axis.x -= held(Key::A, Key::LeftArrow) ? 1.0f : 0.0f;
    if (axis.x == 0.0f && axis.y == 0.0f) {
        return;
    }
    // Brings a diagonal back to length 1: W and D together give about (0.71, 0.71) instead of (1,
    // 1), which would be some 41 percent faster. Opposite keys cancel out and have returned above,
    // so the length is not zero here.
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y);
    ApplyPlanarCameraMove(Vector2(axis.x / length, axis.y / length), KeyboardMoveSpeed);
}

int MapEditorController::CountActiveTouches(const Platform::Input::Touchscreen* touchscreen) {
    if (touchscreen == nullptr) {
        return 0;
    }
    return static_cast<int>(std::count_if(touchscreen->Touches().begin(), touchscreen->Touches().end(),
                                          [](const Platform::Input::TouchState& t) { return t.isInProgress; }));
}

bool MapEditorController::TouchStartedOverUi(const Vector2& screenPoint) const {
    if (UiHitTest && UiHitTest(screenPoint)) {
        return true;
    }
    const Platform::Input::EventSystem* events = Platform::Input::EventSystem::Current();
    return events != nullptr && !events->RaycastAll(screenPoint).empty();
}

// Collects the fingers that may steer the camera and leaves out those that began on the UI. Where
// a finger began is decided once, when it is first seen, so sliding onto or off a panel later does
// not change its role.
MapEditorController::CameraTouches MapEditorController::GetCameraTouches() {
    CameraTouches found;
    const Platform::Input::Touchscreen* touchscreen = InputSystem::TouchscreenIfPresent();
    // Touch ids belong to one device, so a change of touchscreen discards the remembered origins.
    if (touchscreen != _cameraTouchscreen) {
        _touchOrigins.clear();
        _cameraTouchscreen = touchscreen;
    }
    if (touchscreen == nullptr) {
        return found;
    }
    for (const Platform::Input::TouchState& touch : touchscreen->Touches()) {
        if (!touch.isInProgress) {
            // Ended touches are forgotten, because the device may give the same id to another
            // finger later.
            _touchOrigins.erase(touch.touchId);
            continue;
        }
        const auto known = _touchOrigins.find(touch.touchId);
        const bool startedOverUi = known != _touchOrigins.end() ? known->second.startedOverUi
                                                                : TouchStartedOverUi(touch.startPosition);
        if (known == _touchOrigins.end()) {
            _touchOrigins[touch.touchId] = TouchOrigin{touch.touchId, startedOverUi};
        }
        if (startedOverUi) {
            continue;
        }
        // Only the first two deltas are kept; further fingers just raise the count.
        if (found.count == 0) {
            found.firstDelta = touch.delta;
        } else if (found.count == 1) {
            found.secondDelta = touch.delta;
        }
        ++found.count;
    }
    return found;
}

// One frame of free movement: input moves the target angles, the camera is eased towards them, and
// pan and scroll follow. The easing also runs without input, so the view glides to rest after the
// drag ends.
void MapEditorController::UpdateFreeMoveCamera() {
    if (EditorCamera == nullptr) {
        return;
    }
    if (EditorCamera->Orthographic()) {
        MapEditorCameraPose::EnsurePerspective(EditorCamera);
    }
    UpdateWasdCameraMove();
    const int activeTouches = CountActiveTouches(InputSystem::TouchscreenIfPresent());
    const CameraTouches touches = GetCameraTouches();
    const Platform::Input::Mouse* mouse = InputSystem::MouseIfPresent();
    // Any finger on the screen switches the mouse off, even one that began on the UI and is
    // missing from the camera touches. Otherwise both devices could steer in the same frame.
    const bool mouseFree = activeTouches == 0 && mouse != nullptr && !IsPointerOverUi();

    std::optional<Vector2> steer;
    if (mouseFree && mouse->LeftButton().IsPressed() && !SuppressMouseCameraDrag) {
        steer = mouse->Delta();
    } else if (touches.count == 1) {
        steer = touches.firstDelta;
    }
    // True as soon as a drag is held, even if it did not move this frame. That keeps a mouse pan
    // from starting while the left button is still down.
    _freeMoveRotating = steer.has_value();
    const bool rotated = steer && (steer->x * steer->x + steer->y * steer->y) > 0.0f;
    if (rotated) {
        MapEditorCameraPose::ApplyRotationDrag(steer->x, steer->y, _targetCameraPitch, _targetCameraYaw);
    }

    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    const float dt = runtime != nullptr ? runtime->UnscaledDeltaTime() : 0.0f;
    // The share of the remaining angle covered this frame: about 0.13 at 60 frames per second.
    // From an eighth of a second upwards it is held at 1, so a long frame lands on the target
    // instead of overshooting.
    const float t = Mathf::Clamp01(dt * MapEditorCameraPose::RotationSmoothing);
    _cameraPitch = Mathf::LerpUnclamped(_cameraPitch, _targetCameraPitch, t);
    _cameraYaw = Mathf::LerpUnclamped(_cameraYaw, _targetCameraYaw, t);
    TurnCamera(_cameraPitch, _cameraYaw);

    if (!rotated) {
        if (mouseFree && !_freeMoveRotating && !SuppressMouseCameraDrag &&
            (mouse->RightButton().IsPressed() || mouse->MiddleButton().IsPressed())) {
            ApplyPanXZ(mouse->Delta(), GetPanScale());
        } else if (touches.count >= 2) {
            // The mean of the two fingers: moving together they pan by the full distance, while
            // moving apart equally they cancel out.
            ApplyPanXZ((touches.firstDelta + touches.secondDelta) * 0.5f, GetPanScale());
        }
    }
    if (mouseFree) {
        const float scroll = mouse->Scroll().y;
        if (std::fabs(scroll) > 0.01f) {
            Transform& camera = EditorCamera->GetTransform();
            camera.SetPosition(camera.Position() + camera.Forward() * (scroll * DollyPerScrollUnit));
        }
    }
}

// Panning in Edit and Delete. The left button and a single finger are left to painting and
// deleting, so the view moves with the right or middle button or with two fingers. The touches are
// collected every time, even when the mouse is used, so that their origins stay up to date.
void MapEditorController::UpdateEditModePan() {
    const int activeTouches = CountActiveTouches(InputSystem::TouchscreenIfPresent());
    const CameraTouches touches = GetCameraTouches();
    const Platform::Input::Mouse* mouse = InputSystem::MouseIfPresent();
    if (activeTouches == 0 && mouse != nullptr && !SuppressMouseCameraDrag && !IsPointerOverUi() &&
        (mouse->RightButton().IsPressed() || mouse->MiddleButton().IsPressed())) {
        ApplyPanXZ(mouse->Delta(), GetPanScale());
    } else if (touches.count >= 2) {
        ApplyPanXZ((touches.firstDelta + touches.secondDelta) * 0.5f, GetPanScale());
    }
}

// ============================================================ presentation

bool MapEditorController::IsAnimating(const GameObject* node) const {
    return node != nullptr && _animatingNodes.count(NodeHandle(const_cast<GameObject*>(node))) > 0;
}

// Drops the object from 3 units above with a short bounce in scale. Outside play mode it does
// nothing, and the node stays where the builder put it.
void MapEditorController::AnimatePlacement(GameObject* node, const Vector3& finalPosition) {
    if (node == nullptr || !Application::IsPlaying()) {
        return;
    }
    Transform& transform = node->GetTransform();
    transform.SetPosition(finalPosition + Vector3(0.0f, 3.0f, 0.0f));
    transform.SetLocalScale(Vector3(0.1f, 0.1f, 0.1f));
    const NodeHandle handle(node);
    // Marked before the tweens start; ExportDocument skips the transforms of marked nodes until
    // settle removes the mark.
    _animatingNodes.insert(handle);

    using Platform::Tween::Ease;
    using Platform::Tween::Tweens;
    auto sequence = Platform::Tween::Sequence::Create();
    // The move takes 0.6 seconds. The scale grows to 1.2 in the first 0.4 and then settles to 1
    // between 0.4 and 0.7, so the whole sequence lasts 0.7 seconds.
    sequence->Append(Tweens::Move(transform, finalPosition, 0.6f)->SetEase(Ease::OutCubic).shared_from_this());
    sequence->Join(Tweens::Scale(transform, Vector3(1.2f, 1.2f, 1.2f), 0.4f)->SetEase(Ease::OutBack).shared_from_this());
    sequence->Insert(0.4f, Tweens::Scale(transform, Vector3::One(), 0.3f)->SetEase(Ease::OutElastic).shared_from_this());
    const Handle<MapEditorController> self(this);
    // Runs on completion and on a kill, so an interrupted drop still ends at the exact place and
    // size and can be exported again. The controller and the node are held by handle because
    // either may be gone by then.
    const auto settle = [self, handle, finalPosition] {
        if (MapEditorController* controller = self.Get()) {
            controller->_animatingNodes.erase(handle);
        }
        if (GameObject* live = handle.Get()) {
            live->GetTransform().SetPosition(finalPosition);
            live->GetTransform().SetLocalScale(Vector3::One());
        }
    };
    sequence->OnComplete(settle);
    sequence->OnKill(settle);
    sequence->SetLink(*node);
    Platform::Tween::TweenDriver::Shared().Play(sequence);
}

// The object has already left the lists when this runs; only its node remains for the show. It
// swells for 0.1 seconds, shrinks for 0.2 and is then destroyed. Outside play mode it is destroyed
// directly.
void MapEditorController::AnimateDeleteAndDestroy(GameObject* node) {
    if (node == nullptr) {
        return;
    }
    if (!Application::IsPlaying()) {
        DestroyGo(node);
        return;
    }
    // Switched off first, so the shrinking object can no longer be hit by physics queries.
    for (Collider* collider : node->GetComponentsInChildren<Collider>(true)) {
        collider->SetEnabled(false);
    }
    Transform& transform = node->GetTransform();
    const Vector3 wobble(Platform::Engine::Random::Range(-10.0f, 10.0f), Platform::Engine::Random::Range(-10.0f, 10.0f),
                         Platform::Engine::Random::Range(-10.0f, 10.0f));
    using Platform::Tween::Ease;
    using Platform::Tween::Tweens;
    auto sequence = Platform::Tween::Sequence::Create();
    sequence->Append(Tweens::Scale(transform, transform.LocalScale() * 1.1f, 0.1f)->SetEase(Ease::OutBack).shared_from_this());
    sequence->Join(Tweens::Rotate(transform, transform.EulerAngles() + wobble, 0.1f)->SetEase(Ease::InOutSine).shared_from_this());
    sequence->Append(Tweens::Scale(transform, Vector3::Zero(), 0.2f)->SetEase(Ease::InBack).shared_from_this());
    const NodeHandle handle(node);
    sequence->OnComplete([handle] { DestroyGo(handle.Get()); });
    sequence->SetLink(*node);
    Platform::Tween::TweenDriver::Shared().Play(sequence);
}

// Remembers just the colliders it switched off itself, so restoring does not enable ones that were
// disabled to begin with. A node already listed is skipped: a second pass would find nothing
// enabled and would overwrite its record with an empty one.
void MapEditorController::DisableCollidersForEdit(GameObject* node) {
    if (node == nullptr || _editModeDisabledColliders.count(NodeHandle(node)) > 0) {
        return;
    }
    std::vector<ColliderHandle> switchedOff;
    for (Collider* collider : node->GetComponentsInChildren<Collider>(true)) {
        if (collider->Enabled()) {
            collider->SetEnabled(false);
            switchedOff.emplace_back(collider);
        }
    }
    _editModeDisabledColliders[NodeHandle(node)] = std::move(switchedOff);
}

void MapEditorController::RestoreEditModeColliders() {
    for (auto& [node, colliders] : _editModeDisabledColliders) {
        // Nodes and colliders can be destroyed while Edit mode is on, so each handle is checked
        // before use.
        if (!node.IsAlive()) {
            continue;
        }
        for (const ColliderHandle& collider : colliders) {
            if (Collider* live = collider.Get()) {
                live->SetEnabled(true);
            }
        }
    }
    _editModeDisabledColliders.clear();
}

void MapEditorController::UpdateCollidersForMode() {
    if (_mode != EditorMode::Edit) {
        RestoreEditModeColliders();
        return;
    }
    for (const PlacedInstance& instance : _placed) {
        DisableCollidersForEdit(instance.Node.Get());
    }
}

// Call this before a placed node is destroyed, so that no collider record or animation mark
// outlives it.
void MapEditorController::ForgetNode(const NodeHandle& node) {
    _editModeDisabledColliders.erase(node);
    _animatingNodes.erase(node);
}

MapEditorController::GameObject* MapEditorController::Ghost() const {
    return _ghost ? _ghost->Node.Get() : nullptr;
}

void MapEditorController::HideGhost() {
    if (_ghost) {
        DestroyGo(_ghost->Node.Get());
    }
    _ghost.reset();
}

// Shows a see-through preview of the entry at the snapped point. The node is kept while the entry
// stays the same and is only moved; another entry or a lost node builds a new one.
void MapEditorController::EnsureGhost(const Entry* entry, const Vector3& snapped, float yawDegrees) {
    if (entry == nullptr) {
        HideGhost();
        return;
    }
    const bool sameEntry = _ghost && _ghost->CatalogEntry &&
                           LowerCopy(_ghost->CatalogEntry->objectType) == LowerCopy(entry->objectType);
    if (!sameEntry || Ghost() == nullptr) {
        HideGhost();
        GameObject* node = nullptr;
        const std::string name = "Ghost_" + entry->objectType;
        if (Catalog) {
            if (const std::optional<std::string> path = Catalog->TryResolvePrefab(entry)) {
                if (const Platform::Engine::ObjectTemplate* found = MapBuilder::Resources().LoadTemplate(*path)) {
                    node = GameObject::Instantiate(*found, MapParent);
                    node->SetName(name);
                    // Whatever is not a renderer or a mesh filter is switched off, so the preview
                    // keeps its looks without running the object's behaviour.
                    for (Platform::Engine::Component* component :
                         node->GetComponentsInChildren<Platform::Engine::Component>(true)) {
                        const bool visual = dynamic_cast<Platform::Render::Renderer*>(component) != nullptr ||
                                            dynamic_cast<Platform::Render::MeshFilter*>(component) != nullptr;
                        if (!visual) {
                            component->SetEnabled(false);
                        }
                    }
                }
            }
        }
        if (node == nullptr) {
            node = Platform::Render::Primitives::Create(Platform::Render::PrimitiveType::Cube, MapParent);
            node->SetName(name);
            const float grid = GetActiveGridSize();
            const float height = entry->layer == Maps::LayerValue(Maps::MapObjectLayer::Floor) ? 0.08f
                                 : entry->stationKind == StationKind::SpawnFlag                ? 1.2f
                                                                                               : 0.5f;
            // Without a prefab a cube stands in, sized by the entry's footprint: 2 by 1 cells on a
            // grid of 2 gives 4 by 2 units. Cell counts below 1 count as 1, so the cube cannot
            // shrink to nothing.
            node->GetTransform().SetLocalScale(Vector3(grid * static_cast<float>(std::max(1, entry->gridCells.x)), height,
                                                       grid * static_cast<float>(std::max(1, entry->gridCells.y))));
        }
        SetGhostVisual(node, entry);
        _ghost = PlacedInstance{node, *entry, nullptr};
    }
    if (GameObject* node = Ghost()) {
        const Quaternion turn = Quaternion::Euler(0.0f, yawDegrees, 0.0f);
        const float lift = entry->layer == Maps::LayerValue(Maps::MapObjectLayer::Floor) ? 0.02f : 0.25f;
        node->GetTransform().SetRotation(turn);
        // The offset is turned like in PlaceAt, so the preview lines up with the object to be
        // placed, apart from a small lift above the ground.
        node->GetTransform().SetPosition(snapped + turn * entry->offsetLocal + Vector3(0.0f, lift, 0.0f));
    }
}

void MapEditorController::SetGhostVisual(GameObject* node, const Entry* entry) {
    for (Collider* collider : node->GetComponentsInChildren<Collider>(false)) {
        collider->SetEnabled(false);
    }
    // One material is made on first need and then shared by later ghosts. The shaders are tried in
    // order and the first one found is used; if there is none, the ghost keeps its own materials.
    if (!_ghostMaterial) {
        for (const char* shaderName : {"Universal Render Pipeline/Unlit", "Unlit/Color", "Sprites/Default",
                                       "Universal Render Pipeline/Lit", "Standard"}) {
            if (std::shared_ptr<Platform::Render::Shader> shader = Platform::Render::Shader::Find(shaderName)) {
                _ghostMaterial = std::make_shared<Platform::Render::Material>(shader);
                break;
            }
        }
        if (!_ghostMaterial) {
            return;
        }
        _ghostMaterial->SetRenderQueue(3000);
        _ghostMaterial->SetInt("_SrcBlend", 5);
        _ghostMaterial->SetInt("_DstBlend", 10);
        _ghostMaterial->SetInt("_ZWrite", 0);
        _ghostMaterial->DisableKeyword("_ALPHATEST_ON");
        _ghostMaterial->EnableKeyword("_ALPHABLEND_ON");
        _ghostMaterial->DisableKeyword("_ALPHAPREMULTIPLY_ON");
    }
    const Platform::Engine::Color color =
        entry != nullptr && entry->stationKind == StationKind::SpawnFlag ? Platform::Engine::Color(0.2f, 0.9f, 0.35f, 0.55f)
        : entry != nullptr && entry->layer == Maps::LayerValue(Maps::MapObjectLayer::Floor)
            ? Platform::Engine::Color(0.7f, 0.65f, 0.4f, 0.4f)
            : Platform::Engine::Color(0.3f, 0.75f, 1.0f, 0.45f);
    // Shaders name their main colour differently, so each known property is set only if the
    // material has it.
    for (const char* property : {"_BaseColor", "_Color"}) {
        if (_ghostMaterial->HasProperty(property)) {
            _ghostMaterial->SetColor(property, color);
        }
    }
    for (Platform::Render::Renderer* renderer : node->GetComponentsInChildren<Platform::Render::Renderer>(false)) {
        // Every material slot is filled, at least one, so no part of the model keeps its solid
        // look.
        renderer->SetSharedMaterials(std::vector<std::shared_ptr<Platform::Render::Material>>(
            std::max<std::size_t>(1, renderer->SharedMaterials().size()), _ghostMaterial));
    }
}


// ============================================================ pictures

std::shared_ptr<Platform::Render::Texture2D> MapEditorController::CaptureCameraPreview(int width, int height) {
    if (EditorCamera == nullptr) {
        return nullptr;
    }
    const MapEditorPictureRules::Size size = MapEditorPictureRules::ClampSize(width, height);
    Platform::Render::RenderTextureDescriptor descriptor;
    descriptor.width = size.width;
    descriptor.height = size.height;
    descriptor.depthBufferBits = 24;
    descriptor.format = Platform::Render::RenderTextureFormat::ARGB32;
    auto target = std::make_shared<Platform::Render::RenderTexture>(descriptor);
    target->Create();

    // Whatever happens while rendering, the camera and the active target are
    // handed back as they were and the off-screen target is freed.
    struct Restore {
        Camera* camera;
        std::shared_ptr<Platform::Render::RenderTexture> previousTarget;
        Platform::Render::CameraClearFlags clearFlags;
        Platform::Engine::Color background;
        Platform::Render::RenderTexture* previousActive;
        std::shared_ptr<Platform::Render::RenderTexture> target;
        ~Restore() {
            Platform::Render::RenderTexture::SetActive(previousActive);
            camera->SetTargetTexture(previousTarget);
            camera->SetClearFlags(clearFlags);
            camera->SetBackgroundColor(background);
            target->Release();
        }
    } restore{EditorCamera,   EditorCamera->TargetTexture(), EditorCamera->ClearFlags(), EditorCamera->BackgroundColor(),
              Platform::Render::RenderTexture::Active(), target};

    EditorCamera->SetTargetTexture(target);
    EditorCamera->Render();
    // ReadPixels copies from the active render target, so the off-screen one must be made active
    // after rendering and before the read.
    Platform::Render::RenderTexture::SetActive(target.get());
    auto picture = std::make_shared<Platform::Render::Texture2D>(size.width, size.height,
                                                                 Platform::Render::TextureFormat::RGB24, false);
    picture->ReadPixels(Platform::Engine::Rect(0.0f, 0.0f, static_cast<float>(size.width),
                                               static_cast<float>(size.height)),
                        0, 0);
    picture->Apply();
    picture->SetName(PreviewTextureName);
    return picture;
}

std::shared_ptr<Platform::Render::Texture2D> MapEditorController::CapturePublishPreview(int width, int height) {
    if (EditorCamera == nullptr) {
        return nullptr;
    }
    struct Restore {
        Camera* camera;
        Vector3 position;
        Quaternion rotation;
        bool orthographic;
        float orthographicSize;
        float aspect;
        float nearClip;
        float farClip;
        NodeHandle ghost;
        bool ghostWasActive;
        ~Restore() {
            camera->GetTransform().SetPositionAndRotation(position, rotation);
            camera->SetOrthographic(orthographic);
            camera->SetOrthographicSize(orthographicSize);
            camera->SetAspect(aspect);
            camera->SetNearClipPlane(nearClip);
            camera->SetFarClipPlane(farClip);
            if (GameObject* live = ghost.Get(); live != nullptr && ghostWasActive) {
                live->SetActive(true);
            }
        }
    };
    GameObject* ghost = Ghost();
    const bool ghostActive = ghost != nullptr && ghost->ActiveSelf();
    // Takes down the camera's state before FramePublishPreview changes it. The picture in the
    // return statement is finished before this object goes out of scope, so it is taken with the
    // temporary framing and the user's view comes back afterwards.
    const Restore restore{EditorCamera,
                          EditorCamera->GetTransform().Position(),
                          EditorCamera->GetTransform().Rotation(),
                          EditorCamera->Orthographic(),
                          EditorCamera->OrthographicSize(),
                          EditorCamera->Aspect(),
                          EditorCamera->NearClipPlane(),
                          EditorCamera->FarClipPlane(),
                          NodeHandle(ghost),
                          ghostActive};
    // The ghost is not part of the map and is hidden for the picture. It is shown again only if it
    // was active before.
    if (ghostActive) {
        ghost->SetActive(false);
    }
    const MapEditorPictureRules::Size size = MapEditorPictureRules::ClampSize(width, height);
    // Uses the clamped size, so the framing has the same proportions as the picture really taken.
    FramePublishPreview(static_cast<float>(size.width) / static_cast<float>(size.height));
    return CaptureCameraPreview(size.width, size.height);
}

void MapEditorController::FramePublishPreview(float aspect) {
    if (EditorCamera == nullptr) {
        return;
    }
    // Gathers the bounds of all visible objects in the fixed picture view and fits an orthographic
    // camera around them. This changes the camera for good; putting it back is the job of the
    // caller.
    MapEditorPictureRules::ViewBox box(MapEditorPictureRules::ViewRotation());
    for (const PlacedInstance& instance : _placed) {
        GameObject* node = instance.Node.Get();
        if (node == nullptr || !node->ActiveInHierarchy()) {
            continue;
        }
        bool added = false;
        for (const Platform::Render::Renderer* renderer : node->GetComponentsInChildren<Platform::Render::Renderer>(false)) {
            // Skipped are renderers that are disabled or on a layer the camera does not draw,
            // which would leave empty space in the picture, and particle systems, whose extent
            // changes as they play.
            if (!renderer->Enabled() || dynamic_cast<const Platform::Fx::ParticleSystemRenderer*>(renderer) != nullptr ||
                !Platform::Physics::LayerTable::MaskContains(EditorCamera->CullingMask(),
                                                             renderer->GetGameObject().Layer())) {
                continue;
            }
            box.Add(renderer->WorldBounds());
            added = true;
        }
        if (!added) {
            // An object without a usable renderer still counts, as a cube one grid cell wide at
            // its position.
            const float edge = GridSizeForPlaced(&instance);
            box.Add(Platform::Engine::Bounds(node->GetTransform().Position(), Vector3(edge, edge, edge)));
        }
    }
    if (box.Empty()) {
        // An empty map is framed as an area of 8 by 8 around the origin, so the framing has a real
        // size to work with.
        box.Add(Platform::Engine::Bounds(Vector3::Zero(), Vector3(8.0f, 1.0f, 8.0f)));
    }
    const MapEditorPictureRules::Framing framing = MapEditorPictureRules::Frame(box, aspect);
    EditorCamera->SetOrthographic(true);
    EditorCamera->SetAspect(aspect);
    EditorCamera->SetOrthographicSize(framing.orthographicSize);
    EditorCamera->SetNearClipPlane(framing.nearClip);
    EditorCamera->SetFarClipPlane(framing.farClip);
    EditorCamera->GetTransform().SetPositionAndRotation(framing.position, framing.rotation);
}

}  // namespace Hobnook::Gameplay::MapEditor
