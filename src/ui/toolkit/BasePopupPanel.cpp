/*
 * Builds the shell of a popup and drives it between shown and hidden. Show activates the object
 * and plays scale and fade together; Hide announces the close, plays them backwards and hands over
 * to HideImmediately, which deactivates the object, raises Closed and may destroy it. All
 * animations go through one sequence member, and handles guard the places where the popup may die
 * between two steps. Focus lookup is separate and works on the controls as they are at the time of
 * the call.
 */
#include "ui/toolkit/BasePopupPanel.h"

#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/CanvasTweens.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/canvas/Selectable.h"
#include "telemetry/AnalyticsEvents.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNTween.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/PopupShellClamp.h"

namespace HN::UI {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::GameObject;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::Tween::Ease;

GameObject* BasePopupPanel::CreateShellRoot(const std::string& name, Canvas::RectTransform* parent) {
    Canvas::RectTransform* root = HNUIFactory::FullStretch(HNUIFactory::CreateRect(name, parent));
    return &root->GetGameObject();
}

// CreateShell calls this right after adding the component, so MainPanel and Dim are empty until
// then. It is meant for one call per popup, as each run adds another group, dim and panel.
void BasePopupPanel::BuildShell(Vector2 panelSize, bool withCloseButton) {
    GameObject& object = GetGameObject();
    _group = object.AddComponent<Canvas::CanvasGroup>();
    Canvas::RectTransform* root = &Canvas::RectTransform::Of(object);
    Dim = HNUIFactory::CreateDim(root);
    Canvas::Image* panel = HNUIFactory::CreatePanel("MainPanel", root, HNTheme::PanelBg, true, 25.0f);
    Canvas::RectTransform* panelRect = &Canvas::RectTransform::Of(panel->GetGameObject());
    MainPanel = panelRect;
    HNUIFactory::SetAnchored(panelRect, {0.5f, 0.5f}, ClampToCanvas(root, panelSize), {0.0f, 0.0f});
    if (withCloseButton) {
        // The button calls the virtual Hide, so a popup that overrides it also controls what its
        // close button does.
        HNNineSlice::CreateCloseButton(
            panelRect, [this] { Hide(); }, {64.0f, 69.0f}, {14.0f, 7.0f}, 20.0f, {0.0f, 0.0f},
            Vector2{35.0f, 38.0f});
    }
}

// With no root or no canvas above it there is nothing to measure against, and the requested size
// comes back unchanged.
Vector2 BasePopupPanel::ClampToCanvas(Canvas::RectTransform* root, Vector2 panelSize) {
    if (root == nullptr) {
        return panelSize;
    }
    Canvas::Canvas* canvas = root->GetGameObject().GetComponentInParent<Canvas::Canvas>(true);
    if (canvas == nullptr) {
        return panelSize;
    }
    // A nested canvas may be smaller than the screen area, so the limits are taken from the
    // outermost one.
    if (Canvas::Canvas* top = canvas->RootCanvas()) {
        canvas = top;
    }
    const Vector2 rectSize = Canvas::RectTransform::Of(canvas->GetGameObject()).Size();
    Vector2 reference = HNTheme::ReferenceResolution;
    if (auto* scaler = canvas->GetComponent<Canvas::CanvasScaler>()) {
        const Vector2 own = scaler->ReferenceResolution();
        // Both sides must be positive for the scaler's own value to count; with {1920, 0} the
        // theme's reference resolution stays in use.
        if (own.x > 0.0f && own.y > 0.0f) {
            reference = own;
        }
    }
    return PopupShellClamp::ClampPanelSize(panelSize, rectSize, reference,
                                           {Canvas::Screen::Width(), Canvas::Screen::Height()}, CanvasMargin);
}

Canvas::CanvasGroup* BasePopupPanel::EnsureGroup() {
    // The handle is empty when BuildShell never ran or the group was destroyed, so it is filled on
    // demand and callers get a group to fade.
    if (!_group) {
        _group = HNTween::EnsureCanvasGroup(GetGameObject());
    }
    return _group.Get();
}

void BasePopupPanel::KillAnimation() {
    if (_anim) {
        _anim->Kill(false);
        // Dropping the sequence as well makes IsAnimating answer false from here on.
        _anim.reset();
    }
}

void BasePopupPanel::Show() {
    GetGameObject().SetActive(true);
    Hobnook::Telemetry::AnalyticsEvents::TrackPopupOpened(GetGameObject().Name(), 0);
    Canvas::CanvasGroup* group = EnsureGroup();
    HNTween::Restart(_anim, GetGameObject());
    if (Canvas::RectTransform* panel = MainPanel.Get()) {
        // The start values are set on every call, so a popup reopened halfway through closing
        // begins again at scale 0.8 and alpha 0. Both tweens are inserted at 0.0 and therefore run
        // side by side.
        panel->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
        auto scale = Platform::Tween::Tweens::Scale(panel->GetTransform(), {1.0f, 1.0f, 1.0f}, AnimationSeconds);
        scale->SetEase(Ease::OutBack);
        _anim->Insert(0.0f, scale);
    }
    group->SetAlpha(0.0f);
    auto fade = Canvas::CanvasTweens::Fade(*group, 1.0f, AnimationSeconds);
    fade->SetEase(Ease::InOutSine);
    _anim->Insert(0.0f, fade);
}

void BasePopupPanel::Hide() {
    // An inactive popup raises no Closing and starts no animation, so after HideTemporarily only
    // HideImmediately still closes it with an event.
    if (!GetGameObject().ActiveSelf()) {
        return;
    }
    Closing.Raise();
    Canvas::CanvasGroup* group = EnsureGroup();
    HNTween::Restart(_anim, GetGameObject());
    if (Canvas::RectTransform* panel = MainPanel.Get()) {
        auto scale = Platform::Tween::Tweens::Scale(panel->GetTransform(), {0.8f, 0.8f, 0.8f}, AnimationSeconds);
        scale->SetEase(Ease::InBack);
        _anim->Insert(0.0f, scale);
    }
    group->SetAlpha(1.0f);
    auto fade = Canvas::CanvasTweens::Fade(*group, 0.0f, AnimationSeconds);
    fade->SetEase(Ease::InOutSine);
    _anim->Insert(0.0f, fade);
    // The popup can be destroyed during the 0.3 s of the animation, so the callback holds a handle
    // instead of this.
    Platform::Engine::Handle<BasePopupPanel> self(this);
    _anim->OnComplete([self] {
        if (BasePopupPanel* popup = self.Get()) {
            popup->HideImmediately();
        }
    });
}

void BasePopupPanel::HideImmediately() {
    KillAnimation();
    GetGameObject().SetActive(false);
    Hobnook::Telemetry::AnalyticsEvents::TrackPopupClosed(GetGameObject().Name(), 0);
    // A Closed handler may destroy the popup. The handle is tested before DestroyWhenHidden is
    // read, because that member would be gone too.
    Platform::Engine::Handle<BasePopupPanel> self(this);
    Closed.Raise();
    if (self && DestroyWhenHidden) {
        Destroy(&GetGameObject());
    }
}

void BasePopupPanel::HideTemporarily() {
    KillAnimation();
    GetGameObject().SetActive(false);
}

// The pointer stays set after an animation has run out, so the sequence itself is asked as well.
bool BasePopupPanel::IsAnimating() const { return _anim != nullptr && _anim->IsActive(); }

Canvas::Selectable* BasePopupPanel::PreferredFocus() const { return _preferredFocus.Get(); }

void BasePopupPanel::SetPreferredFocus(Canvas::Selectable* control) { _preferredFocus = control; }

// The null and alive tests come first, since the later calls need a living control.
bool BasePopupPanel::IsFocusable(const Canvas::Selectable* control) {
    return control != nullptr && control->IsAlive() && control->IsActiveAndEnabled() && control->IsInteractable();
}

Canvas::Selectable* BasePopupPanel::ResolvePreferredFocus() const {
    // The preferred control is judged at the time of the call: if it has been disabled since it
    // was set, the search below picks another one.
    if (Canvas::Selectable* preferred = _preferredFocus.Get(); IsFocusable(preferred)) {
        return preferred;
    }
    for (Canvas::Selectable* control : GetGameObject().GetComponentsInChildren<Canvas::Selectable>(false)) {
        if (IsFocusable(control)) {
            return control;
        }
    }
    return nullptr;
}

}  // namespace HN::UI
