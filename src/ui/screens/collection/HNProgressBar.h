#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::UI::Canvas {
class Image;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// A bar whose fill covers a share of its width, inset on every side.
class HNProgressBar : public Platform::Engine::Component {
public:
    static constexpr float Inset = 4.0f;
    // Below this share the fill keeps the inset on its right as a margin
    // outside instead, so a nearly empty bar still shows a sliver.
    static constexpr float NarrowRatio = 0.03f;

    Platform::Engine::Handle<Platform::UI::Canvas::RectTransform> Fill;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> FillImage;

    // Clamped into 0..1; nothing without a fill.
    void SetRatio(float ratio);
    void SetFillColor(Platform::Engine::Color color);
    float Ratio() const { return _ratio; }

private:
    float _ratio = 0.0f;
};

}  // namespace HN::UI::Screens
