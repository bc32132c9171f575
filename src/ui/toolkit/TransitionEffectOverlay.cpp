/*
 * Builds a full-screen cover and drives it through a single height value, which sets the dot
 * material, the mirroring and whether touches are blocked. Build creates the object, its canvas
 * group and a private material copy. PlayIn and PlayOut both go through Restart, which kills the
 * running tween, jumps to the start height and animates from there by calling SetHeight on each
 * update. Without a shader there is no material, but height, mirroring and touch blocking still
 * work.
 */
#include "ui/toolkit/TransitionEffectOverlay.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNTween.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUISprites.h"
#include "ui/toolkit/TransitionEffectMath.h"

namespace HN::UI {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::GameObject;
using Platform::Engine::Log;
using Platform::Render::Shader;

namespace {

struct PropertyIds {
    int height = Shader::PropertyToId(TransitionEffectOverlay::HeightProperty);
    int dotColor = Shader::PropertyToId(TransitionEffectOverlay::DotColorProperty);
    int transparentDot = Shader::PropertyToId(TransitionEffectOverlay::TransparentDotProperty);
    int aspect = Shader::PropertyToId(TransitionEffectOverlay::AspectProperty);
    int dots = Shader::PropertyToId(TransitionEffectOverlay::DotsProperty);
    int horizontal = Shader::PropertyToId(TransitionEffectOverlay::HorizontalProperty);
};

// The ids are looked up once, on first use, and shared by all overlays.
const PropertyIds& Ids() {
    static const PropertyIds ids;
    return ids;
}

constexpr float StartHeight = 0.2f;
constexpr float DotCount = 10.0f;

}  // namespace

// The group and the cover have to be set before SetHeight runs, because SetHeight skips whichever
// of them is missing. The new overlay therefore starts at height 0.2, unmirrored and already
// blocking touches.
GameObject* TransitionEffectOverlay::Build(Canvas::RectTransform& parent) {
    Canvas::RectTransform* root = HNUIFactory::FullStretch(HNUIFactory::CreateRect(ObjectName, &parent));
    auto* overlay = root->GetGameObject().AddComponent<TransitionEffectOverlay>();
    overlay->_group = HNTween::EnsureCanvasGroup(root->GetGameObject());

    Canvas::Image* cover =
        HNUIFactory::CreateImage("Cover", root, HNUISprites::RoundedRect(2.0f), Platform::Engine::Color::White());
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(cover->GetGameObject()));
    cover->raycastTarget = true;
    overlay->Cover = cover;
    overlay->CreateMaterial();
    overlay->SetHeight(StartHeight, false);
    return &root->GetGameObject();
}

void TransitionEffectOverlay::CreateMaterial() {
    std::shared_ptr<Platform::Render::Material> source = HNUIAssets::LoadOrCreateMaterial(MaterialName, ShaderName);
    if (source == nullptr) {
        // Second attempt: when the kit's assets yield no material, one is made straight from the
        // registered shader.
        if (std::shared_ptr<Shader> shader = Shader::Find(ShaderName)) {
            source = std::make_shared<Platform::Render::Material>(shader);
            source->SetName(MaterialName);
        }
    }
    if (source == nullptr) {
        Log::Warning("[TransitionEffectOverlay] HN/UI/BubbleTrans shader missing.");
        return;
    }
    // Copied so that this overlay's height and aspect do not change the source material, which
    // others may share.
    _mat = std::make_shared<Platform::Render::Material>(*source);
    _mat->SetName(std::string(MaterialName) + " (instance)");
    const PropertyIds& ids = Ids();
    _mat->SetColor(ids.dotColor, WipeColor);
    _mat->SetFloat(ids.transparentDot, 1.0f);
    const Platform::Engine::Vector2 reference = HNTheme::ReferenceResolution;
    // A starting value from the reference resolution, kept until SetHeight finds the cover with a
    // real size.
    _mat->SetFloat(ids.aspect, reference.x / std::max(reference.y, 1.0f));
    _mat->SetFloat(ids.dots, DotCount);
    _mat->SetFloat(ids.horizontal, 0.0f);
    _mat->SetFloat(ids.height, TransitionEffectMath::HeightClear);
}

bool TransitionEffectOverlay::IsPlaying() const { return _anim != nullptr && _anim->IsActive(); }

