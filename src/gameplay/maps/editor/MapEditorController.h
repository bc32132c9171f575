#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/UgcMapValidator.h"
#include "gameplay/maps/builder/MapBuilder.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "platform/engine/SteppedRoutine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class GameObject;
class Transform;
}  // namespace Platform::Engine
namespace Platform::Physics {
class Collider;
}
namespace Platform::Render {
class Camera;
class Material;
class Texture2D;
}  // namespace Platform::Render
namespace Platform::Input {
class Touchscreen;
}
namespace Platform::Tween {
class Sequence;
}

namespace Hobnook::Gameplay::MapEditor {

// Edits a user map in the world. Owns the edited document, the scene objects
// that mirror its entries, the mode, the selection, the paint stroke, ten
// undo steps and the dirty flag, and turns pointer input into placements and
// deletions on the editor grid. The camera is flown in FreeMove mode and
// panned in the others. Refusals reach the player as StatusMessage texts in
// English (the HUD localises them).
//
// The document's entries are shared with the placed instances: every
// PlacedInstance::Data is one of the document's entries, added and removed
// together, so an export reads the live transforms back into the entries.
// Main thread only.
class MapEditorController : public Platform::Engine::Component {
public:
    using Vector2 = Platform::Engine::Vector2;
    using Vector3 = Platform::Engine::Vector3;
    using GameObject = Platform::Engine::GameObject;
    using Transform = Platform::Engine::Transform;
    using Entry = Maps::MapObjectCatalog::Entry;
    using ObjectEntry = Maps::MapDocument::MapObjectEntry;
    using EntryData = std::shared_ptr<ObjectEntry>;

    enum class EditorMode { FreeMove = 0, Edit = 1, Delete = 2 };
    enum class UndoKind { None = 0, Place = 1, Delete = 2 };

    struct UndoRecord {
        UndoKind Kind = UndoKind::None;
        EntryData Data;
        std::optional<Entry> CatalogEntry;
        int Index = 0;
    };

    struct PlacedInstance {
        Platform::Engine::Handle<GameObject> Node;
        std::optional<Entry> CatalogEntry;
        EntryData Data;
    };

    static constexpr int MaxUndoLevels = 10;
    static constexpr const char* DefaultObjectsParentName = "MapEditorObjects";
    static constexpr const char* PreviewCannotDelete = "Preview mode — cannot delete";
    static constexpr const char* PreviewOrdersReadOnly = "Preview mode — orders are read-only";
    static constexpr const char* UndoPlaceText = "Undo place ({0} left)";
    static constexpr const char* UndoDeleteText = "Undo delete ({0} left)";
    static constexpr const char* OutsideMapAreaText = "Outside the map area";
    static constexpr const char* PreviewTextureName = "MapEditorPreview";

    // ---- set before or at set-up ----
    float GridSize = 1.0f;
    Transform* MapParent = nullptr;
    Platform::Render::Camera* EditorCamera = nullptr;
    std::shared_ptr<const Maps::MapObjectCatalog> Catalog;

    // ---- set by the HUD ----
    bool SuppressMouseCameraDrag = false;
    // True when the screen point lies over HUD UI (also while a modal is open).
    std::function<bool(const Vector2& screenPoint)> UiHitTest;
    // True while the world must ignore input (a modal dialog is open).
    std::function<bool()> UiInputBlocked;

    // ---- events, raised after the state changed ----
    Platform::Engine::EngineEvent<> DocumentChanged{"[MapEditor] "};
    Platform::Engine::EngineEvent<EditorMode> ModeChanged{"[MapEditor] "};
    Platform::Engine::EngineEvent<const Entry*> SelectionChanged{"[MapEditor] "};
    Platform::Engine::EngineEvent<const std::string&> StatusMessage{"[MapEditor] "};
    Platform::Engine::EngineEvent<> ObjectPlaced{"[MapEditor] "};

