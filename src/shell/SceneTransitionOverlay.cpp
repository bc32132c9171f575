/*
 * Covers the screen for a scene change and uncovers it again, driven by routines that wait frame
 * by frame. Ensure builds one object and keeps it in a shared slot; CoverRoutine then sweeps the
 * height from open to covered, and RevealWhenReady starts a second routine that polls a condition
 * before sweeping back. The two sides meet in _isCovering, which stays true from the start of a
 * cover to the end of a reveal, and in _running, which holds the reveal so that a later call can
 * stop it. RegisterShader has to run before the first Ensure, because the shader is looked up only
 * once, while the object is built.
 */
#include "shell/SceneTransitionOverlay.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Hobnook::Core {

using Platform::Engine::Log;
using Platform::Engine::NextFrame;
using Platform::Engine::Routine;
using Platform::Engine::Time;
namespace Canvas = Platform::UI::Canvas;

namespace {

// Returns the slot by reference, so the same function serves to read, set and clear the one live
// overlay.
SceneTransitionOverlay*& LiveOverlay() {
    static SceneTransitionOverlay* live = nullptr;
    return live;
}

// A ready condition that throws must not keep the screen covered: it counts as ready.
bool EvaluateReady(const SceneTransitionOverlay::ReadyCondition& ready) {
    // An empty condition means there is nothing to wait for. Calling an empty std::function would
    // throw and end up in the error log, so it is answered here first.
    if (!ready) {
        return true;
    }
    try {
        return ready();
    } catch (const std::exception& error) {
        Log::Error(std::string("[SceneTransition] ready check failed, revealing: ") + error.what());
        return true;
    } catch (...) {
        // Catches thrown values that do not derive from std::exception, which would otherwise
        // escape into the reveal routine and end it with the screen still covered.
        Log::Error("[SceneTransition] ready check failed, revealing");
        return true;
    }
}

}  // namespace

void SceneTransitionOverlay::RegisterShader() {
    Platform::Render::Shader::Register(
        std::string(ShaderName),
        {{std::string(HeightProperty), Platform::Render::ShaderPropertyKind::Float},
         {std::string(FlipXProperty), Platform::Render::ShaderPropertyKind::Float}},
        3000);
}

// Unlike Ensure this never builds anything: it gives null before the first Ensure and after the
// overlay in the slot is destroyed, so callers have to check.
SceneTransitionOverlay* SceneTransitionOverlay::Instance() {
    return LiveOverlay();
}

SceneTransitionOverlay& SceneTransitionOverlay::Ensure() {
    // A pointer that is set but no longer alive counts as missing, and a fresh overlay then takes
    // its place in the slot.
    if (SceneTransitionOverlay* live = LiveOverlay(); live != nullptr && live->IsAlive()) {
        return *live;
    }
    Canvas::RectTransform& root = Canvas::RectTransform::Create("[SceneTransitionOverlay]");
    Platform::Engine::GameObject& object = root.GetGameObject();
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        // The overlay has to outlive the very scene load it hides, so it is kept out of the
        // scene's own clean-up.
        runtime->DontDestroyOnLoad(&object);
    }
    auto* canvas = object.AddComponent<Canvas::Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(SortOrder);
    object.AddComponent<Canvas::GraphicRaycaster>();
    auto* overlay = object.AddComponent<SceneTransitionOverlay>();
    overlay->Build();
    LiveOverlay() = overlay;
    return *overlay;
}

void SceneTransitionOverlay::Build() {
    Canvas::RectTransform& wipe = Canvas::RectTransform::Create("Wipe", &Canvas::RectTransform::Of(GetGameObject()));
    // Anchors at opposite corners with zero offsets stretch the image over its whole parent,
    // whatever the screen size.
    wipe.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    wipe.SetOffsetMin({0.0f, 0.0f});
    wipe.SetOffsetMax({0.0f, 0.0f});
    _image = wipe.GetGameObject().AddComponent<Canvas::Image>();

    _heightId = Platform::Render::Shader::PropertyToId(HeightProperty);
    _flipXId = Platform::Render::Shader::PropertyToId(FlipXProperty);
    // The result is decided once for the life of this overlay. A shader registered later does not
    // bring an existing overlay out of the flat fallback.
    if (std::shared_ptr<Platform::Render::Shader> shader = Platform::Render::Shader::Find(ShaderName)) {
        _material = std::make_shared<Platform::Render::Material>(shader);
        _material->SetName("SceneTransitionOverlay");
        _fallback = false;
    } else {
        Log::Error("[SceneTransition] HN/UI/BubbleTransition shader missing \u2014 flat fallback");
        _image->color = FallbackColor;
        _material = nullptr;
        _fallback = true;
    }
    // The wipe catches every touch while it shows, so nothing behind it reacts.
    _image->raycastTarget = true;
    // Comes after the material is made so that the material, too, starts at the open height. The
    // image is then disabled, so a new overlay neither shows nor blocks touches until a cover
    // begins.
    SetHeight(OpenHeight);
    _image->SetEnabled(false);
}

