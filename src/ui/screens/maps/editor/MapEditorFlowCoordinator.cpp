/*
 * Guards the ways an editor run saves, is test-played or is published. Each start method checks
 * its conditions in order, from cheap refusals through validation to saving, and changes shared
 * state late so that a refusal leaves the editor usable. Publishing is tracked by a generation
 * number from the lifetime object: the dialog's answer must present that number to have an effect.
 * Scene objects are held by handles and looked up again on use, since they can be destroyed while
 * this object lives.
 */
#include "ui/screens/maps/editor/MapEditorFlowCoordinator.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/UgcPublishMapId.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "gameplay/maps/testplay/MapTestPlayReturnHost.h"
#include "gameplay/maps/testplay/MapTestPlaySceneApplier.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Texture2D.h"
#include "shell/SceneRouter.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/screens/maps/editor/IMapEditorPublishDialog.h"

namespace HN::UI::Screens {

namespace {

using Hobnook::Gameplay::Maps::MapDocument;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Platform::Engine::GameObject;
using Platform::Engine::Log;

// Accepts null so that callers can pass a handle's result straight in.
void DestroyIfAlive(GameObject* object) {
    if (object != nullptr) {
        Platform::Engine::Object::Destroy(object);
    }
}

}  // namespace

// _self is a shared cell holding this object's address. Dialog callbacks keep a weak reference to
// the cell, which is why the class cannot be copied or moved without breaking them.
MapEditorFlowCoordinator::MapEditorFlowCoordinator(GameObject* hud, MapEditorHost* host,
                                                   MapEditorController* controller, bool previewSession,
                                                   Callbacks callbacks, PublishDialogFactory publishDialogs)
    : _hud(hud),
      _host(host),
      _controller(controller),
      _previewSession(previewSession),
      _callbacks(std::move(callbacks)),
      _publishDialogs(std::move(publishDialogs)),
      _self(std::make_shared<MapEditorFlowCoordinator*>(this)) {}

// Ends the lifetime first, then empties the shared cell, so that a callback which still has the
// cell locked finds null and not a stale address.
MapEditorFlowCoordinator::~MapEditorFlowCoordinator() {
    Dispose();
    *_self = nullptr;
}

void MapEditorFlowCoordinator::ShowToast(const std::string& message) const {
    if (_callbacks.showToast) {
        _callbacks.showToast(message);
    }
}

// ---- saving ----

void MapEditorFlowCoordinator::TickAutoSave(bool dialogOpen, float unscaledDeltaTime) {
    MapEditorController* controller = _controller.Get();
    // Any of these conditions freezes the timer without resetting it. With 60 s counted, a minute
    // in a dialog adds nothing, and the count goes on from 60 afterwards.
    if (dialogOpen || _previewSession || IsPublishing() || controller == nullptr || !_host.IsAlive() ||
        !controller->IsDirty()) {
        return;
    }
    _autoSaveTimer += unscaledDeltaTime;
    if (_autoSaveTimer < AutoSaveSeconds) {
        return;
    }
    // Reset before the save is tried: if it throws, the next attempt comes after another 90
    // counted seconds and not on the next frame.
    _autoSaveTimer = 0.0f;
    try {
        const MapDocument doc = SaveDraftAndMarkClean();
        ShowToast("Auto-saved '" + doc.draftTitle + "'");
    } catch (const std::exception& error) {
        // The failure is logged and swallowed because this runs inside the frame tick. The map
        // stays dirty, so counting starts again.
        Log::Warning(std::string(AutoSaveFailedWarning) + error.what());
    }
}

// The common save path for the manual, automatic, leaving and publishing saves. Test play goes
// through the host's PrepareTestPlayJson() instead.
MapDocument MapEditorFlowCoordinator::SaveDraftAndMarkClean() {
    MapEditorHost* host = _host.Get();
    if (host == nullptr) {
        throw std::logic_error(HostMissingError);
    }
    // Must come before MarkClean(): if the save throws, the controller stays dirty and its undo
    // history is kept.
    MapDocument doc = host->SaveDraft(std::nullopt);
    if (MapEditorController* controller = _controller.Get()) {
        controller->MarkClean();
    }
    _autoSaveTimer = 0.0f;
    return doc;
}

void MapEditorFlowCoordinator::SaveManual() {
    if (_previewSession) {
        ShowToast(PreviewCannotSaveText);
        return;
    }
    const MapDocument doc = SaveDraftAndMarkClean();
    ShowToast("Saved draft '" + doc.draftTitle + "' (" + doc.draftId + ")");
}

// Lets a failed save throw to the caller, which can then decide whether to leave.
void MapEditorFlowCoordinator::SaveBeforeLeave() { (void)SaveDraftAndMarkClean(); }

// ---- test play ----

void MapEditorFlowCoordinator::StartTestPlay() {
    if (IsPublishing()) {
        return;
    }
    if (_previewSession) {
        ShowToast(PreviewCannotTestText);
        return;
    }
    MapEditorController* controller = _controller.Get();
    MapEditorHost* host = _host.Get();
    if (controller == nullptr || host == nullptr) {
        ShowToast(HostMissingError);
        return;
    }
    // Validation comes before the router checks, so a map with errors is reported as such even
    // where the gym could not be loaded.
    if (!controller->Validate(ValidateMode::TestPlay).ok) {
        ShowToast(FixBeforeTestText);
        if (_callbacks.showValidation) {
            _callbacks.showValidation(ValidateMode::TestPlay, false);
        }
        return;
    }
    Hobnook::Core::SceneRouter* router = Hobnook::Core::SceneRouter::Instance();
    // Checked before anything is prepared, so a build without the gym scene leaves the map-flow
    // session untouched.
    if (router == nullptr || !Hobnook::Core::SceneRouter::IsBuildScene(TestPlayScene)) {
        ShowToast(NoGymText);
        Log::Warning(NoGymWarning);
        return;
    }
    // A load already under way would refuse ours after the editor is gone.
    if (router->IsLoading()) {
        ShowToast(LoadRefusedText);
        return;
    }
    std::string json;
    // A failure here returns before the navigation flag, the solo intent or the helper hosts are
    // set up, so there is nothing for this method to undo.
    try {
        json = host->PrepareTestPlayJson();
    } catch (const std::exception& error) {
        ShowToast(std::string(SaveFailedPrefix) + error.what());
        return;
    }
    Log::Info("[MapEditor] Test-play JSON length=" + std::to_string(json.size()));
    MapEditorNavigation::PendingOpenEditor = true;
    // A test play is a solo match: the gym hosts it on this device.
    Hobnook::Net::Session::LobbySessionIntent::SetSolo("Singleplay");
    // Both helper hosts are created before the load is requested, so they exist by the time the
    // gym scene comes up.
    Hobnook::Gameplay::MapEditor::MapTestPlayReturnHost::Ensure();
    (void)Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier::CreateApplierHost();
    // The editor goes only once the gym's load has started: a refused load
    // leaves the player in the editor, with the run's state put back.
    if (!router->TryLoad(TestPlayScene)) {
        // Takes back the helper hosts and the navigation flag in the reverse order of their
        // set-up, then has the session restore its editor state.
        Hobnook::Gameplay::MapEditor::MapTestPlaySceneApplier::DestroyAllApplierHosts();
        Hobnook::Gameplay::MapEditor::MapTestPlayReturnHost::DestroyHost();
        MapEditorNavigation::PendingOpenEditor = false;
        MapFlowSession::RestoreEditorAfterTestPlay();
        ShowToast(LoadRefusedText);
        return;
    }
    // Reached only after the router accepted the load; from here the editor run is over.
    DestroyRunObjects();
}

void MapEditorFlowCoordinator::DestroyRunObjects() {
    // The host may already be gone, so the handle is tested before it is dereferenced for its game
    // object.
    DestroyIfAlive(_host.IsAlive() ? &_host->GetGameObject() : nullptr);
    DestroyIfAlive(_hud.Get());
}

// ---- publishing ----

void MapEditorFlowCoordinator::StartPublish() {
    // A second press during a publish is ignored without a toast.
    if (IsPublishing()) {
        return;
    }
    if (_previewSession) {
        ShowToast(PreviewCannotPublishText);
        return;
    }
    MapEditorController* controller = _controller.Get();
    if (controller == nullptr || !_host.IsAlive()) {
        ShowToast(HostMissingError);
        return;
    }
    // Validated before saving, so a map that cannot be published is not written as a draft by this
    // press.
    if (!controller->Validate(ValidateMode::Publish).ok) {
        if (_callbacks.showValidation) {
            _callbacks.showValidation(ValidateMode::Publish, false);
        }
        return;
    }
    MapDocument doc;
    try {
        doc = SaveDraftAndMarkClean();
    } catch (const std::exception& error) {
        // The player asked to publish: a draft that could not be saved says so.
        ShowToast(std::string(SaveFailedPrefix) + error.what());
        return;
    }
    // Tested after the save on purpose of order: the draft is kept even when there is no dialog to
    // open.
    if (!_publishDialogs) {
        ShowToast(PublishUnavailableText);
        return;
    }
    const std::string mapJson = doc.ToJson(false, false);
    // Generation 0 means the lifetime refused to begin. Any other value identifies this attempt
    // until it is finished.
    const std::int32_t generation = _lifetime.TryBeginPublish();
    if (generation == 0) {
        return;
    }
    (void)RunPublishSetup(generation, mapJson, doc);
}

// Opens and fills the dialog for one generation. Returns true once the dialog has all it needs; a
// std::exception on the way is caught, the attempt is rolled back and false is returned.
bool MapEditorFlowCoordinator::RunPublishSetup(std::int32_t generation, const std::string& mapJson,
                                               const MapDocument& doc) {
    IMapEditorPublishDialog* dialog = nullptr;
    Platform::Engine::Handle<GameObject> dialogObject;
    std::shared_ptr<Platform::Render::Texture2D> preview;
    try {
        GameObject* hud = _hud.Get();
        if (hud == nullptr) {
            throw std::logic_error("editor HUD missing");
        }
        dialog = _publishDialogs(hud->GetTransform());
        if (dialog == nullptr) {
            throw std::runtime_error("the publish dialog did not open");
        }
        // Kept as a handle outside the try block so that the rollback can find the dialog, or see
        // that it is already gone.
        dialogObject = &dialog->DialogObject();
        dialog->SetDestroyWhenHidden(true);
        const std::string mapId =
            Hobnook::Gameplay::Maps::UgcPublishMapId::ForUpload(MapFlowSession::MapId(), MapFlowSession::IsEditorEditSession());
        dialog->ConfigurePublishPayload(mapJson, doc.draftId, mapId, doc.draftTitle);
        // The dialog may outlive this coordinator. The weak reference neither keeps the cell alive
        // nor lets the callback touch a destroyed object, and the captured generation ties the
        // answer to this attempt.
        const std::weak_ptr<MapEditorFlowCoordinator*> self = _self;
        dialog->SubscribePublishFinished([self, generation](bool success) {
            const std::shared_ptr<MapEditorFlowCoordinator*> alive = self.lock();
            if (alive && *alive != nullptr) {
                (*alive)->FinishPublish(generation, success);
            }
        });
        // Leaving is blocked from here until FinishPublish() or the rollback enables the back
        // button again.
        SetBackInteractable(false);
        if (MapEditorController* controller = _controller.Get()) {
            preview = controller->CapturePublishPreview(PublishPreviewWidth, PublishPreviewHeight);
        }
        // Covers both a controller that has gone and a capture that returned no picture.
        if (preview == nullptr) {
            preview = CreateFallbackPreview();
        }
        dialog->SetPreviewTexture(std::move(preview));
        return true;
    } catch (const std::exception& error) {
        // A picture the dialog never took goes with this frame.
        preview.reset();
        // The dialog might have answered during set-up, so the generation is finished only if it
        // is still the current one.
        if (_lifetime.IsCurrent(generation)) {
            (void)_lifetime.TryFinish(generation);
        }
        SetBackInteractable(true);
        // Null when the failure came before the dialog object was known, for example when the
        // factory returned null.
        if (GameObject* object = dialogObject.Get()) {
            Platform::Engine::Object::Destroy(object);
        }
        Log::Warning(std::string(PublishSetupFailedWarning) + error.what());
        ShowToast(PublishSetupFailedText);
        return false;
    }
}

void MapEditorFlowCoordinator::FinishPublish(std::int32_t generation, bool success) {
    // Lets one answer per generation through. Repeated answers, answers from an earlier dialog and
    // answers after Dispose() stop here, before the back button or the scene is touched.
    if (!_lifetime.TryFinish(generation)) {
        return;
    }
    SetBackInteractable(true);
    // After a failed or cancelled publish the editor stays open, so the player can try again with
    // a new generation.
    if (success) {
        DestroyRunObjects();
    }
}

void MapEditorFlowCoordinator::SetBackInteractable(bool enabled) {
    if (_callbacks.setBackEnabled) {
        _callbacks.setBackEnabled(enabled);
    }
}

std::shared_ptr<Platform::Render::Texture2D> MapEditorFlowCoordinator::CreateFallbackPreview() {
    auto texture = std::make_shared<Platform::Render::Texture2D>(FallbackPreviewWidth, FallbackPreviewHeight,
                                                                 Platform::Render::TextureFormat::RGBA32, false);
    (void)texture->Fill(Platform::Engine::Color(0.3f, 0.45f, 0.6f, 1.0f));
    texture->Apply();
    return texture;
}

// After this TryFinish() refuses the pending answer, so neither the callbacks nor the scene
// objects are touched by it.
void MapEditorFlowCoordinator::Dispose() { _lifetime.Dispose(); }

}  // namespace HN::UI::Screens