    // ---- state ----
    EditorMode CurrentMode() const { return _mode; }
    const Entry* SelectedEntry() const { return _selected ? &*_selected : nullptr; }
    bool IsDirty() const { return _isDirty; }
    void SetDirty(bool dirty) { _isDirty = dirty; }
    bool IsReadOnly() const { return _isReadOnly; }
    void SetReadOnly(bool readOnly) { _isReadOnly = readOnly; }
    const std::vector<PlacedInstance>& Placed() const { return _placed; }
    int PlacedCount() const { return static_cast<int>(_placed.size()); }
    int UndoCount() const { return static_cast<int>(_undoStack.size()); }
    // The edited document as it stands (entries as last written back).
    Maps::MapDocument Document() const;
    const std::string& DraftId() const { return _document.draftId; }
    const std::string& DraftTitle() const { return _document.draftTitle; }
    void SetDraftIdentity(const std::string& draftId, const std::string& draftTitle);
    // How many objects the last load could not build (and so dropped).
    int LastLoadDroppedCount() const { return _lastLoadDropped; }

    // ---- modes and selection ----
    void SetMode(EditorMode mode);
    void SelectEntry(const Entry* entry);

    // ---- editing ----
    bool PlaceAt(const Vector3& worldPosition, float yawDegrees);
    void TryPaintCell(const Vector3& snapped, float gridSize, float yawDegrees);
    void TryDeleteAt(const Vector3& groundPoint);
    bool TryUndo();
    void ClearUndo() { _undoStack.clear(); }
    int CountPlacedOfType(const std::string& objectType) const;

    // ---- dirty tracking ----
    void MarkClean();
    void CaptureCleanSnapshot();
    void MarkDirty();
    std::string BuildSnapshotJson();

    // ---- whole documents ----
    void ClearAll(bool keepDocumentMeta);
    void LoadDocument(const Maps::MapDocument* document);
    // Switches to read-only and builds the map one slice per step; the caller
    // steps it once a frame. The catalog and MapParent must outlive it.
    Platform::Engine::SteppedRoutine LoadPreviewDocumentIncremental(const Maps::MapDocument* document);
    Maps::MapDocument ExportDocument();
    static Vector3 PreferExportRotation(const Vector3& authoredDegrees, const Vector3& liveEulerDegrees);
    void SetDeliverRules(const std::vector<Maps::MapDocument::MapDeliverRule>& rules, bool markDirty);
    Maps::UgcMapValidator::Result Validate(
        Maps::UgcMapValidator::ValidateMode mode = Maps::UgcMapValidator::ValidateMode::TestPlay);

    // ---- pictures (a readable RGB picture, null without a camera) ----
    std::shared_ptr<Platform::Render::Texture2D> CaptureCameraPreview(int width, int height);
    std::shared_ptr<Platform::Render::Texture2D> CapturePublishPreview(int width, int height);
    void FramePublishPreview(float aspect);

    // ---- grid helpers ----
    Vector3 SnapToGrid(const Vector3& worldPoint) const;
    float ComputePlaceYaw() const;
    float GetActiveGridSize() const;
    float GridSizeForPlaced(const PlacedInstance* instance) const;
    float QuantizedCameraYaw() const;
    std::optional<Vector3> TryGetGroundPoint() const;

    // ---- camera ----
    void SyncCameraAnglesFromTransform();
    void ApplyFreeMoveCameraBaseline(bool resetPose, bool previewSession);
    void EnsurePlaceDeletePitchSafe();
    void MoveCameraPlanar(const Vector2& axis);
    void ApplyPlanarCameraMove(const Vector2& axis, float speed);
    void ApplyPanXZ(const Vector2& screenDelta, float scale);
    float GetPanScale() const;
    float CameraPitch() const { return _cameraPitch; }
    float CameraYaw() const { return _cameraYaw; }
    float TargetCameraPitch() const { return _targetCameraPitch; }
    float TargetCameraYaw() const { return _targetCameraYaw; }

    // ---- presentation ----
    void EnsureGhost(const Entry* entry, const Vector3& snapped, float yawDegrees);
    void HideGhost();
    GameObject* Ghost() const;
    bool IsAnimating(const GameObject* node) const;
    void UpdateCollidersForMode();

