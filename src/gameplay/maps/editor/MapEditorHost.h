#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/maps/MapDocument.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::Render {
class Camera;
class Material;
}  // namespace Platform::Render
namespace Hobnook::Gameplay::Environment {
class PastelKitchenBackdrop;
}

namespace Hobnook::Gameplay::MapEditor {

class MapEditorController;

// Turns the current (non-gameplay) scene into the in-world map editor. Launch
// builds the editor's shell on a fresh object "[MapEditorHost]": a shell
// floor, a light, the editor camera, the parent of the placed objects, the
// editor controller and the kitchen backdrop. While the host lives every
// other main camera of the scene is switched off; closing the editor hands
// them back. The map to edit comes from the map-flow record (MapFlowSession),
// which LaunchOptions can fill first.
//
// Usage (the map catalog's navigation, then the editor HUD):
//
//     MapEditorHost* host = MapEditorHost::Launch(MapEditorHost::LaunchOptions::Draft(id));
//     Handle<MapEditorHost> keep = host;           // the host dies with its object
//     host->Controller()->StatusMessage.Subscribe(showToast);
//     if (auto notice = host->TakeLoadNotice()) showToast(*notice);
//     ...
//     host->SaveDraft(std::nullopt);               // manual or auto-save
//     MapEditorHost::Close();                      // leaving the editor
//
// Main thread only. The host object is an ordinary scene object: a scene
// load ends the editor like Close does.
class MapEditorHost : public Platform::Engine::Component {
public:
    static constexpr const char* HostObjectName = "[MapEditorHost]";
    static constexpr const char* EditorFloorName = "EditorFloor";
    static constexpr const char* EditorLightName = "EditorLight";
    static constexpr const char* EditorCameraName = "MapEditorCamera";
    static constexpr const char* ObjectsParentName = "MapEditorObjects";
    static constexpr float EditorFloorLocalY = -0.75f;
    static constexpr const char* PreviewLoadErrorText =
        "Cannot load map preview. Please go back and try another map.";

    // Which map the editor opens.
    enum class OpenKind {
        // The map-flow record exactly as the caller left it (a test play's
        // return, or a flow begun elsewhere).
        FromFlowSession,
        // An empty map with the two default order rules, not dirty.
        NewMap,
        // The local draft with draftId.
        Draft,
        // The player's own published map, editable: mapJson is its text,
        // mapId its id; draftId (may be empty) the local draft it continues.
        PublishedMap,
        // Someone's map, read-only, built over several frames (see
        // IsPreviewLoading and PreviewLoadError).
        ReadOnlyPreview,
    };

    struct LaunchOptions {
        OpenKind kind = OpenKind::FromFlowSession;
        std::string draftId;
        std::string mapId;
        std::string mapJson;
        std::string mapName;

        static LaunchOptions FromFlowSession() { return {}; }
        static LaunchOptions NewMap() { return {OpenKind::NewMap, {}, {}, {}, {}}; }
        static LaunchOptions Draft(std::string draftId, std::string mapName = {});
        static LaunchOptions PublishedMap(std::string mapId, std::string mapJson, std::string mapName,
                                          std::string draftId = {});
        static LaunchOptions ReadOnlyPreview(std::string mapId, std::string mapJson, std::string mapName);
    };

    // Opens the editor from the map-flow record. An editor already open in
    // the scene is replaced at once, and the scene's own cameras stay off
    // throughout. Never null.
    static MapEditorHost* Launch();
    // Starts the map-flow record's editor session for the options (every kind
    // but FromFlowSession begins a new session), then Launch().
    static MapEditorHost* Launch(const LaunchOptions& options);
    // Ends the open editor, if any: its object goes at once and the cameras it
    // switched off are switched on again. Unsaved changes are not saved.
    static void Close();
    // The open editor of the current scene, or null.
    static MapEditorHost* Current();

    // ---- read by the HUD ----
    MapEditorController* Controller() const { return _controller.Get(); }
    Platform::Render::Camera* EditorCamera() const { return _editorCamera.Get(); }
    Platform::Engine::GameObject* EditorFloor() const { return _editorFloor.Get(); }
    // True while a read-only preview is being built.
    bool IsPreviewLoading() const { return _isPreviewLoading; }
    // The text for the player when the preview could not be built.
    const std::optional<std::string>& PreviewLoadError() const { return _previewLoadError; }
    // A notice from the load that happened inside Launch, before the HUD
    // could listen to the controller (for example objects of the map that
    // could not be built and will not be saved). Handed out once.
    std::optional<std::string> TakeLoadNotice();

    // ---- saving ----
    // Saves the edited map as a local draft (under "MapDrafts") with the
    // title, else its own, else "Untitled Map", and marks the editor clean.
    // Returns the exported document with its draft id and title. Throws
    // std::runtime_error when the draft store refuses the path or the disk
    // fails; the editor then stays dirty.
    Maps::MapDocument SaveDraft(const std::optional<std::string>& title);
    // The map JSON of a test play (indented, without the "_draft" block),
    // after saving a draft unless the editor is read-only; also hands it to
    // the map-flow record, which remembers this editor session for the
    // return. Throws as SaveDraft does, before the record changes.
    std::string PrepareTestPlayJson();

    // ---- kept in step with the document ----
    // Shows the shell floor only while the document has no floor tile.
    void SyncEditorFloorVisibility();
    static bool DocumentHasFloorTiles(const Maps::MapDocument* document);
    // Rebuilds the backdrop's floor shadow after this frame (once however often asked).
    void RequestShadowRefresh() { _shadowRefreshPending = true; }

    // ---- for tests and diagnostics ----
    int DisabledMainCameraCount() const { return static_cast<int>(_disabledMainCameras.size()); }
    int ShadowRebuildCount() const { return _shadowRebuilds; }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    using CameraHandle = Platform::Engine::Handle<Platform::Render::Camera>;

    void BuildShell(const std::vector<CameraHandle>& handedOver);
    void BuildFloor();
    void BuildLight();
    void BuildCamera();
    void BuildController();
    void SwitchOffMainCameras(const std::vector<CameraHandle>& handedOver);
    void AdoptDisabledCamera(Platform::Render::Camera* camera);
    void BootstrapFromFlowSession();
    void StartEmptyMap();
    void FinishBootstrap();
    Platform::Engine::Routine PreviewLoadRoutine(Maps::MapDocument document);
    void RebuildShadow();

    Platform::Engine::Handle<MapEditorController> _controller;
    Platform::Engine::Handle<Platform::Render::Camera> _editorCamera;
    Platform::Engine::Handle<Platform::Engine::GameObject> _editorFloor;
    Platform::Engine::Handle<Environment::PastelKitchenBackdrop> _backdrop;
    std::shared_ptr<Platform::Render::Material> _editorFloorMaterial;
    std::vector<CameraHandle> _disabledMainCameras;
    bool _isPreviewLoading = false;
    std::optional<std::string> _previewLoadError;
    std::optional<std::string> _loadNotice;
    std::uint64_t _documentChangedSubscription = 0;
    bool _shadowRefreshPending = false;
    int _shadowRebuilds = 0;
};

}  // namespace Hobnook::Gameplay::MapEditor
