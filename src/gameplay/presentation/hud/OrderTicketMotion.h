#pragma once

#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Canvas {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace Hobnook::Gameplay::HUD {

// The life of one order ticket on the HUD: a staggered slide-and-fade in, a
// glide to its new place when tickets above it leave, the patience colour
// (teal, amber, red, pulsing when critical) and the exit (green check and
// slide left, or red shrink) after which it destroys the ticket. It sits on
// the slot node the column's layout places and moves only the content
// node, so layout and animation never fight. Unscaled time throughout;
// the player's reduce-motion setting turns movement into plain fades.
class OrderTicketMotion : public Platform::Engine::Component {
public:
    using Color = Platform::Engine::Color;
    using Vector2 = Platform::Engine::Vector2;

    enum class Phase : std::int32_t { Idle = 0, Enter = 1, Success = 2, Fail = 3 };

    static constexpr float EnterDuration = 0.22f;
    static constexpr float ReflowDuration = 0.2f;
    static constexpr float ConfirmDuration = 0.14f;
    static constexpr float ExitDuration = 0.2f;
    static constexpr float FailDuration = 0.26f;

    static constexpr Color Teal{0.192157f, 0.513726f, 0.498039f, 1.0f};
    static constexpr Color Amber{0.83f, 0.53f, 0.16f, 1.0f};
    static constexpr Color Red{0.82f, 0.23f, 0.19f, 1.0f};
    static constexpr Color Green{0.30f, 0.72f, 0.46f, 1.0f};

    void Bind(Platform::UI::Canvas::RectTransform& content, Platform::UI::Canvas::Image* fill,
              Platform::UI::Canvas::Image& tile);
    void Snap();
    void SetProgress(float progress);
    void PlayEnter();
    void Remove(bool success);

    bool IsRemoving() const { return _phase == Phase::Success || _phase == Phase::Fail; }
    Phase CurrentPhase() const { return _phase; }
    float Progress() const { return _progress; }
    static bool ReduceMotion();

    // The patience colour at p, with the critical pulse weight w (0 for none).
    static Color PatienceColor(float progress, float pulseWeight);
    static float OutCubic(float p);
    static void AddPatienceTrack(Platform::UI::Canvas::Image& fill);
    static Platform::Engine::GameObject& BuildCheck(Platform::UI::Canvas::RectTransform& tile);
    static void CheckStroke(Platform::UI::Canvas::RectTransform& parent, Vector2 position, Vector2 size,
                            float angle);

    // After layout, before the canvases draw.
    void FollowLayout();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyPose();
    void PaintPatience();
    void SetContentAlpha(float alpha);
    float ContentAlpha() const;
    void DestroyTicket();

    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _slot;
    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> _content;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> _fill;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> _tile;
    Platform::Engine::Handle<Platform::UI::Canvas::CanvasGroup> _alpha;
    Platform::Engine::Handle<Platform::Engine::GameObject> _check;
    Color _tileColor = Color::White();
    Vector2 _lastSlot;
    Vector2 _reflowFrom;
    Vector2 _reflow;
    Vector2 _action;
    float _reflowTime = ReflowDuration;
    float _time = 0.0f;
    float _progress = 1.0f;
    float _exitAlpha = 1.0f;
    Vector2 _exitStart;
    bool _layoutSeeded = false;
    Phase _phase = Phase::Idle;
    std::uint64_t _renderHook = 0;
};

}  // namespace Hobnook::Gameplay::HUD
