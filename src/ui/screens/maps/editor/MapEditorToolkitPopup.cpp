/*
 * Runs the life of a modal popup from setup to a single close. Setup finds the HUD above the
 * popup, builds the view from the modal template, wires the close button and only then registers
 * with the HUD. The close button and Escape both end in Hide, which disposes the view, releases
 * the HUD and deactivates the object. Disabling or destroying the object from outside releases the
 * HUD as well, so it isn't left holding a popup that is gone.
 */
#include "ui/screens/maps/editor/MapEditorToolkitPopup.h"

#include <stdexcept>

#include "core/Loc.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/maps/editor/MapEditorHud.h"
#include "ui/screens/maps/editor/MapEditorToolkitView.h"

namespace HN::UI::Screens {

namespace {

namespace Doc = Platform::UI::Document;
using Hobnook::Core::Loc;
using Platform::Engine::GameObject;

// Deferred to the end of the frame: a popup often closes from one of its own buttons.
void DestroyObject(GameObject& object) { Platform::Engine::Object::Destroy(&object); }

// A device may have no keyboard at all, in which case Escape is never pressed.
bool EscapePressedThisFrame() {
    const Platform::Input::Keyboard* keyboard = Platform::Input::InputSystem::KeyboardIfPresent();
    return keyboard != nullptr && (*keyboard)[Platform::Input::Key::Escape].WasPressedThisFrame();
}

}  // namespace

MapEditorToolkitPopup::MapEditorToolkitPopup() = default;

MapEditorToolkitPopup::~MapEditorToolkitPopup() = default;

// Unlike a normal close this destroys at once, so a popup whose Setup threw never reaches an
// update.
void MapEditorToolkitPopup::Abandon(GameObject& object) { Platform::Engine::Object::DestroyImmediate(&object); }

void MapEditorToolkitPopup::Setup(const std::string& title) {
    const Platform::Engine::Transform* parent = GetTransform().Parent();
    _owner = parent != nullptr ? parent->GetGameObject().GetComponentInParent<MapEditorHud>(true) : nullptr;
    _view = std::make_unique<MapEditorToolkitView>(GetGameObject(), MapEditorToolkitView::ModalTree, SortingOrder);
    Doc::Element* root = _view->Root();
    _mainPanel = root->Q("modal-panel");
    _content = root->Q("modal-content");
    if (_mainPanel == nullptr || _content == nullptr) {
        throw std::logic_error("The map editor's modal template has no modal-panel or modal-content");
    }
    if (auto* titleLabel = root->Q<Doc::Label>("modal-title")) {
        // Markup is turned off before the text is set, so tags in a title show as plain
        // characters.
        titleLabel->SetRichText(false);
        titleLabel->SetText(Loc::Tr(title));
    }
    Doc::Button* close = root->Q<Doc::Button>("modal-close");
    if (close != nullptr) {
        close->SetText("");
        close->SetTooltip(Loc::Tr("Close"));
        MapEditorToolkitView::Skin(*close, CloseSkin);
        (void)MapEditorToolkitView::Icon(*close, CloseIcon, "close-icon");
        // The click holds a handle and not a bare pointer, so it does nothing once the popup has
        // been destroyed.
        const Platform::Engine::Handle<MapEditorToolkitPopup> self(this);
        close->Clicked.Subscribe([self] {
            if (MapEditorToolkitPopup* popup = self.Get()) {
                popup->Hide();
            }
        });
    }
    // Registered only after the template checks, so a throwing Setup never makes a broken popup
    // the HUD's modal.
    if (MapEditorHud* owner = _owner.Get()) {
        owner->SetModal(this);
    }
    if (close != nullptr) {
        const std::weak_ptr<const bool> closeLife = close->LifeToken();
        // Focus is given by a scheduled call, by which time the button may be gone; the life token
        // is checked before it is touched.
        root->Schedule([close, closeLife] {
            if (!closeLife.expired()) {
                close->Focus();
            }
        });
    }
}

void MapEditorToolkitPopup::Hide() {
    if (_closed) {
        return;
    }
    // Set before anything else, so a second Hide reached from the steps below returns at once.
    _closed = true;
    if (_view) {
        _view->Dispose();
    }
    ReleaseOwner();
    GetGameObject().SetActive(false);
    if (DestroyWhenHidden) {
        DestroyObject(GetGameObject());
    }
}

void MapEditorToolkitPopup::HideImmediately() { Hide(); }

void MapEditorToolkitPopup::Update() {
    if (_closed) {
        return;
    }
    if (_view) {
        _view->Tick();
    }
    // Checked after the tick, because Hide disposes the view.
    if (EscapePressedThisFrame()) {
        Hide();
    }
}

void MapEditorToolkitPopup::OnDisable() { ReleaseOwner(); }

void MapEditorToolkitPopup::OnDestroy() {
    ReleaseOwner();
    if (_view) {
        _view->Dispose();
        _view.reset();
    }
}

// May run more than once for one popup, from Hide, OnDisable and OnDestroy, as the handle is not
// cleared here.
void MapEditorToolkitPopup::ReleaseOwner() {
    if (MapEditorHud* owner = _owner.Get()) {
        owner->ClearModal(this);
    }
}

}  // namespace HN::UI::Screens
