/*
 * Shows a short full-screen notice for one skin and takes it down again by timer or tap. Present
 * is the way in: it checks that the notice may be shown, makes a canvas under the popup root, then
 * calls Build and Play in that order, because Play animates the card and icon that Build stores.
 * The sequence and the tap handler both end in Dismiss, which stops the animation and destroys the
 * object. Handles stand in for raw pointers wherever a callback or a later caller may outlive the
 * overlay.
 */
#include "ui/screens/shop/AdSkinUnlockOverlay.h"

#include "ads/rules/AdsRewardClaimPolicy.h"
#include "core/Loc.h"
#include "gameplay/player/appearance/CharacterCatalog.h"
#include "gameplay/presentation/audio/AudioService.h"
#include "gameplay/presentation/cues/AudioCueId.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/shop/ShopUiKit.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTween.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::Handle;

namespace {

// The one shared slot behind Current. It holds a handle, not ownership, so the overlay's life
// stays with its game object.
Handle<AdSkinUnlockOverlay>& Shown() {
    static Handle<AdSkinUnlockOverlay> shown;
    return shown;
}

}  // namespace

bool AdSkinUnlockOverlay::Present(const std::string& skinId) {
    UIManager* manager = UIManager::Existing();
    // Both reasons to refuse are tested before anything is created, so a false return leaves no
    // half-built object behind. The manager is tested for null before its popup root is read.
    if (!Hobnook::Config::AdsRewardClaimPolicy::ShouldPresentUnlockOverlay(skinId) || manager == nullptr ||
        manager->PopupRoot() == nullptr) {
        return false;
    }
    Canvas::RectTransform* rect = HNUIFactory::FullStretch(HNUIFactory::CreateRect("AdSkinUnlockOverlay", manager->PopupRoot()));
    auto* canvas = rect->GetGameObject().AddComponent<Canvas::Canvas>();
    // The nested canvas needs its own sorting override for SortingOrder to count, and its own
    // raycaster for the dismiss button to receive taps.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(SortingOrder);
    rect->GetGameObject().AddComponent<Canvas::GraphicRaycaster>();
    auto* overlay = rect->GetGameObject().AddComponent<AdSkinUnlockOverlay>();
    overlay->Build(*rect, skinId);
    overlay->Play();
    Shown() = overlay;
    return true;
}

AdSkinUnlockOverlay* AdSkinUnlockOverlay::Current() { return Shown().Get(); }

void AdSkinUnlockOverlay::Build(Canvas::RectTransform& root, const std::string& skinId) {
    _skinId = skinId;
    Canvas::Image* dim = HNUIFactory::CreateDim(&root);
    dim->color = Platform::Engine::Color{0.0f, 0.0f, 0.0f, 0.45f};
    auto* dismiss = dim->GetGameObject().AddComponent<Canvas::Button>();
    dismiss->transition = Canvas::Transition::None;
    // The click handler keeps a handle because the overlay can be gone by the time it runs; a
    // plain this would then dangle.
    Handle<AdSkinUnlockOverlay> self(this);
    dismiss->onClick.Subscribe([self] {
        if (AdSkinUnlockOverlay* overlay = self.Get()) {
            overlay->Dismiss();
        }
    });

    Canvas::Image* card = HNNineSlice::CreateNineImage("Card", &root, CardArt, 24.0f);
    Canvas::RectTransform* cardRect =
        HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(card->GetGameObject()), {0.5f, 0.5f}, {280.0f, 320.0f});
    _card = cardRect;

    const Hobnook::Config::CharacterCatalog* catalog = Hobnook::Config::CharacterCatalog::Instance();
    Canvas::Image* icon =
        HNUIFactory::CreateImage("Icon", cardRect, catalog != nullptr ? catalog->GetIconById(skinId) : nullptr);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(icon->GetGameObject()), {0.5f, 0.58f}, {160.0f, 160.0f});
    _icon = icon;

    Canvas::Text* title = ShopUiKit::CreateTitleText("Title", cardRect, "", 36.0f);
    Hobnook::Core::Loc::Bind(title, TitleKey);
    title->autoSize = true;
    title->autoSizeMin = 22.0f;
    title->autoSizeMax = 36.0f;
    title->raycastTarget = false;
    Canvas::RectTransform& titleRect = Canvas::RectTransform::Of(title->GetGameObject());
    // Anchor and pivot both sit at the bottom centre, so the offset is measured from the card's
    // lower edge: the 48 high title spans 18 to 66 of the card's 320.
    titleRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    titleRect.SetPivot({0.5f, 0.0f});
    titleRect.SetSizeDelta({240.0f, 48.0f});
    titleRect.SetAnchoredPosition({0.0f, 18.0f});
    _titleLabel = title;
}

void AdSkinUnlockOverlay::Play() {
    if (Hobnook::Gameplay::Audio::AudioService* audio = Hobnook::Gameplay::Audio::AudioService::Instance()) {
        audio->PlayCue(Hobnook::Gameplay::Audio::AudioCueId::ShopBuySuccess);
    }
    // Falls back to the overlay's own transform when the card is gone, so there is still something
    // to scale. The start scale is set before the tween is made, which then grows it from 0.72 to
    // 1.
    Platform::Engine::Transform& grown = _card.Get() != nullptr ? _card.Get()->GetTransform() : GetTransform();
    grown.SetLocalScale({StartScale, StartScale, StartScale});
    auto sequence = HNTween::Restart(_anim, GetGameObject(), true);
    auto grow = Platform::Tween::Tweens::Scale(grown, {1.0f, 1.0f, 1.0f}, GrowSeconds);
    grow->SetEase(Platform::Tween::Ease::OutBack);
    sequence->Append(grow);
    if (Canvas::Image* icon = _icon.Get()) {
        sequence->Join(Platform::Tween::Tweens::PunchScale(icon->GetTransform(), {0.16f, 0.16f, 0.16f}, 0.4f, 8, 0.55f));
    }
    // The wait is appended after the growth, so without a tap the overlay stays for at least 0.35
    // + 1.85 = 2.2 seconds.
    sequence->AppendInterval(ShowSeconds);
    Handle<AdSkinUnlockOverlay> self(this);
    sequence->AppendCallback([self] {
        if (AdSkinUnlockOverlay* overlay = self.Get()) {
            overlay->Dismiss();
        }
    });
}

// Reached from the sequence's last callback or from a tap. The sequence is killed before the
// object goes, so it cannot keep driving destroyed transforms, and the reset leaves nothing for
// OnDestroy to kill again.
void AdSkinUnlockOverlay::Dismiss() {
    if (_anim != nullptr) {
        _anim->Kill(false);
        _anim.reset();
    }
    Platform::Engine::Object::Destroy(&GetGameObject());
}

// Covers destruction that did not come through Dismiss, such as the parent being torn down while
// the animation still runs.
void AdSkinUnlockOverlay::OnDestroy() {
    if (_anim != nullptr) {
        _anim->Kill(false);
        _anim.reset();
    }
}

}  // namespace HN::UI::Screens
