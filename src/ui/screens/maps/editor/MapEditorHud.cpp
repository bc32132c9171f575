#include "ui/screens/maps/editor/MapEditorHud.h"

#include <stdexcept>
#include <utility>

#include "core/Loc.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/visuals/RuntimeAssetOwner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/Touchscreen.h"
#include "platform/render/ResourceGraphics.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/ScrollView.h"
#include "platform/ui/document/UIDocument.h"
#include "ui/screens/maps/catalog/MapEditorNavigation.h"
#include "ui/screens/maps/editor/IMapEditorPreviewRun.h"
#include "ui/screens/maps/editor/MapEditorJoystick.h"
#include "ui/screens/maps/editor/MapEditorToolkitPopup.h"
#include "ui/screens/maps/editor/MapEditorToolkitView.h"
#include "ui/screens/maps/editor/MapEditorValidationPopup.h"
#include "ui/toolkit/HNUIAssets.h"

namespace HN::UI::Screens {

namespace {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Hobnook::Gameplay::Maps::MapFlowSession;
using Hobnook::Gameplay::Maps::MapObjectCatalog;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using EditorMode = Hobnook::Gameplay::MapEditor::MapEditorController::EditorMode;

constexpr Platform::Engine::Color Black{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Platform::Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Platform::Engine::Color FlashYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

int CurrentFrame() { return Platform::Engine::Time::FrameCount(); }

void SetShown(Doc::Element* element, bool shown) {
    if (element != nullptr) {
        element->EnableInClassList(MapEditorHud::HiddenClass, !shown);
    }
}

void SetTextColor(Doc::Element& element, const Platform::Engine::Color& color) {
    element.GetStyle().color = color;
    element.MarkStyleWritten("color");
}

void SetScale(Doc::Element& element, float scale) {
    element.GetStyle().scale = {scale, scale};
    element.MarkStyleWritten("scale");
}

Doc::Element* ContentOf(Doc::Element* root, const char* name) {
    Doc::Element* element = root != nullptr ? root->Q(name) : nullptr;
    return element != nullptr ? element->ContentContainer() : nullptr;
}

void FocusLater(Doc::Element* element) {
    if (element == nullptr) {
        return;
    }
    const std::weak_ptr<const bool> life = element->LifeToken();
    element->Schedule([element, life] {
        if (!life.expired()) {
            element->Focus();
        }
    });
}

bool SameEntry(const MapEditorHud::Entry& a, const MapEditorHud::Entry* b) {
    return b != nullptr && a.objectType == b->objectType;
}

}  // namespace

// ============================================================ seams

void MapEditorHud::SetOrderRuleEditorOpener(OrderRuleEditorOpener opener) { _orderRuleEditorOpener = std::move(opener); }

void MapEditorHud::SetPublishDialogFactory(PublishDialogFactory factory) { _publishDialogFactory = std::move(factory); }

void MapEditorHud::SetPreviewRunFactory(PreviewRunFactory factory) { _previewRunFactory = std::move(factory); }

void MapEditorHud::ResetStatics() {
    _orderRuleEditorOpener = nullptr;
    _publishDialogFactory = nullptr;
    _previewRunFactory = nullptr;
}

// ============================================================ attach

MapEditorHud* MapEditorHud::Attach(MapEditorHost& host) {
    GameObject* object = GameObject::Create(ObjectName);
    MapEditorHud* hud = object->AddComponent<MapEditorHud>();
    try {
        hud->Wire(host);
    } catch (...) {
        hud->Unwire();
        Platform::Engine::Object::DestroyImmediate(object);
        throw;
    }
    return hud;
}

void MapEditorHud::Wire(MapEditorHost& host) {
    _host = &host;
    _controller = host.Controller();
    _previewSession = MapFlowSession::IsEditorPreviewSession();
    MapEditorController* controller = _controller.Get();
    if (controller != nullptr) {
        controller->SetReadOnly(_previewSession);
    }
    BuildUi();

    const Handle<MapEditorHud> self(this);
    MapEditorFlowCoordinator::Callbacks callbacks;
    callbacks.showToast = [self](const std::string& message) {
        if (MapEditorHud* hud = self.Get()) {
            hud->ShowToast(message);
        }
    };
    callbacks.showValidation = [self](ValidateMode mode, bool toastOk) {
        if (MapEditorHud* hud = self.Get()) {
            hud->RunValidation(mode, toastOk);
        }
    };
    callbacks.setBackEnabled = [self](bool enabled) {
        if (MapEditorHud* hud = self.Get()) {
            hud->SetBackEnabled(enabled);
        }
    };
    _flow = std::make_unique<MapEditorFlowCoordinator>(&GetGameObject(), &host, controller, _previewSession,
                                                       std::move(callbacks), _publishDialogFactory);

    if (controller != nullptr) {
        controller->UiHitTest = [self](const Platform::Engine::Vector2& point) {
            const MapEditorHud* hud = self.Get();
            return hud != nullptr && hud->HitTest(point);
        };
        controller->UiInputBlocked = [self] {
            const MapEditorHud* hud = self.Get();
            return hud != nullptr && hud->InputBlocked();
        };
        const auto refresh = [self] {
            if (MapEditorHud* hud = self.Get()) {
                hud->RefreshStatus();
            }
        };
        _subscriptions = {
            controller->DocumentChanged.Subscribe(refresh),
            controller->SelectionChanged.Subscribe([refresh](const Entry*) { refresh(); }),
            controller->ModeChanged.Subscribe([refresh](EditorMode) { refresh(); }),
            controller->StatusMessage.Subscribe([self](const std::string& message) {
                if (MapEditorHud* hud = self.Get()) {
                    hud->ShowToast(message);
                }
            }),
            controller->ObjectPlaced.Subscribe([self] {
                if (MapEditorHud* hud = self.Get()) {
                    hud->FlashInstruction();
                }
            }),
        };
        _wired = true;
        if (_previewSession) {
            controller->SetMode(EditorMode::FreeMove);
        }
    }
    RefreshPalette();
    RefreshStatus();
    if (std::optional<std::string> notice = host.TakeLoadNotice()) {
        ShowToast(*notice);
    }
    if (_previewSession && _previewRunFactory) {
        _previewRun = _previewRunFactory(*this);
    }
    if (Hobnook::Gameplay::Audio::AudioService* audio = Hobnook::Gameplay::Audio::AudioService::Instance()) {
        audio->PlayMusic(Hobnook::Gameplay::Audio::AudioCueId::BuildMapMusic);
    }
}

// ============================================================ building

void MapEditorHud::BuildUi() {
    _view = std::make_unique<MapEditorToolkitView>(GetGameObject(), Tree, SortingOrder);
    Doc::Element* root = _view->Root();
    _statusLabel = root->Q<Doc::Label>("notification");
    if (_statusLabel != nullptr) {
        _statusLabel->SetRichText(false);
        _statusLabel->AddToClassList(HiddenClass);
    }
    _modeHint = root->Q<Doc::Label>("instruction");
    _expandRoot = root->Q("expand");
    _dialog = root->Q("dialog");
    Doc::Element* left = root->Q("left-buttons");
    if (left == nullptr) {
        throw std::logic_error("The map editor HUD's template has no left-buttons");
    }
    BuildMainButtons(*left);
    if (_previewSession) {
        for (const char* name : {"palette", "mode-hud", "expand"}) {
            if (Doc::Element* part = root->Q(name); part != nullptr && part->Parent() != nullptr) {
                part->Parent()->Remove(part);
            }
        }
        _expandRoot = nullptr;
    } else {
        BuildUtilities(*left);
        if (Doc::Element* tabs = root->Q("tabs")) {
            BuildTabs(*tabs, true);
        }
        if (Doc::Element* header = root->Q("expand-header")) {
            BuildTabs(*header, false);
        }
        BuildModeBar();
    }
    _joystick = GetGameObject().AddComponent<MapEditorJoystick>();
    _joystick->Bind(root->Q("joystick"), _controller.Get());
}

void MapEditorHud::BuildMainButtons(Doc::Element& left) {
    const Handle<MapEditorHud> self(this);
    const auto act = [self](void (MapEditorHud::*action)()) {
        return [self, action] {
            if (MapEditorHud* hud = self.Get()) {
                (hud->*action)();
            }
        };
    };
    const auto flow = [self](void (MapEditorFlowCoordinator::*action)()) {
        return [self, action] {
            MapEditorHud* hud = self.Get();
            if (hud != nullptr && hud->_flow) {
                (hud->_flow.get()->*action)();
            }
        };
    };
    if (_previewSession) {
        _previewAnimationButton = MapEditorToolkitView::Button(left, "animation", "Animation", [self] {
            MapEditorHud* hud = self.Get();
            if (hud != nullptr && hud->_previewRun) {
                hud->_previewRun->OnAnimationPressed();
            }
        }, GraySkin);
    } else {
        (void)MapEditorToolkitView::Button(left, "setup-order", "Setup Order", act(&MapEditorHud::OnOrdersPressed),
                                           SkySkin);
        (void)MapEditorToolkitView::Button(left, "test", "Test", flow(&MapEditorFlowCoordinator::StartTestPlay),
                                           GraySkin);
        (void)MapEditorToolkitView::Button(left, "publish", "Publish map",
                                           flow(&MapEditorFlowCoordinator::StartPublish), GraySkin);
    }
    _backButton = MapEditorToolkitView::Button(left, "back", "Back", act(&MapEditorHud::OnBackPressed), GraySkin);
}

void MapEditorHud::BuildUtilities(Doc::Element& left) {
    const Handle<MapEditorHud> self(this);
    Doc::Element* row = left.AddNew<Doc::Element>();
    row->AddToClassList("horizontal");
    row->AddToClassList("utilities");
    row->SetPickingMode(Doc::PickingMode::Ignore);
    Doc::Button* save = MapEditorToolkitView::Button(*row, "save", "Save", [self] {
        if (MapEditorHud* hud = self.Get()) {
            hud->SaveManualFromButton();
        }
    }, GraySkin);
    Doc::Button* check = MapEditorToolkitView::Button(*row, "check", "Check", [self] {
        if (MapEditorHud* hud = self.Get()) {
            hud->RunValidation(ValidateMode::Publish, true);
        }
    }, GraySkin);
    for (Doc::Button* button : {save, check}) {
        button->AddToClassList("utility-button");
        MapEditorToolkitView::Skin(*button, UtilitySkin);
    }
}

bool MapEditorHud::AddAtlasIcon(Doc::Element& parent, const char* atlasPath, const Platform::Engine::Rect& region,
                                const std::string& className) {
    const std::shared_ptr<Platform::Render::Texture2D> atlas =
        Platform::Render::ResourceGraphics::LoadTexture(HNUIAssets::Store(), atlasPath);
    if (atlas == nullptr) {
        return false;
    }
    const float width = static_cast<float>(atlas->Width());
    const float height = static_cast<float>(atlas->Height());
    const Platform::Engine::Rect cut = MapEditorPaletteRules::BottomLeftRegion(region, height);
    std::shared_ptr<Platform::Render::Sprite> sprite = Platform::Render::Sprite::Create(atlas, cut);
    if (sprite == nullptr || width <= 0.0f || height <= 0.0f) {
        return false;
    }
    sprite->SetName(std::string(atlasPath));
    (void)Hobnook::Gameplay::Visual::RuntimeAssetOwner::Own(&GetGameObject(), sprite);
    Doc::Image* icon = MapEditorToolkitView::Icon(
        parent, atlasPath, Platform::Engine::Rect(cut.x / width, cut.y / height, cut.width / width, cut.height / height),
        className);
    return icon != nullptr;
}

void MapEditorHud::BuildTabs(Doc::Element& container, bool docked) {
    const Handle<MapEditorHud> self(this);
    for (int index = 0; index < MapEditorPaletteRules::TabCount; ++index) {
        const std::string label = MapEditorPaletteRules::TabLabels[static_cast<std::size_t>(index)];
        Doc::Button* button = MapEditorToolkitView::Button(container, "Tab_" + label, label, [self, index] {
            if (MapEditorHud* hud = self.Get()) {
                hud->SetPaletteTab(index);
            }
        }, GraySkin);
        button->AddToClassList("category-button");
        if (docked) {
            button->AddToClassList("tab");
            (void)button->SetStyleProperty("background-image", "none");
            bool iconAdded = false;
            if (index == 3) {
                if (Doc::Image* icon = MapEditorToolkitView::Icon(*button, MapEditorPaletteRules::DecorIcon, "tab-icon")) {
                    icon->SetTint(Black);
                    iconAdded = true;
                }
            } else if (AddAtlasIcon(*button, MapEditorPaletteRules::TabAtlas,
                                    MapEditorPaletteRules::TabRegions[static_cast<std::size_t>(index)], "tab-icon")) {
                static_cast<Doc::Image*>(button->ChildAt(button->ChildCount() - 1))->SetTint(Black);
                iconAdded = true;
            }
            if (iconAdded) {
                button->SetText("");
                button->SetTooltip(Loc::Tr(label));
            }
        }
        _tabs.push_back({index, button});
    }
    if (docked) {
        Doc::Button* expand = MapEditorToolkitView::Button(container, "expand-button", "", [self] {
            if (MapEditorHud* hud = self.Get()) {
                hud->OpenExpandPanel();
            }
        }, GraySkin);
        expand->SetTooltip(Loc::Tr("Expand"));
        expand->AddToClassList("tab");
        expand->AddToClassList("expand-tab");
        (void)expand->SetStyleProperty("background-image", "none");
        if (Doc::Image* icon = MapEditorToolkitView::Icon(*expand, ExpandIcon, "tab-icon")) {
            icon->SetTint(Black);
        }
    } else {
        Doc::Button* collapse = MapEditorToolkitView::Button(container, "collapse-button", "", [self] {
            if (MapEditorHud* hud = self.Get()) {
                hud->CloseExpandPanel();
            }
        }, GraySkin);
        collapse->SetTooltip(Loc::Tr("Close"));
        collapse->AddToClassList("close-button");
        MapEditorToolkitView::Skin(*collapse, UtilitySkin);
        (void)MapEditorToolkitView::Icon(*collapse, CloseIcon, "close-icon");
    }
}

void MapEditorHud::BuildModeBar() {
    Doc::Element* bar = _view->Root()->Q("mode-buttons");
    if (bar == nullptr) {
        return;
    }
    for (const Mode mode : {Mode::FreeMove, Mode::Edit, Mode::Delete}) {
        AddModeButton(*bar, MapEditorPaletteRules::ModeRegions[static_cast<std::size_t>(mode)], mode);
    }
}

void MapEditorHud::AddModeButton(Doc::Element& bar, const Platform::Engine::Rect& region, Mode mode) {
    const std::string name = MapEditorPaletteRules::ModeNames[static_cast<std::size_t>(mode)];
    const Handle<MapEditorHud> self(this);
    Doc::Button* button = MapEditorToolkitView::Button(bar, "Mode_" + name, "", [self, mode] {
        MapEditorHud* hud = self.Get();
        MapEditorController* controller = hud != nullptr ? hud->_controller.Get() : nullptr;
        if (controller != nullptr) {
            controller->SetMode(static_cast<EditorMode>(mode));
        }
    }, GraySkin);
    button->AddToClassList("mode-button");
    (void)button->SetStyleProperty("background-image", "none");
    if (!AddAtlasIcon(*button, MapEditorPaletteRules::ModeAtlas, region, "mode-icon")) {
        button->SetText(name);
    }
    button->SetTooltip(name);
    _modeIcons[mode] = button;
}

// ============================================================ notification line

void MapEditorHud::ShowToast(const std::string& message) {
    if (_statusLabel == nullptr || _view == nullptr || !_view->Alive()) {
        return;
    }
    _statusLabel->SetText(Loc::Tr(message));
    _statusLabel->RemoveFromClassList(HiddenClass);
    _statusToastTimer = ToastSeconds;
}

std::string MapEditorHud::ToastText() const { return _statusLabel != nullptr ? _statusLabel->Text() : std::string(); }

bool MapEditorHud::ToastShown() const {
    return _statusLabel != nullptr && !_statusLabel->ClassListContains(HiddenClass);
}

// ============================================================ modal state and input

Doc::Element* MapEditorHud::Root() const { return _view != nullptr && _view->Alive() ? _view->Root() : nullptr; }

bool MapEditorHud::ExpandShown() const {
    return _expandRoot != nullptr && !_expandRoot->ClassListContains(HiddenClass);
}

bool MapEditorHud::ModalOpen() const { return _modal.Get() != nullptr || _leaveDialogOpen || ExpandShown(); }

bool MapEditorHud::InputBlocked() const {
    return ModalOpen() || _waitForPointerRelease || CurrentFrame() == _cancelFrame;
}

bool MapEditorHud::HitTest(const Platform::Engine::Vector2& screenPoint) const {
    if (InputBlocked()) {
        return true;
    }
    return _view != nullptr && _view->HitTest(screenPoint.x, screenPoint.y);
}

void MapEditorHud::ArmPointerReleaseGate() {
    _waitForPointerRelease = true;
    _cancelFrame = CurrentFrame();
}

void MapEditorHud::SetModal(MapEditorToolkitPopup* popup) {
    _modal = popup;
    if (MapEditorJoystick* joystick = _joystick.Get()) {
        joystick->Release();
    }
    if (Doc::Element* root = Root()) {
        root->SetEnabled(false);
    }
}

void MapEditorHud::ClearModal(MapEditorToolkitPopup* popup) {
    if (popup == nullptr || Handle<MapEditorToolkitPopup>(popup) != _modal) {
        return;
    }
    _modal = nullptr;
    if (Doc::Element* root = Root()) {
        root->SetEnabled(true);
    }
    ArmPointerReleaseGate();
    FocusBack();
}

bool MapEditorHud::PointersDown() const {
    if (const Platform::Input::Mouse* mouse = Platform::Input::InputSystem::MouseIfPresent()) {
        if (mouse->LeftButton().IsPressed() || mouse->RightButton().IsPressed() || mouse->MiddleButton().IsPressed()) {
            return true;
        }
    }
    const Platform::Input::Touchscreen* touches = Platform::Input::InputSystem::TouchscreenIfPresent();
    return touches != nullptr && touches->AnyTouchInProgress();
}

void MapEditorHud::FocusBack() {
    if (_backButton != nullptr && Root() != nullptr) {
        _backButton->Focus();
    }
}

void MapEditorHud::SetBackEnabled(bool enabled) {
    if (_backButton != nullptr && Root() != nullptr) {
        _backButton->SetEnabled(enabled);
    }
}

// ============================================================ every frame

void MapEditorHud::Update() {
    if (_destroyed || _view == nullptr) {
        return;
    }
    _view->Tick();
    if (_waitForPointerRelease && !PointersDown()) {
        _waitForPointerRelease = false;
        _cancelFrame = CurrentFrame();
    }
    if (_previewRun && _host.IsAlive()) {
        _previewRun->Tick();
    }
    const float delta = Platform::Engine::Time::UnscaledDeltaTime();
    if (_statusToastTimer > 0.0f) {
        _statusToastTimer -= delta;
        if (_statusToastTimer <= 0.0f && _statusLabel != nullptr && _view->Alive()) {
            _statusLabel->AddToClassList(HiddenClass);
        }
    }
    if (_flow) {
        _flow->TickAutoSave(ModalOpen(), delta);
    }
    HandleEscape();
}

void MapEditorHud::HandleEscape() {
    const Platform::Input::Keyboard* keyboard = Platform::Input::InputSystem::KeyboardIfPresent();
    if (keyboard == nullptr || !(*keyboard)[Platform::Input::Key::Escape].WasPressedThisFrame() ||
        _modal.Get() != nullptr || CurrentFrame() == _cancelFrame) {
        return;
    }
    if (_leaveDialogOpen) {
        CloseDialog();
    } else if (ExpandShown()) {
        CloseExpandPanel();
    } else {
        OnBackPressed();
    }
}

// ============================================================ validation

std::string MapEditorHud::ValidationOkText(std::size_t warnings) {
    return warnings == 0 ? std::string("Validation OK") : "Validation OK (" + std::to_string(warnings) + " warnings)";
}

void MapEditorHud::RunValidation(ValidateMode mode, bool toastOk) {
    MapEditorController* controller = _controller.Get();
    if (controller == nullptr) {
        return;
    }
    const Hobnook::Gameplay::Maps::UgcMapValidator::Result result = controller->Validate(mode);
    if (result.ok) {
        if (toastOk) {
            ShowToast(ValidationOkText(result.warnings.size()));
        }
        return;
    }
    std::string summary = "Validation FAIL: ";
    for (std::size_t i = 0; i < result.errors.size(); ++i) {
        summary += (i > 0 ? "; " : "") + result.errors[i];
    }
    ShowToast(summary);
    const std::shared_ptr<const MapObjectCatalog> catalog = CurrentCatalog();
    const Handle<MapEditorHud> self(this);
    try {
        (void)MapEditorValidationPopup::Open(GetTransform(), result, catalog.get(), [self](const std::string& type) {
            if (MapEditorHud* hud = self.Get()) {
                hud->OnValidatorItemSelected(type);
            }
        });
    } catch (const std::exception& error) {
        Log::Warning(std::string("[MapEditorHud] The validation popup did not open: ") + error.what());
    }
}

// ============================================================ leaving

void MapEditorHud::OnBackPressed() {
    if ((_flow && _flow->IsPublishing()) || ModalOpen()) {
        return;
    }
    const MapEditorController* controller = _controller.Get();
    if (!_previewSession && (controller == nullptr || !controller->IsDirty())) {
        LeaveEditor();
        return;
    }
    OpenLeaveDialog();
}

void MapEditorHud::OpenLeaveDialog() {
    Doc::Element* root = Root();
    Doc::Element* actions = root != nullptr ? root->Q("dialog-actions") : nullptr;
    if (_dialog == nullptr || actions == nullptr) {
        Log::Warning("[MapEditorHud] The leave dialog is missing from the template");
        return;
    }
    _leaveDialogOpen = true;
    if (MapEditorJoystick* joystick = _joystick.Get()) {
        joystick->Release();
    }
    SetShown(_dialog, true);
    if (auto* title = root->Q<Doc::Label>("dialog-title")) {
        title->SetRichText(false);
        title->SetText(Loc::Tr(_previewSession ? "Leave preview?" : "Unsaved changes"));
    }
    if (auto* message = root->Q<Doc::Label>("dialog-message")) {
        message->SetRichText(false);
        message->SetText(Loc::Tr(_previewSession ? "Return to the map catalog?" : "Save draft before leaving?"));
    }
    actions->Clear();
    const Handle<MapEditorHud> self(this);
    const auto act = [self](void (MapEditorHud::*action)()) {
        return [self, action] {
            if (MapEditorHud* hud = self.Get()) {
                (hud->*action)();
            }
        };
    };
    Doc::Button* stay = MapEditorToolkitView::Button(*actions, "stay", "Stay", act(&MapEditorHud::CloseDialog), GraySkin);
    (void)MapEditorToolkitView::Button(*actions, "leave", _previewSession ? "Leave" : "Save & Leave",
                                       act(&MapEditorHud::SaveAndLeave), GraySkin);
    if (!_previewSession) {
        (void)MapEditorToolkitView::Button(*actions, "discard", "Discard & Leave", act(&MapEditorHud::DiscardAndLeave),
                                           GraySkin);
    }
    stay->Focus();
}

void MapEditorHud::SaveAndLeave() {
    if (!_previewSession && _flow) {
        try {
            (void)_flow->SaveDraftAndMarkClean();
        } catch (const std::exception& error) {
            CloseDialog();
            ShowToast(std::string("Save failed \u2014 staying in editor: ") + error.what());
            return;
        }
    }
    CloseDialog();
    LeaveEditor();
}

void MapEditorHud::DiscardAndLeave() {
    CloseDialog();
    LeaveEditor();
}

void MapEditorHud::CloseDialog() {
    ArmPointerReleaseGate();
    _leaveDialogOpen = false;
    SetShown(_dialog, false);
    FocusBack();
}

void MapEditorHud::LeaveEditor() {
    MapEditorHost* host = _host.Get();
    MapEditorNavigation::LeaveEditorForCatalog(host != nullptr ? &host->GetGameObject() : nullptr, &GetGameObject());
}

void MapEditorHud::SaveManualFromButton() {
    if (!_flow) {
        return;
    }
    try {
        _flow->SaveManual();
    } catch (const std::exception& error) {
        ShowToast(std::string(MapEditorFlowCoordinator::SaveFailedPrefix) + error.what());
    }
}

void MapEditorHud::OnOrdersPressed() {
    if (_previewSession || ModalOpen()) {
        return;
    }
    if (!_orderRuleEditorOpener) {
        ShowToast(OrdersUnavailableText);
        return;
    }
    _orderRuleEditorOpener(*this);
}

// ============================================================ palette and modes

std::shared_ptr<const MapObjectCatalog> MapEditorHud::CurrentCatalog() const {
    const MapEditorController* controller = _controller.Get();
    if (controller != nullptr && controller->Catalog != nullptr) {
        return controller->Catalog;
    }
    return MapObjectCatalog::Load();
}

void MapEditorHud::SetPaletteTab(int tab) {
    _paletteTab = tab;
    RefreshPalette();
}

void MapEditorHud::RefreshPalette() {
    Doc::Element* root = Root();
    if (_previewSession || root == nullptr) {
        return;
    }
    _cells.clear();
    Doc::Element* docked = ContentOf(root, "palette-items");
    Doc::Element* expanded = ContentOf(root, "expand-items");
    for (Doc::Element* container : {docked, expanded}) {
        if (container != nullptr) {
            container->Clear();
        }
    }
    const std::shared_ptr<const MapObjectCatalog> catalog = CurrentCatalog();
    const bool showExpanded = ExpandShown();
    if (catalog != nullptr && !catalog->entries.empty()) {
        for (const Entry& entry : catalog->entries) {
            if (entry.objectType.empty() || MapEditorPaletteRules::TabForEntry(&entry) != _paletteTab) {
                continue;
            }
            if (docked != nullptr) {
                CreateItemCell(*docked, entry);
            }
            if (showExpanded && expanded != nullptr) {
                CreateItemCell(*expanded, entry);
            }
        }
    } else if (docked != nullptr) {
        Doc::Label* empty = docked->AddNew<Doc::Label>();
        empty->SetRichText(false);
        empty->SetText(NoItemsText);
    }
    for (const Tab& tab : _tabs) {
        tab.button->EnableInClassList(SelectedClass, tab.index == _paletteTab);
    }
    RefreshStatus();
}

void MapEditorHud::CreateItemCell(Doc::Element& container, const Entry& entry) {
    const Handle<MapEditorHud> self(this);
    Doc::Button* button = MapEditorToolkitView::Button(container, "Item_" + entry.objectType, "", [self, entry] {
        MapEditorHud* hud = self.Get();
        MapEditorController* controller = hud != nullptr ? hud->_controller.Get() : nullptr;
        if (controller != nullptr) {
            controller->SelectEntry(&entry);
            hud->RefreshStatus();
        }
    }, CellSkin);
    button->AddToClassList("item-cell");
    button->SetTooltip(entry.DisplayLabel());
    if (MapEditorToolkitView::Icon(*button, entry.icon, "item-icon") == nullptr) {
        Doc::Label* name = button->AddNew<Doc::Label>();
        name->SetRichText(false);
        name->SetText(entry.DisplayLabel());
        name->SetPickingMode(Doc::PickingMode::Ignore);
        name->AddToClassList("item-name");
    }
    Doc::Label* count = button->AddNew<Doc::Label>();
    count->SetRichText(false);
    count->SetPickingMode(Doc::PickingMode::Ignore);
    count->AddToClassList("item-count");
    count->SetText(FormatCountLabel(entry));
    _cells.push_back({entry, button, count});
}

std::string MapEditorHud::FormatCountLabel(const Entry& entry) const {
    const MapEditorController* controller = _controller.Get();
    const int placed = controller != nullptr ? controller->CountPlacedOfType(entry.objectType) : 0;
    return MapEditorPaletteRules::FormatCountLabel(&entry, placed);
}

void MapEditorHud::RefreshStatus() {
    const MapEditorController* controller = _controller.Get();
    if (controller == nullptr || Root() == nullptr) {
        return;
    }
    const Mode mode = static_cast<Mode>(controller->CurrentMode());
    for (const auto& [buttonMode, button] : _modeIcons) {
        button->EnableInClassList(SelectedClass, buttonMode == mode);
    }
    const Entry* selected = controller->SelectedEntry();
    for (const Cell& cell : _cells) {
        cell.button->EnableInClassList(SelectedClass, SameEntry(cell.entry, selected));
        cell.count->SetText(FormatCountLabel(cell.entry));
    }
    UpdateInstruction();
}

void MapEditorHud::UpdateInstruction() {
    const MapEditorController* controller = _controller.Get();
    if (_modeHint == nullptr || controller == nullptr || Root() == nullptr) {
        return;
    }
    _modeHint->SetText(MapEditorPaletteRules::InstructionFor(static_cast<Mode>(controller->CurrentMode()),
                                                            controller->SelectedEntry()));
}

void MapEditorHud::FlashInstruction() {
    if (_modeHint == nullptr || Root() == nullptr) {
        return;
    }
    Doc::Label* label = _modeHint;
    SetTextColor(*label, FlashYellow);
    const std::weak_ptr<const bool> life = label->LifeToken();
    label->Schedule([label, life] {
        if (!life.expired()) {
            SetTextColor(*label, White);
        }
    })->StartingIn(FlashMilliseconds);
}

void MapEditorHud::OpenExpandPanel() {
    if (_expandRoot == nullptr || Root() == nullptr) {
        return;
    }
    SetShown(_expandRoot, true);
    if (MapEditorJoystick* joystick = _joystick.Get()) {
        joystick->Release();
    }
    RefreshPalette();
    FocusLater(Root()->Q("collapse-button"));
}

void MapEditorHud::CloseExpandPanel() {
    if (_expandRoot == nullptr || Root() == nullptr) {
        return;
    }
    ArmPointerReleaseGate();
    SetShown(_expandRoot, false);
    RefreshPalette();
    FocusLater(Root()->Q("expand-button"));
}

void MapEditorHud::OnValidatorItemSelected(const std::string& objectType) {
    const std::shared_ptr<const MapObjectCatalog> catalog = CurrentCatalog();
    const Entry* entry = catalog != nullptr ? catalog->FindForValidationRequirement(objectType) : nullptr;
    MapEditorController* controller = _controller.Get();
    if (entry == nullptr || controller == nullptr) {
        ShowToast("Unknown object: " + objectType);
        return;
    }
    const Entry chosen = *entry;
    controller->SelectEntry(&chosen);
    _paletteTab = MapEditorPaletteRules::TabForEntry(&chosen);
    RefreshPalette();
    Doc::Element* root = Root();
    auto* cell = root != nullptr ? root->Q<Doc::Button>("Item_" + chosen.objectType) : nullptr;
    if (cell != nullptr) {
        if (auto* palette = root->Q<Doc::ScrollView>("palette-items")) {
            if (Doc::UIDocument* document = _view->Document()) {
                document->GetPanel().Layout();
            }
            palette->ScrollTo(*cell);
        }
        cell->Focus();
        SetScale(*cell, 1.1f);
        const std::weak_ptr<const bool> life = cell->LifeToken();
        cell->Schedule([cell, life] {
            if (!life.expired()) {
                SetScale(*cell, 1.0f);
            }
        })->StartingIn(JumpPulseMilliseconds);
    }
    ShowToast("Selected: " + chosen.DisplayLabel());
}

// ============================================================ life

void MapEditorHud::OnEnable() {
    _disabledStepsRan = false;
    if (_view == nullptr) {
        return;  // Attach plays the music once the HUD is built
    }
    if (Hobnook::Gameplay::Audio::AudioService* audio = Hobnook::Gameplay::Audio::AudioService::Instance()) {
        audio->PlayMusic(Hobnook::Gameplay::Audio::AudioCueId::BuildMapMusic);
    }
}

void MapEditorHud::OnDisable() {
    if (_disabledStepsRan) {
        return;
    }
    _disabledStepsRan = true;
    if (MapEditorJoystick* joystick = _joystick.Get()) {
        joystick->Release();
    }
    if (_previewRun) {
        _previewRun->Stop();
    }
}

void MapEditorHud::Unwire() {
    MapEditorController* controller = _controller.Get();
    if (controller == nullptr || !_wired) {
        return;
    }
    _wired = false;
    controller->UiHitTest = nullptr;
    controller->UiInputBlocked = nullptr;
    if (_subscriptions.size() == 5) {
        controller->DocumentChanged.Unsubscribe(_subscriptions[0]);
        controller->SelectionChanged.Unsubscribe(_subscriptions[1]);
        controller->ModeChanged.Unsubscribe(_subscriptions[2]);
        controller->StatusMessage.Unsubscribe(_subscriptions[3]);
        controller->ObjectPlaced.Unsubscribe(_subscriptions[4]);
    }
    _subscriptions.clear();
}

void MapEditorHud::OnDestroy() {
    if (_destroyed) {
        return;
    }
    _destroyed = true;
    OnDisable();
    _previewRun.reset();
    if (_flow) {
        _flow->Dispose();
    }
    Unwire();
    if (_view) {
        _view->Dispose();
    }
    Hobnook::Gameplay::Visual::RuntimeAssetOwner::ReleaseAll(&GetGameObject());
}

MapEditorHud::~MapEditorHud() {
    if (!_destroyed) {
        Unwire();
    }
}

}  // namespace HN::UI::Screens