void SceneTransitionOverlay::OnDestroy() {
    // Only the overlay in the slot may clear it. If an old one is destroyed after Ensure has
    // stored a new one, the new entry has to survive.
    if (LiveOverlay() == this) {
        LiveOverlay() = nullptr;
    }
}

bool SceneTransitionOverlay::IsRevealRunning() const {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    // The handle alone only tells that a reveal was started, so the scheduler is asked whether it
    // still runs. Without a runtime the answer is false.
    return _running && runtime != nullptr && runtime->Routines().IsRunning(_running);
}

void SceneTransitionOverlay::SetHeight(float height) {
    // The field is stored before the material is checked, so the sweep's position can be followed
    // even when there is no material to write to.
    _height = height;
    if (_material != nullptr && _material->GetShader() != nullptr &&
        _material->GetShader()->HasProperty(HeightProperty)) {
        _material->SetFloat(_heightId, height);
    }
}

void SceneTransitionOverlay::SetFlip(bool flip) {
    _flip = flip;
    if (_material != nullptr && _material->GetShader() != nullptr &&
        _material->GetShader()->HasProperty(FlipXProperty)) {
        _material->SetFloat(_flipXId, flip ? 1.0f : 0.0f);
    }
}

float SceneTransitionOverlay::SweepHeightAt(float fromHeight, float toHeight, float elapsedSeconds) {
    const float progress = std::clamp(elapsedSeconds / SweepSeconds, 0.0f, 1.0f);
    // From -0.5 to 0.9, 0.75 of 1.5 seconds gives progress 0.5 and height 0.2. The clamp keeps a
    // long last frame from overshooting: 5 seconds still gives 0.9.
    return fromHeight + (toHeight - fromHeight) * progress;
}

Routine SceneTransitionOverlay::CoverRoutine() {
    // The old reveal has to stop first, or it would go on writing heights and finally disable the
    // image under the new cover.
    if (_running) {
        StopRoutine(_running);
        _running = {};
    }
    if (_image != nullptr) {
        // Enabled before the sweep rather than after it, so touches are blocked from the first
        // moment of the cover.
        _image->SetEnabled(true);
    }
    // A stopped reveal never reaches the lines that clear this flag, which is how an interrupted
    // reveal is recognised here. The flag is also set when the screen is already covered and no
    // reveal has begun; the snap then changes nothing visible.
    if (_isCovering) {
        // A reveal was under way: snap back to covered, no second sweep.
        SetHeight(CoveredHeight);
    } else {
        _isCovering = true;
        SetFlip(false);
        co_await Sweep(OpenHeight, CoveredHeight);
    }
}

void SceneTransitionOverlay::RevealWhenReady(ReadyCondition ready, float timeoutSeconds) {
    // Replacing a reveal starts afresh: the new one gets its own full time-out, and its sweep
    // begins at the covered height even if the old one was partly open. The image is not enabled
    // here, so a cover has to come first.
    if (_running) {
        StopRoutine(_running);
        _running = {};
    }
    const Platform::Engine::RoutineHandle started = StartRoutine(RevealRoutine(std::move(ready), timeoutSeconds));
    // A reveal that finished while starting has already cleared its handle.
    if (started && Platform::Engine::Runtime::Current()->Routines().IsRunning(started)) {
        _running = started;
    }
}

// The parameters are taken by value because the routine outlives the call that starts it; a
// reference to the caller's condition could dangle during the wait.
Routine SceneTransitionOverlay::RevealRoutine(ReadyCondition ready, float timeoutSeconds) {
    const double deadline = Time::RealtimeSinceStartup() + static_cast<double>(timeoutSeconds);
    bool isReady = false;
    // The condition is asked before the first wait, so one that already holds leads to the sweep
    // without losing a frame. With a time-out of zero or less it is not asked at all, and the
    // reveal goes ahead as timed out.
    while (!isReady && Time::RealtimeSinceStartup() < deadline) {
        isReady = EvaluateReady(ready);
        if (!isReady) {
            co_await NextFrame{};
        }
    }
    if (!isReady) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.0f", static_cast<double>(timeoutSeconds));
        Log::Error(std::string("[SceneTransition] reveal timed out after ") + seconds + "s \u2014 force revealing");
    }
    SetFlip(true);
    co_await Sweep(CoveredHeight, OpenHeight);
    // Touches pass again only once the sweep is over. The flag is cleared last, so until then a
    // new cover snaps to covered instead of sweeping in.
    if (_image != nullptr) {
        _image->SetEnabled(false);
    }
    _running = {};
    _isCovering = false;
}

Routine SceneTransitionOverlay::Sweep(float fromHeight, float toHeight) {
    SetHeight(fromHeight);
    float elapsed = 0.0f;
    // The frame the sweep starts in has already passed, so counting starts with the next one.
    while (elapsed < SweepSeconds) {
        co_await NextFrame{};
        elapsed += Time::UnscaledDeltaTime();
        SetHeight(SweepHeightAt(fromHeight, toHeight, elapsed));
    }
    // Interpolation can end a rounding error away from the target, so the exact end height is
    // written last.
    SetHeight(toHeight);
}

}  // namespace Hobnook::Core
