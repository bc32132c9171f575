/*
 * Builds tweens that read and write one property of a live component through a pair of lambdas.
 * Each factory wraps a generic tween from Tweens and passes it through On, which ties it to the
 * component. The lambdas hold raw pointers, so that tie is what guards them once the component is
 * destroyed.
 */
#include "platform/ui/canvas/CanvasTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/Graphic.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"

namespace Platform::UI::Canvas {
namespace {

using Tween::Tweens;

// The target is the key by which the tween is found; the link ties its life to the component. Both
// must name the object the lambdas capture. Returning the same tween lets each factory finish in
// one expression.
CanvasTweens::TweenPtr On(CanvasTweens::TweenPtr tween, Engine::Component& component) {
    tween->SetTarget(&component);
    tween->SetLink(component);
    return tween;
}

}  // namespace

CanvasTweens::TweenPtr CanvasTweens::AnchorPos(RectTransform& rect, Engine::Vector2 to, float duration) {
    // The lambdas copy this pointer, so they outlast the call but not the rect itself.
    RectTransform* r = &rect;
    return On(Tweens::Vector2To([r] { return r->AnchoredPosition(); },
                                [r](Engine::Vector2 v) { r->SetAnchoredPosition(v); }, to, duration),
              rect);
}

CanvasTweens::TweenPtr CanvasTweens::SizeDelta(RectTransform& rect, Engine::Vector2 to, float duration) {
    RectTransform* r = &rect;
    return On(Tweens::Vector2To([r] { return r->SizeDelta(); },
                                [r](Engine::Vector2 v) { r->SetSizeDelta(v); }, to, duration),
              rect);
}

// Leaves the graphics' own colours alone: Graphic::VisibleAlpha multiplies the group's alpha in
// when it is asked.
CanvasTweens::TweenPtr CanvasTweens::Fade(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return On(Tweens::Float([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration),
              group);
}

CanvasTweens::TweenPtr CanvasTweens::Fade(Graphic& graphic, float to, float duration) {
    Graphic* g = &graphic;
    // Writes the alpha channel alone, so red, green and blue can change meanwhile. ColorTo writes
    // all four, so running both on one graphic makes them overwrite each other's alpha.
    return On(Tweens::Float([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration),
              graphic);
}

CanvasTweens::TweenPtr CanvasTweens::ColorTo(Graphic& graphic, Engine::Color to, float duration) {
    Graphic* g = &graphic;
    return On(Tweens::ColorTo([g] { return g->color; }, [g](Engine::Color c) { g->color = c; }, to, duration),
              graphic);
}

CanvasTweens::TweenPtr CanvasTweens::FillAmount(Image& image, float to, float duration) {
    Image* i = &image;
    return On(
        Tweens::Float([i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); }, to, duration),
        image);
}

}  // namespace Platform::UI::Canvas
