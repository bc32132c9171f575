#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "gameplay/tutorial/TutorialStep.h"
#include "gameplay/tutorial/TutorialWorldSnapshot.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Platform::Render {
class Camera;
class Shader;
class Texture2D;
}  // namespace Platform::Render
namespace Platform::Tween {
class Tween;
}
namespace Hobnook::Gameplay::Kitchen {
class CounterBase;
class RecipeBook;
}  // namespace Hobnook::Gameplay::Kitchen

namespace Hobnook::Gameplay::Tutorial {

// The tutorial level's scene component: it judges the world ten times a
// second, moves to the next step when the current one is done (reporting
// each finished step to analytics), and keeps a floating arrow over the
// counter the player should use next. It raises Started when it starts and
// Completed, once, when the tutorial is done; the app shell's tutorial
// coordinator listens to both.
//
// The arrow is a camera-facing quad in two layers (a dark outline behind a
// blue fill) that bobs above its target and glides between targets. The
// recipe-intro guidance of normal levels builds the same arrow.
class TutorialTask : public Platform::Engine::Component {
public:
    using Vector3 = Platform::Engine::Vector3;
    using Quaternion = Platform::Engine::Quaternion;
    using Color = Platform::Engine::Color;
    using GameObject = Platform::Engine::GameObject;
    using Transform = Platform::Engine::Transform;
    using CounterHandle = Platform::Engine::Handle<Kitchen::CounterBase>;

    static constexpr float StateCheckInterval = 0.1f;
    static constexpr float ArrowMoveRestartDistance = 0.1f;
    static constexpr float ArrowWorldSize = 2.56f;
    static constexpr float ArrowOutlineScale = 1.14f;
    static constexpr float ArrowOutlineLocalZ = 0.02f;
    static constexpr float ArrowMoveDuration = 1.5f;
    static constexpr float ArrowDefaultBaseHeight = 1.5f;
    static constexpr int ArrowOutlineRenderQueue = 4000;
    static constexpr int ArrowFillRenderQueue = 4001;
    static constexpr const char* ArrowObjectName = "TutorialArrow";
    static constexpr const char* ArrowTextureResourcePath = "TutorialArrow";
    static constexpr const char* ArrowOverlayMaterialResourcePath = "TutorialArrowOverlay";
    static constexpr const char* ArrowOverlayShaderName = "HN/Unlit/TutorialArrowOverlay";
    // Below this squared length a target is "nowhere".
    static constexpr float ZeroTargetSqrMagnitude = 9.9999994e-11f;

    static constexpr Color ArrowTint{0.0f, 0.683333f, 1.0f, 1.0f};
    static constexpr Color ArrowOutlineTint{0.05f, 0.05f, 0.08f, 1.0f};

    // ---- settings, given by the tutorial scene ----
    CounterHandle plateCounter;
    CounterHandle tableCounter;
    CounterHandle meatCounter;
    CounterHandle stoveCounter;
    CounterHandle cheeseCounter;
    CounterHandle cuttingCounter;
    CounterHandle breadCounter;
    CounterHandle deliverCounter;
    // Built at start when none is given.
    Platform::Engine::Handle<GameObject> arrow;
    float arrowBounceAmp = 0.4f;
    float arrowBounceSpeed = 4.0f;
    float arrowBaseHeight = ArrowDefaultBaseHeight;
    float arrowMoveDuration = ArrowMoveDuration;
    // For the complete-dish test; the kitchen's data owns it.
    const Kitchen::RecipeBook* recipeBook = nullptr;

    // ---- static events (the app shell's coordinator listens) ----
    static Platform::Engine::EngineEvent<>& Started();
    static Platform::Engine::EngineEvent<>& Completed();
    // Empties both events (start-up).
    static void ResetStatics();

