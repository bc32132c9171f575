#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::Render {
class Material;
class Sprite;
}  // namespace Platform::Render
namespace Platform::Tween {
class Sequence;
}
namespace Platform::UI::Canvas {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The full-screen reveal of a newly unlocked challenge: dim and lightning
// backdrop, the card with its animated aura, the tilted "Challenge" ribbon,
// a cloud and the description panel with "Next". It pops in with staggered
// bounces (0.9 s), then card, ribbon and cloud bob until "Next", which raises
// NextPressed at once and fades the overlay out, raising Closed 0.25 s later.
// A new reveal kills a running hide, whose Closed then never comes. Game
// time: frozen while the time scale is 0. Main thread only.
class ChallengeCardRevealOverlay : public Platform::Engine::Component {
public:
    static constexpr float PanelFadeDuration = 0.25f;
    static constexpr float ContentPopDuration = 0.35f;
    static constexpr float ContentPopScale = 0.9f;
    static constexpr float ContentStagger = 0.06f;
    static constexpr float HideDuration = 0.25f;
    static constexpr float RevealSeconds = 0.9f;
    static constexpr float CardBobDistance = 8.0f;
    static constexpr float CardBobDuration = 3.2f;
    static constexpr float CloudBobDistance = 10.0f;
    static constexpr float CloudBobDuration = 4.0f;
    static constexpr float RibbonBobDistance = 6.0f;
    static constexpr float RibbonBobDuration = 5.6f;
    static constexpr float AuraMaxLineWidth = 45.926f;
    static constexpr float AuraMinLineWidth = 19.63f;
    static constexpr float AuraSpeed = 8.55f;
    static constexpr float AuraBlockSize = 30.0f;
    static constexpr float AuraAngle = 45.0f;
    static constexpr float AuraTextureSpeed = 0.1f;
    static constexpr float AuraTolerance = 0.0f;
    static constexpr const char* AuraMaterialName = "ChallengeCardAura";
    static constexpr const char* AuraShaderName = "HN/UI/AuraCard";

    Platform::Engine::Handle<Platform::UI::Canvas::Image> Dim;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> Background;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> Card;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> CardRt;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> Ribbon;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> RibbonLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> Cloud;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> DesPanel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> DesLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Button> NextButton;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> NextLabel;

    Platform::Engine::EngineEvent<> NextPressed{"[ChallengeCardRevealOverlay] NextPressed: "};
    Platform::Engine::EngineEvent<> Closed{"[ChallengeCardRevealOverlay] Closed: "};

    // The aura's shader with the properties the material takes.
    static void RegisterShader();
    // The screen-builder rule.
    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);

    // Each non-empty text replaces the ribbon, the description or the button label.
    void PlayReveal(const std::string& title = {}, const std::string& description = {},
                    const std::string& nextText = {});
    void HideReveal();
    void SetCardSprite(const std::shared_ptr<Platform::Render::Sprite>& sprite);
    void OnNextPressed();

    bool IsAnimating() const;
    bool IsBobbing() const;
    Platform::Render::Material* AuraMaterial() const { return _aura.get(); }

    void OnDestroy() override;

private:
    void ApplyAuraMaterial();
    void RefreshAuraTexel();
    void StartLoopAnimations();
    void StopLoopAnimations();
    std::shared_ptr<Platform::Tween::Sequence> Bob(Platform::UI::Canvas::RectTransform& node,
                                                   Platform::Engine::Vector2 base, float vertical,
                                                   float horizontal, float duration);
    void PlayRevealAnim();
    void PlayHideAnim();
    void KillAnim();

    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _group;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _ribbonRt;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _cloudRt;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _panelRt;
    std::shared_ptr<Platform::Render::Material> _aura;
    std::shared_ptr<Platform::Tween::Sequence> _anim;
    std::shared_ptr<Platform::Tween::Sequence> _cardLoop;
    std::shared_ptr<Platform::Tween::Sequence> _ribbonLoop;
    std::shared_ptr<Platform::Tween::Sequence> _cloudLoop;
    Platform::Engine::Vector2 _cardPos;
    Platform::Engine::Vector2 _ribbonPos;
    Platform::Engine::Vector2 _cloudPos;
    bool _built = false;
};

}  // namespace HN::UI::Screens
