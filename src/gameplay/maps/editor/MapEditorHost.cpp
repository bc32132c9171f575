/*
 * Opens the map editor inside the running scene and keeps it in step with the edited map. Launch
 * first writes the wanted map into the MapFlowSession record, then replaces an open host, builds
 * the shell (floor, light, camera, controller, backdrop) and loads what the record names, either
 * at once or, for a preview in play, over several frames. From then on a document change raises a
 * flag that LateUpdate turns into one shadow rebuild. The scene's main cameras are tracked in
 * _disabledMainCameras, which passes from host to host on a relaunch and is switched on again when
 * the last host is destroyed.
 */
#include "gameplay/maps/editor/MapEditorHost.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "gameplay/maps/CounterPlacementResolver.h"
#include "gameplay/maps/MapDraftStore.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/MapObjectLayer.h"
#include "gameplay/maps/editor/MapEditorCameraPose.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorLoadRules.h"
#include "gameplay/presentation/visuals/PastelKitchenBackdrop.h"
#include "gameplay/presentation/visuals/RuntimeAssetOwner.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace Hobnook::Gameplay::MapEditor {

using Maps::MapDocument;
using Maps::MapFlowSession;
using Platform::Engine::GameObject;
using Platform::Engine::Log;
using Platform::Engine::Runtime;
using Platform::Engine::Vector3;
using Platform::Render::Camera;

namespace {

const Platform::Engine::Color ShellFloorColor{0.55f, 0.55f, 0.58f, 1.0f};
const Platform::Engine::Color EditorClearColor{0.35f, 0.4f, 0.48f, 1.0f};

// Rules for an empty map. Their shares, 0.7 and 0.3, add up to 1.0.
std::vector<MapDocument::MapDeliverRule> DefaultDeliverRules() {
    return {{"meat_burger_complete", 0.7f}, {"cheese_burger", 0.3f}};
}

}  // namespace

// ============================================================ options

MapEditorHost::LaunchOptions MapEditorHost::LaunchOptions::Draft(std::string draftId, std::string mapName) {
    // The values fill the struct by position: kind, draftId, mapId, mapJson, mapName. The two
    // empty braces leave mapId and mapJson blank.
    return {OpenKind::Draft, std::move(draftId), {}, {}, std::move(mapName)};
}

MapEditorHost::LaunchOptions MapEditorHost::LaunchOptions::PublishedMap(std::string mapId, std::string mapJson,
                                                                        std::string mapName, std::string draftId) {
    // The parameter order differs from the field order: draftId comes last in the call but second
    // in the struct. All four are strings, so a mix-up would still compile.
    return {OpenKind::PublishedMap, std::move(draftId), std::move(mapId), std::move(mapJson), std::move(mapName)};
}

MapEditorHost::LaunchOptions MapEditorHost::LaunchOptions::ReadOnlyPreview(std::string mapId, std::string mapJson,
                                                                           std::string mapName) {
    return {OpenKind::ReadOnlyPreview, {}, std::move(mapId), std::move(mapJson), std::move(mapName)};
}

// ============================================================ launch and close

MapEditorHost* MapEditorHost::Launch(const LaunchOptions& options) {
    switch (options.kind) {
        case OpenKind::FromFlowSession:
            break;
        case OpenKind::NewMap:
            MapFlowSession::BeginEditorCreateNew();
            break;
        case OpenKind::Draft:
            // Map id and JSON go in empty because a draft is found by its id: without source JSON,
            // BootstrapFromFlowSession reads the content from MapDraftStore.
            MapFlowSession::BeginEditorEditExisting("", "", options.draftId, options.mapName);
            break;
        case OpenKind::PublishedMap:
            MapFlowSession::BeginEditorEditExisting(options.mapId, options.mapJson, options.draftId, options.mapName);
            break;
        case OpenKind::ReadOnlyPreview:
            MapFlowSession::BeginEditorPreviewExisting(options.mapId, options.mapJson, options.mapName);
            break;
    }
    return Launch();
}

