#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Platform::UI::Canvas {
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI {

// The screen over the app while the boot chain runs: splash, progress bar
// with a percentage, and the current task's status. Shows what it is told.
class InitLoadingScreen : public Platform::Engine::Component {
public:
    Platform::Engine::Handle<Platform::UI::Canvas::Image> Logo;
    Platform::Engine::Handle<Platform::UI::Canvas::Image> ProgressFill;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> StatusLabel;
    Platform::Engine::Handle<Platform::UI::Canvas::Text> PercentLabel;

    static Platform::Engine::GameObject* Build(Platform::UI::Canvas::RectTransform& parent);
    // The whole percent shown for a progress, clamped to 0..1, halves to even.
    static int PercentFor(float progress01);
    // The fill width: 0 when it would be narrower than the sprite's end caps.
    static float FillWidth(float areaWidth, float progress01, float capsWidth);

    float Progress() const { return _progress; }
    void SetProgress(float progress01);
    // A localisation key; re-translated when the language changes.
    void SetStatus(const std::string& status);
    void FinishLoading(bool destroy = true);

private:
    float _progress = 0.0f;
    std::string _statusKey = "Loading...";
};

}  // namespace HN::UI
