#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/UgcMapValidator.h"
#include "platform/engine/Handle.h"
#include "ui/screens/maps/editor/MapEditorFlowLifetime.h"

namespace Platform::Engine {
class GameObject;
class Transform;
}  // namespace Platform::Engine
namespace Platform::Render {
class Texture2D;
}
namespace Hobnook::Gameplay::MapEditor {
class MapEditorController;
class MapEditorHost;
}  // namespace Hobnook::Gameplay::MapEditor

namespace HN::UI::Screens {

class IMapEditorPublishDialog;

// An editor run's decisions about its document: saving it as a local draft
// (by hand, before leaving, before test play and publishing, and once 90 s
// of unsaved, undisturbed editing have been counted), starting test play and
// setting up publishing. The HUD makes one per run and owns it; the host,
// the controller and the HUD belong to their scene objects, which this
// destroys only when the run ends by test play or a successful publish.
// Main thread only.
class MapEditorFlowCoordinator {
public:
    using ValidateMode = Hobnook::Gameplay::Maps::UgcMapValidator::ValidateMode;
    using MapEditorHost = Hobnook::Gameplay::MapEditor::MapEditorHost;
    using MapEditorController = Hobnook::Gameplay::MapEditor::MapEditorController;

    // Opens the publish dialog under the given parent (the HUD's object);
    // null when it cannot. An unset factory shows PublishUnavailableText.
    using PublishDialogFactory = std::function<IMapEditorPublishDialog*(Platform::Engine::Transform& parent)>;

    struct Callbacks {
        std::function<void(const std::string& message)> showToast;
        // The HUD's validation report (mode, toast an OK result).
        std::function<void(ValidateMode mode, bool toastOk)> showValidation;
        std::function<void(bool enabled)> setBackEnabled;
    };

    static constexpr float AutoSaveSeconds = 90.0f;
    static constexpr int PublishPreviewWidth = 512;
    static constexpr int PublishPreviewHeight = 288;
    static constexpr int FallbackPreviewWidth = 256;
    static constexpr int FallbackPreviewHeight = 144;
    static constexpr const char* TestPlayScene = "KitchenGym";

    static constexpr const char* HostMissingError = "editor host missing";
    static constexpr const char* PreviewCannotSaveText = "Preview mode \u2014 cannot save";
    static constexpr const char* PreviewCannotTestText = "Preview mode \u2014 test-play disabled";
    static constexpr const char* PreviewCannotPublishText = "Preview mode \u2014 cannot publish";
    static constexpr const char* FixBeforeTestText = "Fix validation errors before test-play";
    static constexpr const char* NoGymText = "KitchenGym not in build \u2014 cannot test-play (editor session preserved)";
    static constexpr const char* NoGymWarning =
        "[MapEditor] Test-play refused: KitchenGym missing; not switching to CustomMapRun.";
    static constexpr const char* LoadRefusedText = "Cannot start test-play right now (editor session preserved)";
    static constexpr const char* SaveFailedPrefix = "Save failed: ";
    static constexpr const char* AutoSaveFailedWarning = "[MapEditorHud] Auto-save failed: ";
    static constexpr const char* PublishSetupFailedWarning = "[MapEditorHud] Publish setup failed: ";
    static constexpr const char* PublishSetupFailedText = "Publish setup failed \u2014 try again";
    static constexpr const char* PublishUnavailableText = "Publishing is not available yet";

    // hud is the HUD's scene object (destroyed when the run ends here); any
    // of the objects may be missing.
    MapEditorFlowCoordinator(Platform::Engine::GameObject* hud, MapEditorHost* host, MapEditorController* controller,
                             bool previewSession, Callbacks callbacks, PublishDialogFactory publishDialogs = {});
    ~MapEditorFlowCoordinator();
    MapEditorFlowCoordinator(const MapEditorFlowCoordinator&) = delete;
    MapEditorFlowCoordinator& operator=(const MapEditorFlowCoordinator&) = delete;

    bool IsPublishing() const { return _lifetime.IsPublishing(); }
    const MapEditorFlowLifetime& Lifetime() const { return _lifetime; }
    float AutoSaveTimer() const { return _autoSaveTimer; }

    // Every frame; the timer stands still while a dialog is open.
    void TickAutoSave(bool dialogOpen, float unscaledDeltaTime);
    // Saves the draft, empties the undo history and restarts the auto-save
    // count. Throws std::logic_error without a host, and whatever the save throws.
    Hobnook::Gameplay::Maps::MapDocument SaveDraftAndMarkClean();
    // "Save": a notification with the draft's title and id; throws as above.
    void SaveManual();
    void SaveBeforeLeave();
    // "Test": validates, saves, hands the map to the gym and loads it. A
    // refused load keeps the editor as it was.
    void StartTestPlay();
    // "Publish map": validates, saves and opens the publish dialog.
    void StartPublish();
    // The publish dialog's answer for a generation; a stale one is dropped.
    void FinishPublish(std::int32_t generation, bool success);
    void SetBackInteractable(bool enabled);
    // A 256 x 144 slate-blue picture for a publish without a camera picture.
    static std::shared_ptr<Platform::Render::Texture2D> CreateFallbackPreview();
    // The HUD's destruction: a dialog that answers later changes nothing.
    void Dispose();

private:
    void ShowToast(const std::string& message) const;
    void DestroyRunObjects();
    bool RunPublishSetup(std::int32_t generation, const std::string& mapJson,
                         const Hobnook::Gameplay::Maps::MapDocument& doc);

    Platform::Engine::Handle<Platform::Engine::GameObject> _hud;
    Platform::Engine::Handle<MapEditorHost> _host;
    Platform::Engine::Handle<MapEditorController> _controller;
    bool _previewSession = false;
    Callbacks _callbacks;
    PublishDialogFactory _publishDialogs;
    MapEditorFlowLifetime _lifetime;
    float _autoSaveTimer = 0.0f;
    // Lets a dialog's late answer see that this coordinator is gone.
    std::shared_ptr<MapEditorFlowCoordinator*> _self;
};

}  // namespace HN::UI::Screens
