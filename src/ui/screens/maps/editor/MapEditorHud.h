#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/maps/MapObjectCatalog.h"
#include "gameplay/maps/UgcMapValidator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "ui/screens/maps/editor/MapEditorFlowCoordinator.h"
#include "ui/screens/maps/editor/MapEditorPaletteRules.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI::Document {
class Button;
class Element;
class Label;
}  // namespace Platform::UI::Document
namespace Hobnook::Gameplay::MapEditor {
class MapEditorController;
class MapEditorHost;
}  // namespace Hobnook::Gameplay::MapEditor

namespace HN::UI::Screens {

class IMapEditorPreviewRun;
class MapEditorJoystick;
class MapEditorToolkitPopup;
class MapEditorToolkitView;

// The map editor's on-screen layer, one per editor run, on its own object
// "MapEditorHudToolkit": the main buttons (Setup Order, Test, Publish map,
// Back, and Save / Check), the notification line, the four-tab palette with
// placed-of-limit counts and its expanded view, the mode bar and the
// instruction line, the leave dialog and the camera joystick. It owns the
// run's flow coordinator (saving, test play, publishing) and tells the
// in-world editor when a pointer is over the HUD or editing input must be
// ignored, so that a tap on the HUD never edits the kitchen. A read-only
// preview run shows only "Animation" and "Back". Main thread only.
//
// Three seams are filled by the parts that open the HUD's other dialogs:
// the publish dialog, the order-rule editor and the preview run. Unset, the
// first two show a notification that they are not available and the preview
// run's "Animation" does nothing.
class MapEditorHud : public Platform::Engine::Component {
public:
    using MapEditorHost = Hobnook::Gameplay::MapEditor::MapEditorHost;
    using MapEditorController = Hobnook::Gameplay::MapEditor::MapEditorController;
    using Entry = Hobnook::Gameplay::Maps::MapObjectCatalog::Entry;
    using ValidateMode = Hobnook::Gameplay::Maps::UgcMapValidator::ValidateMode;
    using Mode = MapEditorPaletteRules::Mode;

    // Opens the order-rule editor over the HUD (an editor popup that
    // registers itself as modal).
    using OrderRuleEditorOpener = std::function<void(MapEditorHud& hud)>;
    using PublishDialogFactory = MapEditorFlowCoordinator::PublishDialogFactory;
    // The preview run's part, made once per preview run after the HUD is built.
    using PreviewRunFactory = std::function<std::unique_ptr<IMapEditorPreviewRun>(MapEditorHud& hud)>;

    static constexpr const char* ObjectName = "MapEditorHudToolkit";
    static constexpr const char* Tree = "MapEditorHud";
    static constexpr int SortingOrder = 40;
    static constexpr float ToastSeconds = 2.5f;
    static constexpr double FlashMilliseconds = 200.0;
    static constexpr double JumpPulseMilliseconds = 300.0;

    static constexpr const char* GraySkin = "Textures/LayerLab/Button01_Gray";
    static constexpr const char* SkySkin = "Textures/LayerLab/Button01_Sky";
    static constexpr const char* UtilitySkin = "Textures/LayerLab/Button_Square02_Gray";
    static constexpr const char* CellSkin = "Textures/LayerLab/ItemFrame01_Single_Brown";
    static constexpr const char* ExpandIcon = "Textures/LayerLab/Pictoicon_Expand";
    static constexpr const char* CloseIcon = "Textures/LayerLab/Icon_PictoIcon_Close";
    static constexpr const char* HiddenClass = "hidden";
    static constexpr const char* SelectedClass = "selected";
    static constexpr const char* NoItemsText = "No map items available";
    static constexpr const char* OrdersUnavailableText = "Order rules are not available yet";

    // ---- seams ----
    static void SetOrderRuleEditorOpener(OrderRuleEditorOpener opener);
    static void SetPublishDialogFactory(PublishDialogFactory factory);
    static void SetPreviewRunFactory(PreviewRunFactory factory);
    static void ResetStatics();

    // Builds the HUD over the editor host and wires it to the host's
    // controller. Throws std::logic_error when the HUD's document resources
    // are missing (no HUD is left then).
    static MapEditorHud* Attach(MapEditorHost& host);

    // ---- the notification line ----
    void ShowToast(const std::string& message);
    std::string ToastText() const;
    bool ToastShown() const;

    // ---- popups and input ----
    void SetModal(MapEditorToolkitPopup* popup);
    void ClearModal(MapEditorToolkitPopup* popup);
    MapEditorToolkitPopup* Modal() const { return _modal.Get(); }
    // A popup, the leave dialog or the expanded palette is open.
    bool ModalOpen() const;
    // Screen point, origin bottom left: the pointer is over the HUD (or input is blocked).
    bool HitTest(const Platform::Engine::Vector2& screenPoint) const;
    // The editor must skip its input this frame.
    bool InputBlocked() const;
    bool WaitingForPointerRelease() const { return _waitForPointerRelease; }
    int CancelFrame() const { return _cancelFrame; }
    // Arms the pointer-release gate and marks this frame as the cancel frame.
    void ArmPointerReleaseGate();