bool TransitionEffectOverlay::BlocksTouches() const { return _group && _group->BlocksRaycasts(); }

// A mirrored cover turns about its own centre (a negative x scale, position
// unchanged), so it covers the same screen area whichever way it faces.
void TransitionEffectOverlay::ApplyMirroring() {
    if (!Cover) {
        return;
    }
    Platform::Engine::Transform& transform = Cover->GetGameObject().GetTransform();
    Platform::Engine::Vector3 scale = transform.LocalScale();
    scale.x = _flipped ? -1.0f : 1.0f;
    transform.SetLocalScale(scale);
}

void TransitionEffectOverlay::SetHeight(float height, bool flipped) {
    _height = height;
    _flipped = flipped;
    ApplyMirroring();
    if (_mat != nullptr && Cover) {
        const Platform::Engine::Vector2 size = Canvas::RectTransform::Of(Cover->GetGameObject()).Size();
        // Before layout the cover can have no height. The aspect set earlier is then kept rather
        // than replaced by the fallback.
        if (size.y > 1.0f) {
            _mat->SetFloat(Ids().aspect, TransitionEffectMath::AspectRatio(size.x, size.y, 1.0f));
        }
        _mat->SetFloat(Ids().height, height);
    }
    if (_group) {
        // Touch blocking follows the height alone, so it also works when there is no material to
        // draw with.
        _group->SetBlocksRaycasts(TransitionEffectMath::BlocksTouches(height));
    }
}

// Coverage from the left is the unmirrored direction, hence the negation.
void TransitionEffectOverlay::SetCoverage(float coverage01, bool fromLeft) {
    SetHeight(TransitionEffectMath::HeightForCoverage(coverage01), !fromLeft);
}

void TransitionEffectOverlay::PlayIn(std::function<void()> onComplete) {
    Restart(TransitionEffectMath::HeightClear, TransitionEffectMath::HeightCovered, false, PlayInDuration,
            std::move(onComplete));
}

void TransitionEffectOverlay::PlayOut(std::function<void()> onComplete) {
    // Covering runs unmirrored and clearing runs mirrored.
    Restart(TransitionEffectMath::HeightCovered, TransitionEffectMath::HeightClear, true, PlayOutDuration,
            std::move(onComplete));
}

void TransitionEffectOverlay::KillAnimation() {
    if (_anim != nullptr) {
        _anim->Kill();
        _anim = nullptr;
    }
}

void TransitionEffectOverlay::Restart(float from, float to, bool flipped, float duration,
                                      std::function<void()> onComplete) {
    // The earlier play is killed first, so that it neither moves the height again nor runs its
    // completion action.
    KillAnimation();
    SetHeight(from, flipped);
    // The callbacks hold a handle rather than the raw pointer, because the tween may outlive the
    // overlay.
    Platform::Engine::Handle<TransitionEffectOverlay> self(this);
    auto tween = Platform::Tween::Tweens::FloatFromTo(from, to, duration, [self, flipped](float value) {
        if (self) {
            self->SetHeight(value, flipped);
        }
    });
    // The progress is passed with a duration of 1. A quarter of the way through PlayIn the ease
    // gives 0.15625, so the height is -0.5 + 1.4 * 0.15625 = -0.28125.
    tween->SetEase([](float t) { return TransitionEffectMath::Smoothstep(t, 1.0f); });
    tween->SetTimeBase(Platform::Tween::TimeBase::Unscaled);
    tween->SetLink(GetGameObject());
    tween->OnComplete([self, onComplete = std::move(onComplete)] {
        if (self) {
            // Cleared before the action runs, since the action may start another play. Clearing
            // afterwards would drop that new tween and leave it beyond the reach of KillAnimation.
            self->_anim = nullptr;
        }
        if (onComplete) {
            onComplete();
        }
    });
    _anim = Platform::Tween::TweenDriver::Shared().Play(tween);
}

void TransitionEffectOverlay::DestroyOverlay() {
    KillAnimation();
    _mat = nullptr;
    Platform::Engine::Object::Destroy(&GetGameObject());
}

// Repeats the cleanup for an overlay that is destroyed without DestroyOverlay, for example
// together with its parent. Running it twice does no harm, as both members are then already null.
void TransitionEffectOverlay::OnDestroy() {
    KillAnimation();
    _mat = nullptr;
}

}  // namespace HN::UI
