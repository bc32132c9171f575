#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Platform::Render {
class Material;
}
namespace Platform::UI::Canvas {
class Image;
}

namespace Hobnook::Core {

// The full-screen wipe that hides every scene change: the router covers the
// screen with it before a load and asks it to reveal once the new scene is
// ready. One run-wide object, made on first use. Its look is a shader whose
// height parameter sweeps over the screen and whose flip parameter mirrors
// the reveal against the cover; without the shader it shows a flat colour.
// It catches pointer input while visible, so nothing behind it is touched.
// Runs on real and unscaled time, so a paused game does not stall it.
class SceneTransitionOverlay : public Platform::Engine::Component {
public:
    static constexpr std::string_view ShaderName = "HN/UI/BubbleTransition";
    static constexpr std::string_view HeightProperty = "_Height";
    static constexpr std::string_view FlipXProperty = "_FlipX";
    static constexpr int SortOrder = 5000;
    static constexpr float SweepSeconds = 1.5f;
    static constexpr float OpenHeight = -0.5f;
    static constexpr float CoveredHeight = 0.9f;
    static inline const Platform::Engine::Color FallbackColor{1.0f, 0.42f, 0.42f, 1.0f};

    using ReadyCondition = std::function<bool()>;

    // Registers the wipe's shader with its two parameters; the composition
    // root calls it at start-up (without it the wipe shows a flat colour).
    static void RegisterShader();

    // The live wipe, made when missing.
    static SceneTransitionOverlay& Ensure();
    static SceneTransitionOverlay* Instance();

    // Ends once the screen is covered: a sweep in from open, or at once
    // (snapping to covered) when a reveal was still under way.
    Platform::Engine::Routine CoverRoutine();
    // Starts the reveal (replacing a running one): waits until ready (a
    // condition that throws counts as ready) or the time-out, then sweeps out.
    void RevealWhenReady(ReadyCondition ready, float timeoutSeconds);
    Platform::Engine::Routine RevealRoutine(ReadyCondition ready, float timeoutSeconds);
    Platform::Engine::Routine Sweep(float fromHeight, float toHeight);

    // Set on the material when its shader has the property; otherwise nothing.
    void SetHeight(float height);
    void SetFlip(bool flip);

    // The screen is covered or a reveal has not finished.
    bool IsCovering() const { return _isCovering; }
    void SetCovering(bool covering) { _isCovering = covering; }
    bool IsRevealRunning() const;
    // Where the sweep stands (also in the flat fallback, where no material shows it).
    float CurrentHeight() const { return _height; }
    bool CurrentFlip() const { return _flip; }
    bool UsesFallback() const { return _fallback; }
    Platform::UI::Canvas::Image* WipeImage() const { return _image; }
    const std::shared_ptr<Platform::Render::Material>& WipeMaterial() const { return _material; }

    // The sweep's height after `elapsed` seconds of a sweep from one height to another.
    static float SweepHeightAt(float fromHeight, float toHeight, float elapsedSeconds);

    void OnDestroy() override;

private:
    void Build();

    Platform::UI::Canvas::Image* _image = nullptr;
    std::shared_ptr<Platform::Render::Material> _material;
    int _heightId = 0;
    int _flipXId = 0;
    bool _fallback = false;
    bool _isCovering = false;
    float _height = OpenHeight;
    bool _flip = false;
    Platform::Engine::RoutineHandle _running;
};

}  // namespace Hobnook::Core
