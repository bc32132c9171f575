/*
 * Keeps one current screen and a stack of popups on two persistent canvases, and decides which of
 * them takes input and focus. PushPopup records the earlier focus, subscribes to the popup's
 * closing events and shows it; OnPopupClosed later removes the entry and gives focus back. After
 * each change of screen or stack, RefreshInteractivity leaves just the top popup interactive and
 * covers or uncovers the screen below. When a popup opens with no current screen, a canvas outside
 * the manager is covered instead. Objects are held through handles, because anything here can be
 * destroyed from elsewhere.
 */
#include "ui/toolkit/UIManager.h"

#include <algorithm>

#include "core/RuntimeSingleton.h"
#include "core/Utils.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Selectable.h"
#include "platform/ui/canvas/Selection.h"
#include "save/GameSceneClassifier.h"
#include "ui/toolkit/BasePopupPanel.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/IScreenCoverageHandler.h"
#include "ui/toolkit/ToolkitPopupView.h"

namespace HN::UI {

namespace Canvas = Platform::UI::Canvas;
using Hobnook::Core::RuntimeSingleton;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;

namespace {

// A handle rather than a pointer, so a destroyed manager reads as missing and Instance creates a
// new one.
Handle<UIManager> g_instance;
// The main menu hooks live outside the manager, so they can be installed before one exists and
// they survive its destruction.
UIManager::ScreenBuilder g_mainMenuBuilder;
std::function<void()> g_afterMainMenu;

bool HasEventSystem() { return Platform::Input::EventSystem::Current() != nullptr; }

// Returns the first control under the root that can take focus, or null when there is none or no
// root.
Canvas::Selectable* FirstFocusableUnder(GameObject* root) {
    if (root == nullptr) {
        return nullptr;
    }
    for (Canvas::Selectable* control : root->GetComponentsInChildren<Canvas::Selectable>(false)) {
        if (BasePopupPanel::IsFocusable(control)) {
            return control;
        }
    }
    return nullptr;
}

// Focuses the popup once more a frame after it was pushed. It takes handles because the manager or
// the popup may be gone by then, and it does nothing if another popup has since come out on top.
Platform::Engine::Routine FocusNextFrame(Handle<UIManager> manager, Handle<BasePopupPanel> popup) {
    co_await Platform::Engine::NextFrame{};
    UIManager* self = manager.Get();
    BasePopupPanel* target = popup.Get();
    if (self != nullptr && target != nullptr && self->TopPopup() == target) {
        UIManager::FocusPopup(target);
    }
}

}  // namespace

// Creates the manager on first use. Callers that must not create one use Existing, which may
// return null.
UIManager& UIManager::Instance() {
    if (UIManager* existing = g_instance.Get()) {
        return *existing;
    }
    UIManager* created = RuntimeSingleton::Create<UIManager>("[UIManager]");
    g_instance = created;
    return *created;
}

bool UIManager::HasInstance() { return g_instance.IsAlive(); }

UIManager* UIManager::Existing() { return g_instance.Get(); }

bool UIManager::IsGameSceneName(std::string_view sceneName) {
    return Hobnook::Save::GameSceneClassifier::IsGameSceneName(sceneName);
}

// False when there is no runtime or no active scene.
bool UIManager::IsGameScene() const {
    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    const Platform::Engine::Scene* active = runtime != nullptr ? runtime->ActiveScene() : nullptr;
    return active != nullptr && IsGameSceneName(active->Name());
}

// Each popup already open raises the order by one step, and so does each unit of layer offset:
// offset 1 with two popups open gives the base plus three steps. The result is capped at
// PopupSortMax, so beyond that point popups share the same order.
int UIManager::PopupSortOrder(int layerOffset, int countBefore) {
    return std::min((layerOffset + countBefore) * PopupSortStep + PopupSortBase, PopupSortMax);
}

void UIManager::SetMainMenuBuilder(ScreenBuilder builder, std::function<void()> afterShown) {
    g_mainMenuBuilder = std::move(builder);
    g_afterMainMenu = std::move(afterShown);
}

// Null for an empty stack, and also when the last entry's popup was destroyed but has not been
// swept out yet.
BasePopupPanel* UIManager::TopPopup() const {
    return _popupStack.empty() ? nullptr : _popupStack.back().popup.Get();
}

// Creates the canvas and its safe area on first use, and both again if either has been destroyed.
Canvas::RectTransform* UIManager::ScreenRoot() {
    if (!_screenCanvas || !_screenSafeArea) {
        Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("UIScreenCanvas", ScreenCanvasOrder);
        RuntimeSingleton::Persist(&canvas->GetGameObject());
        _screenCanvas = canvas;
        _screenSafeArea = HNUIFactory::CreateSafeAreaChild(canvas);
    }
    return _screenSafeArea.Get();
}

Canvas::RectTransform* UIManager::PopupRoot() {
    if (!_popupCanvas) {
        Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("UIPopupCanvas", PopupCanvasOrder);
        RuntimeSingleton::Persist(&canvas->GetGameObject());
        _popupCanvas = canvas;
    }
    return &Canvas::RectTransform::Of(_popupCanvas->GetGameObject());
}

// Makes the given object the current screen and destroys the one before it. Showing the current
// screen again keeps it, and null leaves no screen. Open popups stay, and the refresh at the end
// covers the new screen beneath them.
GameObject* UIManager::ShowScreen(GameObject* screen) {
    GameObject* previous = _currentScreen.Get();
    if (previous != nullptr && previous != screen) {
        Destroy(previous);
    }
    _currentScreen = screen;
    if (screen != nullptr) {
        Canvas::RectTransform::Of(*screen).SetParent(ScreenRoot());
        screen->SetActive(true);
        HNUIFactory::ApplyNineSliceInChildren(screen);
    }
    RefreshInteractivity();
    return screen;
}

GameObject* UIManager::ShowScreenByName(const std::string& screenName) {
    const auto& builders = HNUIScreenRegistry::DiscoverBuilders();
    const auto found = builders.find(screenName);
    // An unknown name and a name with an empty builder are treated alike: the current screen stays
    // as it is.
    if (found == builders.end() || !found->second) {
        Hobnook::Core::Utils::AttentionLog("[UIManager] Screen '" + screenName +
                                           "' not found in registry; nothing shown.");
        return nullptr;
    }
    // The builder runs before ShowScreen, so the old screen still exists while the new one is
    // being built.
    return ShowScreen(found->second(*ScreenRoot()));
}

GameObject* UIManager::ShowMainMenu() {
    if (!g_mainMenuBuilder) {
        Hobnook::Core::Utils::AttentionLog("[UIManager] No main menu builder installed; nothing shown.");
        return nullptr;
    }
    GameObject* root = ShowScreen(g_mainMenuBuilder(*ScreenRoot()));
    // Runs once the menu is the current screen, even if the builder returned null.
    if (g_afterMainMenu) {
        g_afterMainMenu();
    }
    return root;
}

void UIManager::ClearScreen() {
    // Popups go first, while the screen is still there for focus to fall back on as they close.
    ClearPopups();
    if (GameObject* screen = _currentScreen.Get()) {
        Destroy(screen);
    }
    _currentScreen = nullptr;
    RefreshInteractivity();
}

// Position in the stack, or -1. The null check matters because the handle of a destroyed popup
// also reads as null and would otherwise match.
int UIManager::IndexOf(const BasePopupPanel* popup) const {
    for (std::size_t i = 0; i < _popupStack.size(); ++i) {
        if (popup != nullptr && _popupStack[i].popup.Get() == popup) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Opens a popup on top of the stack. A null popup, or one already in the stack, is ignored, so no
// popup is subscribed to twice.
void UIManager::PushPopup(BasePopupPanel* popup, int layerOffset) {
    if (popup == nullptr || IndexOf(popup) >= 0) {
        return;
    }
    // Read before the popup is shown and focused, since this is where focus returns when it
    // closes.
    GameObject* selection = HasEventSystem() ? Canvas::Selection::Current() : nullptr;
    // Has to happen before the popup is moved to the popup canvas: with nothing selected, the
    // canvas to cover is found through the popup's present parents.
    if (_popupStack.empty() && !_currentScreen) {
        CoverExternalCanvas(selection, popup);
    }
    GameObject& object = popup->GetGameObject();
    Canvas::RectTransform::Of(object).SetParent(PopupRoot());
    HNUIFactory::ApplyNineSliceInChildren(&object);
    Canvas::Canvas* canvas = object.GetComponent<Canvas::Canvas>();
    if (canvas == nullptr) {
        canvas = object.AddComponent<Canvas::Canvas>();
    }
    canvas->SetOverrideSorting(true);
    // The count does not yet include this popup, so the first one with offset 0 gets the base
    // order.
    canvas->SetSortingOrder(PopupSortOrder(layerOffset, PopupCount()));
    if (auto* view = object.GetComponent<ToolkitPopupView>()) {
        // A toolkit view has a sorting order of its own and must be given the same value as the
        // canvas.
        view->SetSortingOrder(canvas->SortingOrder());
    }
    if (object.GetComponent<Canvas::GraphicRaycaster>() == nullptr) {
        object.AddComponent<Canvas::GraphicRaycaster>();
    }

    StackEntry entry;
    entry.popup = popup;
    entry.focusBefore = selection;
    // The subscriptions hold handles, so an event raised after the manager or the popup is gone
    // does nothing.
    Handle<UIManager> self(this);
    Handle<BasePopupPanel> handle(popup);
    entry.closingToken = popup->Closing.Subscribe([self, handle] {
        if (self && handle) {
            self->OnPopupClosing(handle.Get());
        }
    });
    entry.closedToken = popup->Closed.Subscribe([self, handle] {
        if (self && handle) {
            self->OnPopupClosed(handle.Get());
        }
    });
    // Pushed before the refresh. With the stack still empty, the refresh would undo the covering
    // of the outside canvas just made above.
    _popupStack.push_back(std::move(entry));
    RefreshInteractivity();
    popup->Show();
    FocusPopup(popup);
    // The same focus is set again next frame, as long as this popup is still on top by then.
    StartRoutine(FocusNextFrame(self, handle));
}

// Hides the topmost popup still alive, skipping destroyed entries. The entry itself leaves the
// stack only when the popup raises Closed.
bool UIManager::PopPopup() {
    for (auto it = _popupStack.rbegin(); it != _popupStack.rend(); ++it) {
        if (BasePopupPanel* popup = it->popup.Get()) {
            popup->Hide();
            return true;
        }
    }
    return false;
}

// Hides the given popup wherever it is in the stack. False when it is null or not in the stack.
bool UIManager::PopPopup(BasePopupPanel* popup) {
    if (popup == nullptr || IndexOf(popup) < 0) {
        return false;
    }
    popup->Hide();
    return true;
}

// Brings input in line with the stack: only the last popup receives raycasts and is interactive,
// and the screen is covered as long as any popup is open. It can be called repeatedly, since the
// covered state is recorded only once per screen.
void UIManager::RefreshInteractivity() {
    // Destroyed entries are dropped so that nothing below dereferences them.
    std::erase_if(_popupStack, [](const StackEntry& entry) { return !entry.popup.IsAlive(); });
    const std::size_t count = _popupStack.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject& object = _popupStack[i].popup->GetGameObject();
        const bool top = i + 1 == count;
        if (auto* raycaster = object.GetComponent<Canvas::GraphicRaycaster>()) {
            raycaster->SetEnabled(top);
        }
        if (auto* group = object.GetComponent<Canvas::CanvasGroup>()) {
            group->SetInteractable(top);
        }
    }
    SetScreenCovered(count > 0);
    // An outside canvas stays covered until the last popup is gone, not just the one that covered
    // it.
    if (count == 0) {
        RestoreExternalCanvasInteraction();
    }
}

// Tells every component found on the screen or beneath it that implements the coverage interface.
// The dynamic_cast is needed because that interface is separate from Component.
void UIManager::TellCoverage(GameObject* screen, bool covered) {
    if (screen == nullptr) {
        return;
    }
    for (Platform::Engine::Component* component :
         screen->GetComponentsInChildren<Platform::Engine::Component>(true)) {
        if (auto* handler = dynamic_cast<IScreenCoverageHandler*>(component)) {
            handler->SetScreenCovered(covered);
        }
    }
}

// Undoes the covering and puts back the interactable state from before it, so a screen that was
// already disabled stays disabled. Does nothing visible when no screen is covered.
void UIManager::RestoreCoveredScreenInteraction() {
    if (GameObject* covered = _coveredScreen.Get()) {
        TellCoverage(covered, false);
    }
    if (Canvas::CanvasGroup* group = _coveredScreenGroup.Get()) {
        group->SetInteractable(_coveredScreenWasInteractable);
    }
    _coveredScreen = nullptr;
    _coveredScreenGroup = nullptr;
    _coveredScreenWasInteractable = true;
}

void UIManager::SetScreenCovered(bool covered) {
    if (!covered) {
        RestoreCoveredScreenInteraction();
        return;
    }
    GameObject* screen = _currentScreen.Get();
    if (screen == nullptr) {
        return;
    }
    // Taken only when the screen is newly covered. A second popup must not record the state again,
    // or it would save the false set by the first and the screen would stay locked after both
    // close. If the screen was replaced under an open popup, the old one is released first.
    if (_coveredScreen.Get() != screen) {
        RestoreCoveredScreenInteraction();
        Canvas::CanvasGroup* group = screen->GetComponent<Canvas::CanvasGroup>();
        if (group == nullptr) {
            group = screen->AddComponent<Canvas::CanvasGroup>();
        }
        _coveredScreen = screen;
        _coveredScreenGroup = group;
        _coveredScreenWasInteractable = group->Interactable();
        TellCoverage(screen, true);
    }
    if (Canvas::CanvasGroup* group = _coveredScreenGroup.Get()) {
        group->SetInteractable(false);
    }
}

// Disables the canvas that holds the selection or, failing that, the one the popup sits in. It is
// called only for the first popup, so the saved state is the one from before any covering.
void UIManager::CoverExternalCanvas(GameObject* selection, BasePopupPanel* popup) {
    Canvas::Canvas* canvas = selection != nullptr ? selection->GetComponentInParent<Canvas::Canvas>(true) : nullptr;
    if (canvas == nullptr && popup != nullptr) {
        canvas = popup->GetGameObject().GetComponentInParent<Canvas::Canvas>(true);
    }
    // The popup canvas must not be covered, because the popup itself is about to be placed on it.
    if (canvas == nullptr || (_popupCanvas && canvas == _popupCanvas.Get())) {
        return;
    }
    Canvas::CanvasGroup* group = canvas->GetComponent<Canvas::CanvasGroup>();
    if (group == nullptr) {
        group = canvas->GetGameObject().AddComponent<Canvas::CanvasGroup>();
    }
    _coveredExternalWasInteractable = group->Interactable();
    _coveredExternalGroup = group;
    group->SetInteractable(false);
}

void UIManager::RestoreExternalCanvasInteraction() {
    if (Canvas::CanvasGroup* group = _coveredExternalGroup.Get()) {
        group->SetInteractable(_coveredExternalWasInteractable);
    }
    _coveredExternalGroup = nullptr;
    _coveredExternalWasInteractable = true;
}

// Without an event system there is no selection to set. A popup with no preferred control leaves
// the selection as it was.
void UIManager::FocusPopup(BasePopupPanel* popup) {
    if (popup == nullptr || !HasEventSystem()) {
        return;
    }
    if (Canvas::Selectable* target = popup->ResolvePreferredFocus()) {
        Canvas::Selection::Set(&target->GetGameObject());
    }
}

// Only the top popup takes focus as it starts to close. One closing further down must not pull
// focus away from the popup above it.
void UIManager::OnPopupClosing(BasePopupPanel* popup) {
    if (popup != nullptr && TopPopup() == popup) {
        FocusPopup(popup);
    }
}

// Ends both subscriptions if the popup still lives, and clears the tokens either way.
void UIManager::Detach(StackEntry& entry) {
    if (BasePopupPanel* popup = entry.popup.Get()) {
        popup->Closing.Unsubscribe(entry.closingToken);
        popup->Closed.Unsubscribe(entry.closedToken);
    }
    entry.closingToken = 0;
    entry.closedToken = 0;
}

// Removes a closed popup and hands focus on. It may sit anywhere in the stack, and one no longer
// listed is ignored.
void UIManager::OnPopupClosed(BasePopupPanel* popup) {
    const int index = IndexOf(popup);
    if (index < 0) {
        return;
    }
    // Copied, because the erase below destroys the entry while its earlier focus is still needed.
    StackEntry entry = _popupStack[static_cast<std::size_t>(index)];
    Detach(entry);
    _popupStack.erase(_popupStack.begin() + index);
    // Comes before the focus is restored, so that the popup or screen underneath is interactive
    // again when a control is sought there.
    RefreshInteractivity();
    RestoreFocusAfterClose(entry.focusBefore.Get());
}

// Tries the control that had focus before the popup opened, then the preferred control of the
// popup now on top, then the first focusable control on the current screen. If none can take
// focus, the selection is cleared.
void UIManager::RestoreFocusAfterClose(GameObject* requested) {
    if (!HasEventSystem()) {
        return;
    }
    Canvas::Selectable* target = nullptr;
    if (requested != nullptr && requested->ActiveInHierarchy()) {
        Canvas::Selectable* control = requested->GetComponent<Canvas::Selectable>();
        if (BasePopupPanel::IsFocusable(control)) {
            target = control;
        }
    }
    if (target == nullptr) {
        if (BasePopupPanel* top = TopPopup()) {
            target = top->ResolvePreferredFocus();
        }
    }
    if (target == nullptr) {
        target = FirstFocusableUnder(_currentScreen.Get());
    }
    Canvas::Selection::Set(target != nullptr ? &target->GetGameObject() : nullptr);
}

// Closes every popup at once, from the top down. Each pass removes at least one entry, either
// through the popup's own Closed event or directly, so the loop ends.
void UIManager::ClearPopups() {
    while (!_popupStack.empty()) {
        StackEntry& top = _popupStack.back();
        BasePopupPanel* popup = top.popup.Get();
        if (popup == nullptr) {
            _popupStack.pop_back();
            continue;
        }
        // Set before the hide, which is when the popup can act on it.
        popup->DestroyWhenHidden = true;
        popup->HideImmediately();
        // Looked up again because hiding may already have removed the entry through OnPopupClosed,
        // which would leave the reference above dangling.
        const int index = IndexOf(popup);
        if (index >= 0) {
            StackEntry entry = _popupStack[static_cast<std::size_t>(index)];
            Detach(entry);
            _popupStack.erase(_popupStack.begin() + index);
            Destroy(&popup->GetGameObject());
        }
    }
    RefreshInteractivity();
}

// Gives the covered screen and any outside canvas their input back, since they can outlive the
// manager, and unsubscribes from the popups still open.
void UIManager::OnDestroy() {
    RestoreCoveredScreenInteraction();
    RestoreExternalCanvasInteraction();
    for (StackEntry& entry : _popupStack) {
        Detach(entry);
    }
    _popupStack.clear();
    // The global handle is cleared only if it refers to this manager or to none alive, so another
    // live manager stays reachable.
    if (g_instance.Get() == this || !g_instance.IsAlive()) {
        g_instance = nullptr;
    }
}

}  // namespace HN::UI
