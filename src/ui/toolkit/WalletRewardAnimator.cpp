/*
 * Plays icons that fly from a reward's place on screen to the wallet display, which pulses as each
 * one lands. Update follows the current wallet, and a rise in its balance starts a burst if a
 * source was noted beforehand; PlayWalletRewardDelta can also be called directly. A burst needs a
 * registered, visible target for its currency. Icons live on their own persistent canvas, and
 * their tweens hold handles, so an object destroyed midway is skipped. The count of icons in
 * flight is shared by both currencies and limits new ones.
 */
#include "ui/toolkit/WalletRewardAnimator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/RuntimeSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/RectTransformUtility.h"
#include "platform/ui/canvas/Screen.h"
#include "save/IWalletMoneySource.h"
#include "ui/toolkit/HNTween.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/WalletRewardMath.h"

namespace HN::UI::Effects {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Log;
using Platform::Engine::Random;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::Tween::Ease;
using Platform::Tween::Tweens;

namespace {

constexpr float RadiansToDegrees = 57.29578f;
constexpr float TwoPi = 6.2831853f;

Handle<WalletRewardAnimator> g_instance;
// Kept outside the instance, like the cue below, so both can be set before an animator exists and
// outlast it.
WalletRewardAnimator::WalletSource g_walletSource;
std::function<void()> g_impactCue;

Vector3 Uniform(float value) { return Vector3(value, value, value); }

// Sets the ease and returns the tween as the base pointer, so it can be built inside an Append or
// Join call.
Platform::Tween::TweenPtr Eased(const std::shared_ptr<Platform::Tween::ValueTween>& tween, Ease ease) {
    tween->SetEase(ease);
    return tween;
}

bool IsCoin(const std::string& code) { return code == WalletRewardAnimator::CoinType; }

// The sprite of an image on the node, else of the first image below it.
WalletRewardAnimator::SpritePtr FindSprite(Canvas::RectTransform& node) {
    if (const auto* own = node.GetGameObject().GetComponent<Canvas::Image>()) {
        return HNUIAssets::SpriteOf(*own);
    }
    if (const auto* child = node.GetGameObject().GetComponentInChildren<Canvas::Image>(true)) {
        return HNUIAssets::SpriteOf(*child);
    }
    return nullptr;
}

}  // namespace

void WalletRewardAnimator::SetWalletSource(WalletSource source) { g_walletSource = std::move(source); }

void WalletRewardAnimator::SetImpactCue(std::function<void()> cue) { g_impactCue = std::move(cue); }

WalletRewardAnimator& WalletRewardAnimator::Instance() {
    if (WalletRewardAnimator* existing = g_instance.Get()) {
        return *existing;
    }
    WalletRewardAnimator* created = Hobnook::Core::RuntimeSingleton::Create<WalletRewardAnimator>(ObjectName);
    g_instance = created;
    return *created;
}

bool WalletRewardAnimator::HasInstance() { return g_instance.IsAlive(); }

// The scale at this moment becomes the size each pulse returns to, so register a target at rest. A
// null argument clears that target but keeps its last scale and icon. The icon found here replaces
// one set earlier, even when none is found, so call SetCurrencyIcons afterwards to override it.
void WalletRewardAnimator::RegisterWalletTargets(Canvas::RectTransform* coinTarget, Canvas::RectTransform* gemTarget) {
    _coinTarget.node = coinTarget;
    _gemTarget.node = gemTarget;
    if (coinTarget != nullptr) {
        _coinTarget.baseScale = coinTarget->GetGameObject().GetTransform().LocalScale();
        _coinSprite = FindSprite(*coinTarget);
    }
    if (gemTarget != nullptr) {
        _gemTarget.baseScale = gemTarget->GetGameObject().GetTransform().LocalScale();
        _gemSprite = FindSprite(*gemTarget);
    }
}

// Clears a target only if it is still the registered one, so a screen that closes late cannot
// remove the target of the screen that replaced it.
void WalletRewardAnimator::UnregisterWalletTargets(Canvas::RectTransform* coinTarget,
                                                   Canvas::RectTransform* gemTarget) {
    if (coinTarget != nullptr && _coinTarget.node.Get() == coinTarget) {
        _coinTarget.node = nullptr;
    }
    if (gemTarget != nullptr && _gemTarget.node.Get() == gemTarget) {
        _gemTarget.node = nullptr;
    }
}

// A null sprite leaves the current icon as it is.
void WalletRewardAnimator::SetCurrencyIcons(SpritePtr coinSprite, SpritePtr gemSprite) {
    if (coinSprite != nullptr) {
        _coinSprite = std::move(coinSprite);
    }
    if (gemSprite != nullptr) {
        _gemSprite = std::move(gemSprite);
    }
}

// Stores the node's centre as a point right away, so the node may disappear before the money
// arrives.
void WalletRewardAnimator::NoteSourceNode(Canvas::RectTransform* sourceNode) {
    if (sourceNode == nullptr) {
        return;
    }
    NoteSourcePosition(RectScreenCenter(*sourceNode));
}

void WalletRewardAnimator::NoteSourcePosition(Vector2 screenPoint) {
    _rememberedSourceScreen = screenPoint;
    _hasRememberedSource = true;
}

void WalletRewardAnimator::ClearSourceHint() { _hasRememberedSource = false; }

Vector2 WalletRewardAnimator::RectScreenCenter(Canvas::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so half the diagonal is the centre: (100, 200) and
    // (300, 260) give (200, 230).
    const Vector3 middle = corners[0] + (corners[2] - corners[0]) * 0.5f;
    return Canvas::RectTransformUtility::WorldToScreenPoint(middle);
}

// Starts a burst for each currency that rose and returns the longer duration in seconds, or 0 when
// nothing plays. The start point is the given node, else the noted position, else the middle of
// the screen. With 50 coins and -3 gems only coins fly.
float WalletRewardAnimator::PlayWalletRewardDelta(int coinDelta, int gemDelta, Canvas::RectTransform* sourceNode) {
    if (coinDelta < 1 && gemDelta < 1) {
        return 0.0f;
    }
    Vector2 source(Canvas::Screen::Width() * 0.5f, Canvas::Screen::Height() * 0.5f);
    if (sourceNode != nullptr) {
        source = RectScreenCenter(*sourceNode);
    } else if (_hasRememberedSource) {
        source = _rememberedSourceScreen;
    }
    // A noted position serves one reward, and is used up even when a node took precedence. The
    // early return above leaves it in place.
    _hasRememberedSource = false;
    float coinSeconds = 0.0f;
    float gemSeconds = 0.0f;
    if (coinDelta >= 1) {
        coinSeconds = SpawnCurrencyBurst(CoinType, coinDelta, source);
    }
    if (gemDelta >= 1) {
        gemSeconds = SpawnCurrencyBurst(GemType, gemDelta, source);
    }
    return std::max({coinSeconds, gemSeconds, 0.0f});
}

// Whatever is not the coin code is treated as gems.
WalletRewardAnimator::Target& WalletRewardAnimator::TargetOf(const std::string& code) {
    return IsCoin(code) ? _coinTarget : _gemTarget;
}

// A target hidden in the hierarchy counts as missing, so nothing flies to or pulses a wallet
// display that is not shown.
Canvas::RectTransform* WalletRewardAnimator::LiveTarget(const std::string& code) {
    Canvas::RectTransform* target = TargetOf(code).node.Get();
    return target != nullptr && target->GetGameObject().ActiveInHierarchy() ? target : nullptr;
}

// Returns 0 without a live target or when the cap leaves no room. Otherwise it spawns the icons,
// fires the cue once for the whole burst and returns the burst's length.
float WalletRewardAnimator::SpawnCurrencyBurst(const std::string& code, int amount, Vector2 sourceScreen) {
    Canvas::RectTransform* target = LiveTarget(code);
    if (target == nullptr) {
        Log::Info("[WalletRewardAnimator] No wallet target registered for reward animation: " + code);
        return 0.0f;
    }
    const SpritePtr& sprite = IsCoin(code) ? _coinSprite : _gemSprite;
    // Icons already flying count against the cap. Coins are spawned first, so a gem burst of the
    // same reward sees them included.
    const int count = WalletRewardMath::CappedIconCount(amount, _activeIconCount);
    if (count <= 0) {
        return 0.0f;
    }
    Canvas::RectTransform* layer = BurstLayer();
    const Vector2 targetScreen = RectScreenCenter(*target);
    // Both ends are converted to the layer's local space, where the icons move. A failed
    // conversion falls back to the layer's pivot, its centre.
    const Vector2 localSource =
        Canvas::RectTransformUtility::ScreenPointToLocalPointInRectangle(*layer, sourceScreen).value_or(Vector2());
    const Vector2 localTarget =
        Canvas::RectTransformUtility::ScreenPointToLocalPointInRectangle(*layer, targetScreen).value_or(Vector2());
    for (int index = 0; index < count; ++index) {
        SpawnIcon(sprite, code, localSource, localTarget, index);
    }
    if (g_impactCue) {
        g_impactCue();
    }
    return WalletRewardMath::BurstDuration(count);
}

void WalletRewardAnimator::SpawnIcon(const SpritePtr& sprite, const std::string& code, Vector2 localSource,
                                     Vector2 localTarget, int index) {
    Canvas::RectTransform* icon =
        HNUIFactory::CreateRect("RewardIcon_" + code + "_" + std::to_string(index), BurstLayer());
    // Centre anchors on a layer with a centre pivot make the anchored position equal to the local
    // points computed by the caller. Changing either one would shift the whole flight.
    icon->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    icon->SetPivot(Vector2(0.5f, 0.5f));
    icon->SetSizeDelta(Vector2(IconSize, IconSize));
    icon->SetAnchoredPosition(localSource);
    Platform::Engine::Transform& transform = icon->GetGameObject().GetTransform();
    transform.SetLocalScale(Uniform(SpawnScale));
    auto* image = icon->GetGameObject().AddComponent<Canvas::Image>();
    HNUIAssets::SetSprite(*image, sprite);
    // Starts fully transparent, so icons waiting for their turn stay unseen at the source.
    image->color = Platform::Engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    image->preserveAspect = true;
    image->raycastTarget = false;

    const float angle = Random::Range(0.0f, TwoPi);
    const float distance = Random::Range(ScatterMinRadius, ScatterRadius);
    const float lift = Random::Range(8.0f, 44.0f);
    // A random point on a ring around the source, then raised by 8 to 44 units, so the icons
    // spread out with an upward bias.
    const Vector2 scatter = localSource + Vector2(std::cos(angle), std::sin(angle)) * distance + Vector2(0.0f, lift);
    const int mode = WalletRewardMath::PathMode(index);
    const Vector2 control = WalletRewardMath::ControlPoint(scatter, localTarget, index, mode);
    // At most 0.75 radians either way, which is about 43 degrees.
    const float rollDegrees = Random::Range(-0.75f, 0.75f) * RadiansToDegrees;
    // Paired with the decrease in OnIconReachedWallet, which runs when this icon's sequence
    // completes.
    ++_activeIconCount;

    const Handle<Canvas::RectTransform> rect(icon);
    const Handle<Canvas::Image> picture(image);
    const auto move = [rect](Vector2 to) {
        if (Canvas::RectTransform* live = rect.Get()) {
            live->SetAnchoredPosition(to);
        }
    };
    std::shared_ptr<Platform::Tween::Sequence> sequence = HNTween::NewSequence(icon->GetGameObject());
    // Icons leave one after another: index 0 starts at once, index 3 after three stagger steps.
    const float delay = static_cast<float>(index) * WalletRewardMath::SpawnStaggerSeconds;
    if (delay > 0.0f) {
        sequence->AppendInterval(delay);
    }
    const auto position = [rect] { return rect.Get() != nullptr ? rect.Get()->AnchoredPosition() : Vector2(); };
    const auto alpha = [picture] { return picture.Get() != nullptr ? picture.Get()->color.a : 1.0f; };
    const auto setAlpha = [picture](float value) {
        if (Canvas::Image* live = picture.Get()) {
            live->color.a = value;
        }
    };
    // Progress runs from 0 to 1 along a path that begins at the scatter point, where the first
    // movement ends, so there is no jump between the two.
    const auto fly = [move, scatter, control, localTarget, mode](float progress) {
        move(WalletRewardMath::FlightPosition(scatter, control, localTarget, mode, progress));
    };
    const float flight = WalletRewardMath::FlightDurationSeconds;
    // Append begins a new stage and Join plays beside it. The icon first scatters while it fades
    // in and grows, then flies while it shrinks and turns.
    sequence->Append(Eased(Tweens::Vector2To(position, move, scatter, WalletRewardMath::ScatterDurationSeconds),
                           Ease::OutBack));
    sequence->Join(Eased(Tweens::Float(alpha, setAlpha, 1.0f, AlphaFadeInSeconds), Ease::Linear));
    sequence->Join(Eased(Tweens::Scale(transform, Uniform(1.0f), ScatterScaleSeconds), Ease::OutBack));
    sequence->Append(Eased(Tweens::FloatFromTo(0.0f, 1.0f, flight, fly), Ease::InOutCubic));
    sequence->Join(Eased(Tweens::Scale(transform, Uniform(ArriveScale), flight), Ease::InQuad));
    sequence->Join(Eased(Tweens::LocalRotate(transform, Vector3(0.0f, 0.0f, rollDegrees), flight), Ease::Linear));
    const Handle<WalletRewardAnimator> self(this);
    // Icon and animator are checked separately, so the icon is still removed if the animator has
    // gone.
    sequence->OnComplete([self, rect, code] {
        if (Canvas::RectTransform* live = rect.Get()) {
            Platform::Engine::Object::Destroy(&live->GetGameObject());
        }
        if (WalletRewardAnimator* animator = self.Get()) {
            animator->OnIconReachedWallet(code);
        }
    });
}

void WalletRewardAnimator::OnIconReachedWallet(const std::string& code) {
    // Held at zero, since a negative count would let later bursts exceed the cap.
    _activeIconCount = std::max(0, _activeIconCount - 1);
    PulseTarget(code);
}

// Swells the target and brings it back to its registered scale, restarting if a pulse is already
// running.
void WalletRewardAnimator::PulseTarget(const std::string& code) {
    Canvas::RectTransform* target = LiveTarget(code);
    if (target == nullptr) {
        return;
    }
    const Vector3 base = TargetOf(code).baseScale;
    // A reference into the map, so assigning the new sequence below also replaces the stored one.
    // The first use of a code creates a null entry.
    std::shared_ptr<Platform::Tween::Sequence>& held = _pulseTweens[code];
    if (held != nullptr) {
        held->Kill();
    }
    Platform::Engine::Transform& transform = target->GetGameObject().GetTransform();
    // Back to the resting size before the new pulse; otherwise quick arrivals would each start
    // from a partly swollen target.
    transform.SetLocalScale(base);
    held = HNTween::NewSequence(target->GetGameObject());
    held->Append(Eased(Tweens::Scale(transform, base * TargetPulseScale, PulseUpSeconds), Ease::OutBack));
    held->Append(Eased(Tweens::Scale(transform, base, PulseDownSeconds), Ease::OutQuad));
}

// Makes the canvas and its layer on first use. They are held separately, so a lost layer is
// rebuilt on the existing canvas.
Canvas::RectTransform* WalletRewardAnimator::BurstLayer() {
    if (Canvas::RectTransform* layer = _burstLayer.Get()) {
        return layer;
    }
    Canvas::Canvas* canvas = _overlayCanvas.Get();
    if (canvas == nullptr) {
        canvas = HNUIFactory::CreateCanvasRoot(CanvasName, BurstSortingOrder);
        Hobnook::Core::RuntimeSingleton::Persist(&canvas->GetGameObject());
        // The effect never takes touches.
        if (auto* receiver = canvas->GetGameObject().GetComponent<Canvas::GraphicRaycaster>()) {
            receiver->SetEnabled(false);
        }
        _overlayCanvas = canvas;
    }
    Canvas::RectTransform* layer =
        HNUIFactory::FullStretch(HNUIFactory::CreateRect(BurstLayerName, &Canvas::RectTransform::Of(canvas->GetGameObject())));
    layer->SetPivot(Vector2(0.5f, 0.5f));
    _burstLayer = layer;
    return layer;
}

void WalletRewardAnimator::Update() { FollowCurrentWallet(); }

// Runs each frame and changes the subscription only when the source returns a different wallet, or
// none.
void WalletRewardAnimator::FollowCurrentWallet() {
    const std::shared_ptr<Hobnook::Save::IWalletMoneySource> current =
        g_walletSource ? g_walletSource() : nullptr;
    // The address alone is not enough: a new wallet may be allocated where a freed one was. The
    // expired check tells them apart. Without a current wallet, nothing may still be subscribed.
    const bool same = current != nullptr ? !_subscribedWallet.expired() && _subscribedIdentity == current.get()
                                         : _subscribedIdentity == nullptr;
    if (same) {
        return;
    }
    UnsubscribeWallet();
    _subscribedWallet = current;
    _subscribedIdentity = current.get();
    if (current == nullptr) {
        return;
    }
    // The opening balance is the baseline, not a reward: a wallet that starts at 500 coins plays
    // nothing, and a later 520 counts as 20.
    _lastCoin = current->Coin();
    _lastGem = current->Gem();
    const Handle<WalletRewardAnimator> self(this);
    _walletSubscription = current->SubscribeMoneyUpdated([self](int coin, int gem) {
        if (WalletRewardAnimator* animator = self.Get()) {
            animator->OnMoneyUpdated(coin, gem);
        }
    });
}

// Works out the change since the last update and stores the new balance whether or not anything
// plays, so spending lowers the baseline too. Going from 100 coins and 5 gems to 130 and 3 plays
// 30 coins and no gems. Without a noted source a gain stays silent.
void WalletRewardAnimator::OnMoneyUpdated(int coin, int gem) {
    const int coinDelta = coin - _lastCoin;
    const int gemDelta = gem - _lastGem;
    _lastCoin = coin;
    _lastGem = gem;
    if (_hasRememberedSource && (coinDelta > 0 || gemDelta > 0)) {
        PlayWalletRewardDelta(std::max(coinDelta, 0), std::max(gemDelta, 0));
    }
}

void WalletRewardAnimator::UnsubscribeWallet() {
    // The wallet is held weakly, so one that is already gone needs no unsubscribing. The fields
    // are reset either way.
    if (const std::shared_ptr<Hobnook::Save::IWalletMoneySource> wallet = _subscribedWallet.lock()) {
        wallet->UnsubscribeMoneyUpdated(_walletSubscription);
    }
    _subscribedWallet.reset();
    _subscribedIdentity = nullptr;
    _walletSubscription = 0;
}

void WalletRewardAnimator::OnDestroy() {
    UnsubscribeWallet();
    // A newer live instance keeps its place in the handle.
    if (g_instance.Get() == this || !g_instance.IsAlive()) {
        g_instance = nullptr;
    }
}

}  // namespace HN::UI::Effects