    // Releases a scene object's run-time assets, then destroys it (deferred
    // while the game runs).
    static void DestroyGo(GameObject* object);
    // Asks the host on the same object to show or hide its shell floor.
    void SyncEditorFloorVisibility();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct CameraTouches {
        int count = 0;
        Vector2 firstDelta;
        Vector2 secondDelta;
    };
    struct PrimaryPointer {
        bool pressed = false;
        bool held = false;
        bool released = false;
    };
    using ColliderHandle = Platform::Engine::Handle<Platform::Physics::Collider>;
    using NodeHandle = Platform::Engine::Handle<GameObject>;

    // per-frame input
    void RunEditFrame();
    PrimaryPointer ReadPrimaryPointer() const;
    std::optional<Vector2> PointerPosition() const;
    bool IsPointerOverUi() const;
    static bool IsTypingInTextField();
    void EndPaintStroke();
    void HandleUndoKey();

    // grid and cells
    float GridSizeFor(const Entry* entry) const;
    Vector3 ComputeShiftVector() const;
    Vector3 RotatedOffsetFor(const PlacedInstance& instance) const;
    bool SameCell(const PlacedInstance& instance, const Vector2& cell, float activeGrid) const;
    const Entry* CatalogEntryFor(const std::string& objectType) const;
    bool CountsAsFloor(const PlacedInstance& instance) const;
    static bool EntryIsFloor(const Entry& entry);
    static std::int32_t LayerOf(const PlacedInstance& instance);

    // document mirror
    int DocumentObjectCount() const { return static_cast<int>(_documentObjects.size()); }
    void RemoveFromDocument(const EntryData& data);
    bool DocumentHolds(const EntryData& data) const;
    GameObject* BuildSingle(const ObjectEntry& entry);
    void ReportDraftCheck(int before, bool failedBuild);
    void PushUndo(UndoRecord record);
    void RefreshDirtyFromBaseline();
    void FinishDocumentLoad(const Maps::MapDocument& given, const Maps::MapBuilder::BuildResult& result);
    void ReportDroppedObjects(int dropped);

    // camera
    void UpdateFreeMoveCamera();
    void UpdateWasdCameraMove();
    void UpdateEditModePan();
    CameraTouches GetCameraTouches();
    bool TouchStartedOverUi(const Vector2& screenPoint) const;
    static int CountActiveTouches(const Platform::Input::Touchscreen* touchscreen);
    std::optional<std::pair<Vector3, Vector3>> GroundAxes() const;
    void TurnCamera(float pitch, float yaw);

    // presentation
    void AnimatePlacement(GameObject* node, const Vector3& finalPosition);
    void AnimateDeleteAndDestroy(GameObject* node);
    void DisableCollidersForEdit(GameObject* node);
    void RestoreEditModeColliders();
    void ForgetNode(const NodeHandle& node);
    void SetGhostVisual(GameObject* node, const Entry* entry);

    EditorMode _mode = EditorMode::Edit;
    std::optional<Entry> _selected;
    bool _isDirty = false;
    bool _isReadOnly = false;
    // Metadata and rules; the objects live in _documentObjects.
    Maps::MapDocument _document;
    std::vector<EntryData> _documentObjects;
    std::vector<PlacedInstance> _placed;
    std::vector<UndoRecord> _undoStack;
    std::string _cleanSnapshot;
    int _nextContainerId = 1;
    int _lastLoadDropped = 0;
    bool _isPainting = false;
    std::optional<std::pair<int, int>> _lastPaintCell;

    float _cameraPitch = 50.0f;
    float _cameraYaw = 0.0f;
    float _targetCameraPitch = 50.0f;
    float _targetCameraYaw = 0.0f;
    bool _freeMoveRotating = false;
    struct TouchOrigin {
        int touchId = 0;
        bool startedOverUi = false;
    };
    std::unordered_map<int, TouchOrigin> _touchOrigins;  // by touch id
    const Platform::Input::Touchscreen* _cameraTouchscreen = nullptr;

    std::set<NodeHandle> _animatingNodes;
    std::unordered_map<NodeHandle, std::vector<ColliderHandle>> _editModeDisabledColliders;
    std::optional<PlacedInstance> _ghost;
    std::shared_ptr<Platform::Render::Material> _ghostMaterial;
};

}  // namespace Hobnook::Gameplay::MapEditor