MapEditorHost* MapEditorHost::Launch() {
    std::vector<CameraHandle> handedOver;
    // An inactive host counts as well, otherwise two objects with the same name could exist and
    // Current() might pick the wrong one.
    if (GameObject* old = GameObject::FindIncludingInactive(HostObjectName)) {
        if (MapEditorHost* previous = old->GetComponent<MapEditorHost>()) {
            // The list is taken before the old object is destroyed. Left in place, OnDestroy would
            // find no successor yet and switch those cameras on again. The clear() is needed
            // because a moved-from vector is not guaranteed to be empty.
            handedOver = std::move(previous->_disabledMainCameras);
            previous->_disabledMainCameras.clear();
        }
        // Destroyed at once, so the old host has finished OnDestroy before a new object takes its
        // name.
        Platform::Engine::Object::DestroyImmediate(old);
    }
    GameObject* object = GameObject::Create(HostObjectName);
    MapEditorHost* host = object->AddComponent<MapEditorHost>();
    // The shell must stand before the bootstrap, which uses _controller without a null check.
    host->BuildShell(handedOver);
    host->BootstrapFromFlowSession();
    return host;
}

void MapEditorHost::Close() {
    if (MapEditorHost* host = Current()) {
        // Destroying the object runs OnDestroy, and that is where the cameras are handed back.
        Platform::Engine::Object::DestroyImmediate(&host->GetGameObject());
    }
}

MapEditorHost* MapEditorHost::Current() {
    GameObject* object = GameObject::FindIncludingInactive(HostObjectName);
    return object != nullptr ? object->GetComponent<MapEditorHost>() : nullptr;
}

std::optional<std::string> MapEditorHost::TakeLoadNotice() {
    std::optional<std::string> notice = std::move(_loadNotice);
    // Moving out of an optional leaves it engaged, so without the reset a second call would return
    // a notice again, most likely with empty text.
    _loadNotice.reset();
    return notice;
}

// ============================================================ the shell

void MapEditorHost::BuildShell(const std::vector<CameraHandle>& handedOver) {
    // The order matters: BuildController passes on _editorCamera, the backdrop is added to the
    // camera's object, and SwitchOffMainCameras has to recognise the editor camera to spare it.
    BuildFloor();
    BuildLight();
    BuildCamera();
    BuildController();
    _backdrop = _editorCamera->GetGameObject().AddComponent<Environment::PastelKitchenBackdrop>();
    _backdrop->SetFloorRenderers({});
    // The callback holds a bare this, so OnDestroy unsubscribes it. It just raises a flag, which
    // keeps a burst of changes in one frame down to a single rebuild.
    _documentChangedSubscription = _controller->DocumentChanged.Subscribe([this] { RequestShadowRefresh(); });
    SwitchOffMainCameras(handedOver);
}

void MapEditorHost::BuildFloor() {
    GameObject* floor = Platform::Render::Primitives::Create(Platform::Render::PrimitiveType::Plane, &GetTransform());
    floor->SetName(EditorFloorName);
    floor->GetTransform().SetLocalPosition(Vector3(0.0f, EditorFloorLocalY, 0.0f));
    floor->GetTransform().SetLocalScale(Vector3(4.0f, 1.0f, 4.0f));
    // The primitive's colliders are removed so that the shell floor is there to be seen and
    // physics queries cannot hit it.
    for (Platform::Physics::Collider* collider : floor->GetComponents<Platform::Physics::Collider>()) {
        Platform::Engine::Object::DestroyImmediate(collider);
    }
    if (auto* renderer = floor->GetComponent<Platform::Render::MeshRenderer>()) {
        if (const std::shared_ptr<Platform::Render::Material> shared = renderer->SharedMaterial()) {
            // Works on a copy, because recolouring the shared material would recolour everything
            // else that uses it. The host keeps a reference until OnDestroy.
            _editorFloorMaterial = std::make_shared<Platform::Render::Material>(*shared);
            _editorFloorMaterial->SetName("EditorFloor_Shell");
            _editorFloorMaterial->SetHideAndDontSave(true);
            // Shaders name their colour differently, so both known properties are tried. A
            // material with both gets two writes, one with just "_BaseColor" gets one, and one
            // with neither falls back to SetMainColor.
            const bool hasBase = _editorFloorMaterial->HasProperty("_BaseColor");
            if (hasBase) {
                _editorFloorMaterial->SetColor("_BaseColor", ShellFloorColor);
            }
            if (_editorFloorMaterial->HasProperty("_Color")) {
                _editorFloorMaterial->SetColor("_Color", ShellFloorColor);
            } else if (!hasBase) {
                _editorFloorMaterial->SetMainColor(ShellFloorColor);
            }
            renderer->SetSharedMaterial(_editorFloorMaterial);
        }
    }
    _editorFloor = floor;
}

