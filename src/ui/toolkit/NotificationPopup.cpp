/*
 * Builds and runs two overlays: a short-lived toast and a loading screen. A toast is built with
 * its content on a sliding child, then one tween sequence moves that child in, holds it, moves it
 * out and destroys the whole object. The sequence is kept in a member so that a second message can
 * replace the first. The loading screen has no timeline of its own and is only switched on and
 * off.
 */
#include "ui/toolkit/NotificationPopup.h"

#include "core/Utils.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/canvas/CanvasTweens.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "platform/render/Material.h"
#include "ui/toolkit/HNTween.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/UiShaders.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Tween::Ease;

GameObject* NotificationPopup::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root = HNUIFactory::FullStretch(HNUIFactory::CreateRect("Notification", &parent));
    auto* popup = root->GetGameObject().AddComponent<NotificationPopup>();

    // The slide has a fixed top-left anchor, so its x is a distance from the parent's left edge.
    // With the panel's own 108 offset, the toast's left edge rests at 785 + 108 = 893 and waits at
    // 1440 + 108 = 1548 when hidden.
    Canvas::RectTransform* slide = HNUIFactory::CreateRect("TweenObject", root);
    slide->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    slide->SetPivot({0.0f, 1.0f});
    slide->SetSizeDelta({40.0f, 40.0f});
    slide->SetAnchoredPosition({ShownX, 0.0f});
    popup->TweenObject = slide;

    Canvas::Image* panel = HNUIFactory::CreatePanel("ToastPanel", slide, ToastBg, true, 25.0f);
    panel->raycastTarget = false;
    Canvas::RectTransform* panelRect = &Canvas::RectTransform::Of(panel->GetGameObject());
    panelRect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    panelRect->SetPivot({0.0f, 1.0f});
    panelRect->SetSizeDelta({570.0f, 88.0f});
    panelRect->SetAnchoredPosition({108.0f, -28.0f});

    Canvas::Text* label = HNUIFactory::CreateOutlinedText("Label", panelRect, "", 27.0f, 0.35f, false,
                                                          Canvas::TextAlignment::Left);
    label->richText = false;
    label->raycastTarget = false;
    Canvas::RectTransform::Of(label->GetGameObject()).Stretch(59.0f, 6.0f, 50.0f, 6.0f);
    popup->Label = label;
    return &root->GetGameObject();
}

NotificationPopup* NotificationPopup::Notify(Canvas::RectTransform& parent, const std::string& message, float time) {
    auto* popup = Build(parent)->GetComponent<NotificationPopup>();
    popup->ShowNotification(message, time);
    return popup;
}

// Can be called again while a toast is up: the text is swapped, the old sequence is dropped and
// the slide starts over from the hidden position. With the default time the toast lives 0.5 + 4 +
// 0.5 = 5 seconds.
void NotificationPopup::ShowNotification(const std::string& message, float time) {
    if (Canvas::Text* label = Label.Get()) {
        label->text = message;
    }
    Hobnook::Core::Utils::Log("[NotificationPopup] show: " + message);
    if (_anim) {
        // The old sequence ends by destroying this object, so it must be stopped before the new
        // message gets its own timeline.
        _anim->Kill(false);
        _anim.reset();
    }
    Canvas::RectTransform* slide = TweenObject.Get();
    if (slide == nullptr) {
        // Without a slide nothing can run the closing callback, so the toast is removed here
        // instead of staying for good.
        Destroy(&GetGameObject());
        return;
    }
    // The current y is kept through both tweens, so only x changes.
    const float y = slide->AnchoredPosition().y;
    slide->SetAnchoredPosition({HiddenX, y});
    HNTween::Restart(_anim, GetGameObject());
    auto slideIn = Canvas::CanvasTweens::AnchorPos(*slide, {ShownX, y}, SlideDuration);
    slideIn->SetEase(Ease::OutBack);
    _anim->Append(slideIn);
    // A zero or negative time means no hold: the toast slides out as soon as it has arrived.
    _anim->AppendInterval(time > 0.0f ? time : 0.0f);
    auto slideOut = Canvas::CanvasTweens::AnchorPos(*slide, {HiddenX, y}, SlideDuration);
    slideOut->SetEase(Ease::InBack);
    _anim->Append(slideOut);
    // The callback holds a handle, not a bare pointer, because it runs seconds later and the popup
    // may have been destroyed by then.
    Platform::Engine::Handle<NotificationPopup> self(this);
    _anim->AppendCallback([self] {
        if (NotificationPopup* popup = self.Get()) {
            Destroy(&popup->GetGameObject());
        }
    });
}

GameObject* LoadingPopup::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root = HNUIFactory::FullStretch(HNUIFactory::CreateRect("LoadingPopup", &parent));
    root->GetGameObject().AddComponent<LoadingPopup>();
    Canvas::Image* dim = HNUIFactory::CreateDim(root);
    dim->color = Color{0.172f, 0.165f, 0.156f, 1.0f};
    // The dim takes the touches, which is why the blob above it can leave its own raycasts off.
    dim->raycastTarget = true;
    Canvas::Image* blob =
        HNUIFactory::CreateImage("WaterBlob", root, HNUIAssets::LoadSprite(BlobSprite), Color::White());
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(blob->GetGameObject()), {0.5f, 0.5f}, {324.0f, 308.0f},
                             {-77.0f, -8.0f});
    blob->raycastTarget = false;
    // The shader animates the blob; without it the blob is a plain white rectangle.
    if (const auto material = HNUIAssets::LoadOrCreateMaterial(BlobMaterial, UiShaders::WaterLoading)) {
        material->SetColor("_BlobColor", BlobPink);
        material->SetVector("_ControlSize", ControlSize);
        // The image names its material by path, so this string has to match the folder and name
        // the material was loaded under.
        blob->material = std::string(HNUIAssets::MaterialFolder) + BlobMaterial;
    }
    return &root->GetGameObject();
}

// Only the active flag changes, so the same overlay can be shown again after being hidden.
void LoadingPopup::Show() { GetGameObject().SetActive(true); }

void LoadingPopup::Hide() { GetGameObject().SetActive(false); }

}  // namespace HN::UI::Screens