    // ---- state ----
    TutorialStep CurrentStep() const { return _currentStep; }
    bool IsCompleted() const { return _currentStep == TutorialStep::Completed; }
    bool HasStarted() const { return _started; }
    Vector3 ArrowTarget() const { return _arrowTarget; }
    int DeliveryBaseline() const { return _deliveryBaseline; }
    float StateCheckAccumulator() const { return _stateCheckAccumulator; }
    // Timed checks run so far.
    int StateChecks() const { return _stateChecks; }
    // The running glide, or none.
    const std::shared_ptr<Platform::Tween::Tween>& ArrowMoveTween() const { return _arrowMoveTween; }

    // ---- steps ----
    // The same advance as a timed check, with a snapshot from outside; the step after it.
    TutorialStep EvaluateWithSnapshot(const TutorialWorldSnapshot& snap);
    void TickState();
    void ApplyAdvance(TutorialStep prev, TutorialStep finalStep);
    void UpdateGuidanceTarget(bool force);
    Kitchen::CounterBase* CounterForRole(TutorialCounterRole role) const;
    void EnsureArrow();

    // ---- the arrow ----
    static GameObject* BuildGuidanceArrow(Transform* parent);
    static GameObject* CreateArrowLayer(Transform& parent, const std::string& name, const Color& tint,
                                        float localScale, float localZ, int renderQueue,
                                        const std::shared_ptr<Platform::Render::Texture2D>& tex);
    static std::shared_ptr<Platform::Render::Shader> ResolveArrowOverlayShader();
    void AnimateArrow(float delta);
    Platform::Render::Camera* ResolveArrowCamera();
    void StartArrowMoveTween();
    void KillArrowMoveTween();

    // Glides the arrow's x and z to the target's with a quartic ease-out,
    // leaving its height to the bob; dies with the arrow. Shared with the
    // recipe-intro guidance.
    static std::shared_ptr<Platform::Tween::Tween> PlayArrowGlide(GameObject& arrowObject, const Vector3& target,
                                                                  float duration);
    // The configured glide time; 1.5 s when it is not above 0.
    static float EffectiveMoveDuration(float configured);

    // ---- pure arrow rules ----
    static bool ShouldRestartArrowMove(const Vector3& previousTarget, const Vector3& newTarget, bool force,
                                       float threshold);
    static float ComputeArrowHoverY(float targetY, float baseHeight, float bounceAmp, float animTime);
    static Quaternion ComputeArrowBillboard(const Quaternion& cameraWorldRotation);
    static Vector3 ApplyArrowMoveXZ(const Vector3& current, float x, float z);
    static bool IsOutlineFurtherFromCamera(const Vector3& outlineWorldPos, const Vector3& fillWorldPos,
                                           const Vector3& cameraWorldPos);
    static float QuarticEaseOut(float t);

    // ---- the overlay shader's source ----
    // Without comments, "ZTest Always", "ZWrite Off" and "Cull Off" each occur at least twice.
    static bool OverlayShaderSourceDeclaresNoDepthTest(std::string_view shaderSource);
    // Drops line comments up to (not including) their line break and block
    // comments; an unclosed block comment drops the rest.
    static std::string StripShaderComments(std::string_view source);
    // Non-overlapping ordinal occurrences; 0 when either text is empty.
    static int CountOccurrences(std::string_view haystack, std::string_view needle);

    // ---- engine hooks ----
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    // A frame's work with a given frame time (Update's).
    void FrameStep(float deltaTime);

private:
    TutorialStep _currentStep = TutorialStep::PickPlate;
    float _stateCheckAccumulator = 0.0f;
    float _arrowAnimTime = 0.0f;
    int _deliveryBaseline = 0;
    Vector3 _arrowTarget;
    bool _completionRaised = false;
    bool _started = false;
    int _stateChecks = 0;
    std::shared_ptr<Platform::Tween::Tween> _arrowMoveTween;
    Platform::Engine::Handle<Platform::Render::Camera> _cachedCamera;
};

}  // namespace Hobnook::Gameplay::Tutorial