    // ---- validation ----
    void RunValidation(ValidateMode mode, bool toastOk);
    // "Validation OK", with " (N warnings)" when there are any.
    static std::string ValidationOkText(std::size_t warnings);

    // ---- leaving ----
    void OnBackPressed();
    void CloseDialog();
    void LeaveEditor();
    bool LeaveDialogOpen() const { return _leaveDialogOpen; }
    void OnOrdersPressed();

    // ---- palette and modes ----
    void RefreshPalette();
    void RefreshStatus();
    void SetPaletteTab(int tab);
    int PaletteTab() const { return _paletteTab; }
    void OpenExpandPanel();
    void CloseExpandPanel();
    bool ExpandShown() const;
    void OnValidatorItemSelected(const std::string& objectType);
    void UpdateInstruction();
    void FlashInstruction();

    // ---- reads (the preview run, the other dialogs, tests) ----
    MapEditorHost* Host() const { return _host.Get(); }
    MapEditorController* Controller() const { return _controller.Get(); }
    MapEditorFlowCoordinator* Flow() const { return _flow.get(); }
    MapEditorToolkitView* View() const { return _view.get(); }
    MapEditorJoystick* Joystick() const { return _joystick.Get(); }
    Platform::UI::Document::Element* Root() const;
    Platform::UI::Document::Button* BackButton() const { return _backButton; }
    Platform::UI::Document::Button* PreviewAnimationButton() const { return _previewAnimationButton; }
    bool IsPreviewSession() const { return _previewSession; }
    IMapEditorPreviewRun* PreviewRun() const { return _previewRun.get(); }
    // The palette cells now shown (twice per entry while expanded).
    struct Cell {
        Entry entry;
        Platform::UI::Document::Button* button = nullptr;
        Platform::UI::Document::Label* count = nullptr;
    };
    const std::vector<Cell>& Cells() const { return _cells; }

    ~MapEditorHud() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Tab {
        int index = 0;
        Platform::UI::Document::Button* button = nullptr;
    };

    void Wire(MapEditorHost& host);
    void BuildUi();
    void BuildMainButtons(Platform::UI::Document::Element& left);
    void BuildUtilities(Platform::UI::Document::Element& left);
    void BuildTabs(Platform::UI::Document::Element& container, bool docked);
    void BuildModeBar();
    void AddModeButton(Platform::UI::Document::Element& bar, const Platform::Engine::Rect& region, Mode mode);
    void CreateItemCell(Platform::UI::Document::Element& container, const Entry& entry);
    std::string FormatCountLabel(const Entry& entry) const;
    std::shared_ptr<const Hobnook::Gameplay::Maps::MapObjectCatalog> CurrentCatalog() const;
    bool AddAtlasIcon(Platform::UI::Document::Element& parent, const char* atlasPath,
                      const Platform::Engine::Rect& region, const std::string& className);
    void OpenLeaveDialog();
    void SaveAndLeave();
    void DiscardAndLeave();
    void SaveManualFromButton();
    void SetBackEnabled(bool enabled);
    void FocusBack();
    bool PointersDown() const;
    void HandleEscape();
    void Unwire();

    Platform::Engine::Handle<MapEditorHost> _host;
    Platform::Engine::Handle<MapEditorController> _controller;
    std::unique_ptr<MapEditorFlowCoordinator> _flow;
    std::unique_ptr<MapEditorToolkitView> _view;
    Platform::Engine::Handle<MapEditorJoystick> _joystick;
    Platform::Engine::Handle<MapEditorToolkitPopup> _modal;
    Platform::UI::Document::Button* _backButton = nullptr;
    Platform::UI::Document::Button* _previewAnimationButton = nullptr;
    Platform::UI::Document::Label* _statusLabel = nullptr;
    Platform::UI::Document::Label* _modeHint = nullptr;
    Platform::UI::Document::Element* _expandRoot = nullptr;
    Platform::UI::Document::Element* _dialog = nullptr;
    int _paletteTab = 0;
    bool _previewSession = false;
    bool _leaveDialogOpen = false;
    bool _waitForPointerRelease = false;
    float _statusToastTimer = 0.0f;
    int _cancelFrame = -1;
    std::map<Mode, Platform::UI::Document::Button*> _modeIcons;
    std::vector<Cell> _cells;
    std::vector<Tab> _tabs;
    std::unique_ptr<IMapEditorPreviewRun> _previewRun;
    std::vector<std::uint64_t> _subscriptions;
    bool _wired = false;
    bool _destroyed = false;
    // The disable steps ran and the HUD was not enabled since.
    bool _disabledStepsRan = false;

    static inline OrderRuleEditorOpener _orderRuleEditorOpener;
    static inline PublishDialogFactory _publishDialogFactory;
    static inline PreviewRunFactory _previewRunFactory;
};

}  // namespace HN::UI::Screens
