#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Platform::Render {
class Sprite;
}
namespace Platform::Tween {
class Sequence;
}
namespace Platform::UI::Canvas {
class Canvas;
class RectTransform;
}  // namespace Platform::UI::Canvas
namespace Hobnook::Save {
class IWalletMoneySource;
}

namespace HN::UI::Effects {

// Coins and gems flying into the wallet read-out when the player gains soft
// currency. One persistent object for the run. A screen showing the wallet
// registers its coin and gem icons as targets; code that grants currency
// notes where the reward came from (the next wallet increase then flies from
// there) or asks for a flight itself. Each burst spawns a few icons at the
// source, scatters them, flies them to the target on straight or curved paths,
// pulses the target on each arrival and plays one impact sound. All of it on
// unscaled time, on an overlay that never takes touches. Main thread only.
//
//   WalletRewardAnimator::Instance().RegisterWalletTargets(coinIcon, gemIcon);
//   if (WalletRewardAnimator::HasInstance()) WalletRewardAnimator::Instance().NoteSourceNode(button);
//   user->ApplyWalletGrant(coin + 50, gem);  // 50 coins fly from the button
class WalletRewardAnimator : public Platform::Engine::Component {
public:
    static constexpr const char* ObjectName = "[WalletRewardAnimator]";
    static constexpr const char* CanvasName = "WalletRewardCanvas";
    static constexpr const char* BurstLayerName = "RewardBurstLayer";
    static constexpr const char* CoinType = "c";
    static constexpr const char* GemType = "g";
    static constexpr float IconSize = 42.0f;
    static constexpr float ScatterMinRadius = 20.0f;
    static constexpr float ScatterRadius = 58.0f;
    static constexpr float AlphaFadeInSeconds = 0.08f;
    static constexpr float ScatterScaleSeconds = 0.16f;
    static constexpr float SpawnScale = 0.45f;
    static constexpr float ArriveScale = 0.35f;
    static constexpr float TargetPulseScale = 1.18f;
    static constexpr float PulseUpSeconds = 0.08f;
    static constexpr float PulseDownSeconds = 0.14f;
    static constexpr int BurstSortingOrder = 390;

    using SpritePtr = std::shared_ptr<Platform::Render::Sprite>;
    // The wallet the flights follow: the signed-in player's. The kit cannot
    // see the profile, so the root installs this; unset, nothing is followed.
    using WalletSource = std::function<std::shared_ptr<Hobnook::Save::IWalletMoneySource>()>;
    static void SetWalletSource(WalletSource source);
    // The one impact sound of a burst; unset, bursts are silent.
    static void SetImpactCue(std::function<void()> cue);

    // Made on first use as the persistent "[WalletRewardAnimator]".
    static WalletRewardAnimator& Instance();
    // Never makes it.
    static bool HasInstance();

    // Either may be none. A target's scale now is what its pulse returns to;
    // its flying icons take the sprite of its own image or of its first child image.
    void RegisterWalletTargets(Platform::UI::Canvas::RectTransform* coinTarget,
                               Platform::UI::Canvas::RectTransform* gemTarget);
    // Clears each target only when it is the one registered.
    void UnregisterWalletTargets(Platform::UI::Canvas::RectTransform* coinTarget,
                                 Platform::UI::Canvas::RectTransform* gemTarget);
    // A none argument keeps that sprite.
    void SetCurrencyIcons(SpritePtr coinSprite, SpritePtr gemSprite);

    // The next burst starts here (screen pixels, origin bottom left).
    void NoteSourceNode(Platform::UI::Canvas::RectTransform* sourceNode);
    void NoteSourcePosition(Platform::Engine::Vector2 screenPoint);
    void ClearSourceHint();
    bool HasSourceHint() const { return _hasRememberedSource; }

    // Flies the positive gains from the source node, else the noted point,
    // else the screen's middle; the noted point is used up when something
    // plays. The seconds until the last icon of the longer burst lands.
    float PlayWalletRewardDelta(int coinDelta, int gemDelta,
                                Platform::UI::Canvas::RectTransform* sourceNode = nullptr);

    int ActiveIconCount() const { return _activeIconCount; }
    Platform::UI::Canvas::RectTransform* BurstLayer();

    // The middle of a rect's world corners as a screen point (overlay canvases).
    static Platform::Engine::Vector2 RectScreenCenter(Platform::UI::Canvas::RectTransform& rect);

    void Update() override;
    void OnDestroy() override;

private:
    struct Target {
        Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> node;
        Platform::Engine::Vector3 baseScale{1.0f, 1.0f, 1.0f};
    };

    void FollowCurrentWallet();
    void OnMoneyUpdated(int coin, int gem);
    void UnsubscribeWallet();
    float SpawnCurrencyBurst(const std::string& code, int amount, Platform::Engine::Vector2 sourceScreen);
    void SpawnIcon(const SpritePtr& sprite, const std::string& code, Platform::Engine::Vector2 localSource,
                   Platform::Engine::Vector2 localTarget, int index);
    void OnIconReachedWallet(const std::string& code);
    void PulseTarget(const std::string& code);
    Target& TargetOf(const std::string& code);
    Platform::UI::Canvas::RectTransform* LiveTarget(const std::string& code);

    Platform::Engine::Handle<Platform::UI::Canvas::Canvas> _overlayCanvas;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _burstLayer;
    Target _coinTarget;
    Target _gemTarget;
    SpritePtr _coinSprite;
    SpritePtr _gemSprite;
    Platform::Engine::Vector2 _rememberedSourceScreen;
    bool _hasRememberedSource = false;
    int _activeIconCount = 0;
    std::map<std::string, std::shared_ptr<Platform::Tween::Sequence>> _pulseTweens;
    std::weak_ptr<Hobnook::Save::IWalletMoneySource> _subscribedWallet;
    const Hobnook::Save::IWalletMoneySource* _subscribedIdentity = nullptr;
    int _walletSubscription = 0;
    int _lastCoin = 0;
    int _lastGem = 0;
};

}  // namespace HN::UI::Effects