void MapEditorHost::BuildLight() {
    GameObject* light = GameObject::Create(EditorLightName, &GetTransform());
    light->GetTransform().SetRotation(Platform::Engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
    auto* directional = light->AddComponent<Platform::Render::Light>();
    directional->SetType(Platform::Render::LightType::Directional);
    directional->SetIntensity(1.1f);
}

void MapEditorHost::BuildCamera() {
    GameObject* object = GameObject::Create(EditorCameraName, &GetTransform());
    Camera* camera = object->AddComponent<Camera>();
    MapEditorCameraPose::ApplyToCamera(camera, MapEditorCameraPose::CreateDefaultFreeMovePose());
    camera->SetClearFlags(Platform::Render::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(EditorClearColor);
    camera->SetNearClipPlane(0.1f);
    camera->SetFarClipPlane(200.0f);
    // The editor camera carries the same tag that SwitchOffMainCameras searches for, which is why
    // that method compares against _editorCamera.
    object->SetTag(Camera::MainCameraTag);
    const Runtime* runtime = Runtime::Current();
    // A listener is added only when the search finds none, so the editor does not bring a second
    // one into the scene. Without a current Runtime none is added.
    if (runtime != nullptr && runtime->FindObjectsOfType<Platform::Audio::AudioListener>(true).empty()) {
        object->AddComponent<Platform::Audio::AudioListener>();
    }
    _editorCamera = camera;
}

void MapEditorHost::BuildController() {
    GameObject* objects = GameObject::Create(ObjectsParentName, &GetTransform());
    const std::shared_ptr<const Maps::MapObjectCatalog> catalog = Maps::MapObjectCatalog::Load();
    // The controller's set-up reads these fields, so they are in place before it wakes.
    MapEditorController* controller = GetGameObject().AddComponent<MapEditorController>();
    // The controller sits on the host's own object and ends with it, while placed objects go under
    // a separate child.
    controller->MapParent = &objects->GetTransform();
    controller->EditorCamera = _editorCamera.Get();
    controller->Catalog = catalog;
    // The catalog pointer may be null; the grid then falls back to a step of 1.0.
    controller->GridSize = catalog ? catalog->gridSize : 1.0f;
    controller->SyncCameraAnglesFromTransform();
    _controller = controller;
}

void MapEditorHost::AdoptDisabledCamera(Camera* camera) {
    // Null covers handles whose camera has since been destroyed. The editor camera is refused so
    // that it can never switch itself off.
    if (camera == nullptr || camera == _editorCamera.Get()) {
        return;
    }
    if (camera->Enabled()) {
        camera->SetEnabled(false);
    }
    // A camera that was already off is still listed, since one handed over by an earlier host
    // arrives in that state. The search keeps each camera in the list once.
    const CameraHandle handle(camera);
    if (std::find(_disabledMainCameras.begin(), _disabledMainCameras.end(), handle) == _disabledMainCameras.end()) {
        _disabledMainCameras.push_back(handle);
    }
}

void MapEditorHost::SwitchOffMainCameras(const std::vector<CameraHandle>& handedOver) {
    _disabledMainCameras.clear();
    // Handed-over cameras go first because they are already off and the scan below accepts enabled
    // ones alone. With one scene camera and a relaunch, the scan finds 0 and this loop supplies 1;
    // without it, that camera would stay off after Close.
    for (const CameraHandle& camera : handedOver) {
        AdoptDisabledCamera(camera.Get());
    }
    for (Camera* camera : Camera::AllCameras(false)) {
        // Limited to cameras that are active, enabled and tagged as main. One that was off before
        // the editor opened is not recorded here, so closing does not switch it on.
        if (camera != _editorCamera.Get() && camera->GetGameObject().ActiveInHierarchy() &&
            camera->GetGameObject().CompareTag(Camera::MainCameraTag) && camera->Enabled()) {
            AdoptDisabledCamera(camera);
        }
    }
}

// ============================================================ the document to edit

void MapEditorHost::BootstrapFromFlowSession() {
    MapFlowSession::LogState("MapEditorHost.Bootstrap");
    // The restore comes before the record is read below, so that a return from a test play sees
    // the restored session.
    if (MapFlowSession::HasReturnEditorSession()) {
        MapFlowSession::RestoreEditorAfterTestPlay();
    }
    MapEditorController* controller = _controller.Get();
    const bool preview = MapFlowSession::IsEditorPreviewSession();
    // Source JSON wins over a draft id. A record with both opens the JSON and labels it with the
    // id; one with just an id goes to the draft store; one with neither starts an empty map in a
    // create session and clears the controller in a preview.
    if (MapFlowSession::HasSourceJson()) {
        const std::string json = MapFlowSession::ConsumeSourceJson();
        const std::string& draftId = MapFlowSession::DraftId();
        MapDocument document = MapDocument::FromJson(json, !draftId.empty());
        // The record's draft id replaces the one in the JSON even when it is empty, whereas the
        // title is replaced only by a non-empty name.
        document.draftId = draftId;
        if (!MapFlowSession::MapName().empty()) {
            document.draftTitle = MapFlowSession::MapName();
        }
        // In play, a preview is locked right here, because FinishBootstrap, which otherwise sets
        // read-only, runs only after the last loading step. The early return leaves that call to
        // the routine. Outside play, a preview loads in one go below.
        if (Platform::Engine::Application::IsPlaying() && preview) {
            controller->SetReadOnly(true);
            controller->SetMode(MapEditorController::EditorMode::FreeMove);
            _isPreviewLoading = true;
            StartRoutine(PreviewLoadRoutine(std::move(document)));
            return;
        }
        controller->LoadDocument(&document);
    } else if (MapFlowSession::DraftId().empty()) {
        if (MapFlowSession::IsEditorCreateSession()) {
            StartEmptyMap();
        } else if (preview) {
            controller->ClearAll(false);
        }
    } else if (const std::optional<MapDocument> draft = Maps::MapDraftStore::LoadDraft(MapFlowSession::DraftId())) {
        controller->LoadDocument(&*draft);
    } else if (MapFlowSession::IsEditorCreateSession()) {
        StartEmptyMap();
    }
    const std::string dropped = MapEditorLoadRules::DroppedObjectsText(controller->LastLoadDroppedCount());
    if (!dropped.empty()) {
        _loadNotice = dropped;
    }
    FinishBootstrap();
}

void MapEditorHost::StartEmptyMap() {
    MapEditorController* controller = _controller.Get();
    controller->ClearAll(false);
    controller->SetDeliverRules(DefaultDeliverRules(), false);
    // Comes last, so that clearing and setting the default rules do not leave a new map marked as
    // changed.
    controller->MarkClean();
}

void MapEditorHost::FinishBootstrap() {
    MapEditorController* controller = _controller.Get();
    // Also reached from PreviewLoadRoutine, frames after Launch, when the controller may be gone.
    if (controller == nullptr) {
        return;
    }
    SyncEditorFloorVisibility();
    // Called directly instead of waiting for LateUpdate; it also lowers a refresh request raised
    // while the document was loading.
    RebuildShadow();
    const bool preview = MapFlowSession::IsEditorPreviewSession();
    // Set in both directions, so an editing session is unlocked here as surely as a preview is
    // locked.
    controller->SetReadOnly(preview);
    if (preview) {
        controller->SetMode(MapEditorController::EditorMode::FreeMove);
        controller->ApplyFreeMoveCameraBaseline(true, false);
        return;
    }
    MapEditorCameraPose::EnsurePerspective(_editorCamera.Get());
    controller->SyncCameraAnglesFromTransform();
}

Platform::Engine::Routine MapEditorHost::PreviewLoadRoutine(MapDocument document) {
    // Whatever ends the routine (its end, an error, the host going), the
    // loader is disposed and the loading flag falls.
    struct LeaveGuard {
        MapEditorHost* host;
        std::optional<Platform::Engine::SteppedRoutine>* loader;
        ~LeaveGuard() {
            if (loader->has_value()) {
                (*loader)->Dispose();
            }
            host->_isPreviewLoading = false;
        }
    };
    std::optional<Platform::Engine::SteppedRoutine> loader;
    // Declared after loader on purpose: locals are destroyed in reverse order, so the guard can
    // still dispose the loader.
    const LeaveGuard guard{this, &loader};
    // Building starts after a frame has passed, so Launch returns while IsPreviewLoading is still
    // true. The controller is fetched after the wait because it can vanish in between.
    co_await Platform::Engine::NextFrame{};
    MapEditorController* controller = _controller.Get();
    if (controller == nullptr) {
        co_return;
    }
    // The loader receives a pointer to document. That stays valid across the waits because a
    // by-value parameter lives in the coroutine's frame.
    loader.emplace(controller->LoadPreviewDocumentIncremental(&document));
    bool failed = false;
    while (true) {
        const Platform::Engine::SteppedRoutine::State state = loader->Step();
        // Checked before the state, so that a failed load is not taken for a finished one. The
        // stored exception is rethrown just to reach its message for the log.
        if (loader->Error()) {
            try {
                std::rethrow_exception(loader->Error());
            } catch (const std::exception& error) {
                Log::Error(std::string("[MapEditorHost] Preview load failed: ") + error.what());
            } catch (...) {
                Log::Error("[MapEditorHost] Preview load failed");
            }
            failed = true;
            break;
        }
        if (state == Platform::Engine::SteppedRoutine::State::Ended) {
            break;
        }
        // One step per frame: a loader that ends on its fourth Step waits here three times, on top
        // of the opening wait.
        co_await Platform::Engine::NextFrame{};
    }
    if (failed) {
        _previewLoadError = PreviewLoadErrorText;
        // Looked up again, since frames may have passed since the first fetch. Clearing removes
        // whatever was built before the error, and FinishBootstrap is skipped.
        if (MapEditorController* live = _controller.Get()) {
            live->ClearAll(false);
        }
        co_return;
    }
    // The loading flag is still up during this call; it falls when the guard goes out of scope.
    FinishBootstrap();
}

// ============================================================ saving

MapDocument MapEditorHost::SaveDraft(const std::optional<std::string>& title) {
    MapEditorController* controller = _controller.Get();
    if (controller == nullptr) {
        throw std::runtime_error("[MapEditorHost] The editor is gone; nothing to save");
    }
    MapDocument exported = controller->ExportDocument();
    const Maps::MapDraftStore::DraftInfo saved = Maps::MapDraftStore::SaveDraft(&exported, title.value_or(""));
    // The store decides the final id and title, so both are copied into the returned document and
    // the controller. If the store throws, none of these lines run and MarkClean is not reached.
    exported.draftId = saved.id;
    exported.draftTitle = saved.title;
    controller->SetDraftIdentity(saved.id, saved.title);
    controller->MarkClean();
    Log::Info("[MapEditorHost] Saved draft " + saved.id + " '" + saved.title + "'");
    return exported;
}

std::string MapEditorHost::PrepareTestPlayJson() {
    MapEditorController* controller = _controller.Get();
    if (controller == nullptr) {
        throw std::runtime_error("[MapEditorHost] The editor is gone; nothing to test");
    }
    // Starts from the record's id, which a read-only session keeps. Otherwise the id of the draft
    // just saved takes its place.
    std::string draftId = MapFlowSession::DraftId();
    if (!controller->IsReadOnly()) {
        const MapDocument saved = SaveDraft(std::nullopt);
        if (!saved.draftId.empty()) {
            draftId = saved.draftId;
        }
    }
    // Exported afresh rather than reusing the saved copy, so the read-only and the editable path
    // share the same steps from here on.
    MapDocument exported = controller->ExportDocument();
    if (!draftId.empty()) {
        exported.draftId = draftId;
    }
    const std::string json = exported.ToJson(true, false);
    // The document's own title comes first; the record's name fills in when that is empty.
    const std::string mapName = !exported.draftTitle.empty() ? exported.draftTitle : MapFlowSession::MapName();
    MapFlowSession::PrepareTestPlayFromEditor(json, draftId, MapFlowSession::MapId(), mapName);
    return json;
}

// ============================================================ floor and shadow

bool MapEditorHost::DocumentHasFloorTiles(const MapDocument* document) {
    if (document == nullptr) {
        return false;
    }
    return std::any_of(document->objects.begin(), document->objects.end(), [](const MapDocument::MapObjectEntry& o) {
        // Either sign is enough: the entry's layer value or an object type that counts as floor.
        // RebuildShadow applies the same test to placed instances, so the two need to change
        // together.
        return o.type == Maps::LayerValue(Maps::MapObjectLayer::Floor) ||
               Maps::CounterPlacementResolver::IsFloorType(o.objectType);
    });
}

void MapEditorHost::SyncEditorFloorVisibility() {
    GameObject* floor = _editorFloor.Get();
    if (floor == nullptr) {
        return;
    }
    const MapEditorController* controller = _controller.Get();
    const MapDocument document = controller != nullptr ? controller->Document() : MapDocument();
    if (auto* renderer = floor->GetComponent<Platform::Render::MeshRenderer>()) {
        // Visibility is switched on the renderer alone; the floor object itself is kept active
        // below.
        renderer->SetEnabled(!DocumentHasFloorTiles(&document));
    }
    floor->SetActive(true);
}

void MapEditorHost::LateUpdate() {
    if (_shadowRefreshPending) {
        RebuildShadow();
    }
}

void MapEditorHost::RebuildShadow() {
    // Lowered before the early return, so a missing backdrop or controller does not cause a retry
    // each frame. Such a call is not counted in _shadowRebuilds.
    _shadowRefreshPending = false;
    Environment::PastelKitchenBackdrop* backdrop = _backdrop.Get();
    const MapEditorController* controller = _controller.Get();
    if (backdrop == nullptr || controller == nullptr) {
        return;
    }
    std::vector<Platform::Render::MeshRenderer*> floors;
    for (const MapEditorController::PlacedInstance& instance : controller->Placed()) {
        GameObject* node = instance.Node.Get();
        // An instance may outlive its scene node or lack data; neither kind can supply a renderer
        // for the shadow.
        if (node == nullptr || !instance.Data) {
            continue;
        }
        const bool isFloor = instance.Data->type == Maps::LayerValue(Maps::MapObjectLayer::Floor) ||
                             Maps::CounterPlacementResolver::IsFloorType(instance.Data->objectType);
        if (!isFloor) {
            continue;
        }
        for (Platform::Render::MeshRenderer* renderer : node->GetComponentsInChildren<Platform::Render::MeshRenderer>(true)) {
            floors.push_back(renderer);
        }
    }
    // The list is passed on even when empty, so removing the last floor tile also clears the
    // renderers set earlier.
    backdrop->SetFloorRenderers(floors);
    ++_shadowRebuilds;
}

// ============================================================ the end

void MapEditorHost::OnDestroy() {
    // Must happen while this host still exists, because the subscribed callback points to it.
    if (MapEditorController* controller = _controller.Get()) {
        controller->DocumentChanged.Unsubscribe(_documentChangedSubscription);
    }
    Maps::MapObjectCatalog::ReleaseCacheReferences();
    Visual::RuntimeAssetOwner::ReleaseAll(&GetGameObject());
    _editorFloorMaterial.reset();

    MapEditorHost* successor = nullptr;
    if (const Runtime* runtime = Runtime::Current()) {
        // Looks for another living host to inherit the cameras. Launch has already emptied the old
        // host's list, so this serves hosts that overlap in some other way.
        for (MapEditorHost* other : runtime->FindObjectsOfType<MapEditorHost>(true)) {
            if (other != this && other->IsAlive()) {
                successor = other;
                break;
            }
        }
    }
    std::vector<CameraHandle> cameras = std::move(_disabledMainCameras);
    _disabledMainCameras.clear();
    for (const CameraHandle& camera : cameras) {
        // With a successor the cameras stay off and change owner; without one they are switched
        // on. Of two recorded cameras, one since destroyed, the live one comes back and the other
        // is passed over.
        if (successor != nullptr) {
            successor->AdoptDisabledCamera(camera.Get());
        } else if (Camera* live = camera.Get()) {
            live->SetEnabled(true);
        }
    }
}

}  // namespace Hobnook::Gameplay::MapEditor
