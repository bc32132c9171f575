#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "ui/screens/maps/editor/IMapEditorPreviewRun.h"

namespace Platform::UI::Document {
class Element;
}
namespace Hobnook::Gameplay::MapEditor {
class MapEditorHost;
}

namespace HN::UI::Screens {

// What the map editor HUD does differently in a read-only preview run: the
// "Animation" button is usable only once the kitchen is built without error,
// the loading and error notices stay up while they hold, and the button
// plays the build animation (the placed objects drop into place and grow to
// full size one after another). The HUD owns one, calls FrameUpdate once a
// frame and Interrupt when it is disabled or destroyed, so that no object is
// ever left raised or shrunk. Main thread only.
class MapEditorPreviewRun : public IMapEditorPreviewRun {
public:
    static constexpr const char* LoadingNotice = "Loading map preview\u2026";
    static constexpr const char* NothingToAnimateNotice = "No map objects to animate";
    static constexpr const char* AnimationCompleteNotice = "Build animation complete";

    // One placed object's rest pose.
    struct PreviewPose {
        Platform::Engine::Handle<Platform::Engine::Transform> Transform;
        Platform::Engine::Vector3 Position;
        Platform::Engine::Vector3 Scale;
    };

    // Shows a text on the HUD's notification line.
    using Notify = std::function<void(const std::string&)>;
    // The editor host of the run, or null once it is gone.
    using HostSource = std::function<const Hobnook::Gameplay::MapEditor::MapEditorHost*()>;

    MapEditorPreviewRun(HostSource host, Notify notify);
    ~MapEditorPreviewRun() override;
    MapEditorPreviewRun(const MapEditorPreviewRun&) = delete;
    MapEditorPreviewRun& operator=(const MapEditorPreviewRun&) = delete;

    // The HUD's "animation" button (it may go away before this run does).
    void SetAnimationButton(Platform::UI::Document::Element* button);

    // The HUD's seam: the frame's unscaled time drives the animation.
    void OnAnimationPressed() override;
    void Tick() override;
    void Stop() override { Interrupt(); }

    // The HUD's per-frame step: the button's state and the notices, then one
    // step of a running animation by the frame's unscaled time.
    void FrameUpdate(const Hobnook::Gameplay::MapEditor::MapEditorHost* host, float unscaledDelta);
    // The "Animation" button: starts the animation when the host is ready
    // and none is running; its first step runs at once.
    void OnPreviewAnimationPressed(const Hobnook::Gameplay::MapEditor::MapEditorHost* host, float unscaledDelta);
    // Stops a running animation and puts every object back at rest.
    void Interrupt();
    void RestorePreviewPoses();

    bool IsAnimating() const { return _animating; }
    float ElapsedSeconds() const { return _elapsed; }
    float TotalSeconds() const { return _total; }
    const std::vector<PreviewPose>& Poses() const { return _previewPoses; }

private:
    static bool IsReady(const Hobnook::Gameplay::MapEditor::MapEditorHost* host);
    void RecordPoses(const Hobnook::Gameplay::MapEditor::MapEditorHost& host);
    void StepAnimation(float unscaledDelta);
    void FinishAnimation();
    void SetButtonEnabled(bool enabled) const;
    Platform::UI::Document::Element* Button() const;

    HostSource _host;
    Notify _notify;
    std::vector<PreviewPose> _previewPoses;
    std::vector<Platform::Engine::Vector3> _upAxes;
    bool _animating = false;
    float _elapsed = 0.0f;
    float _total = 0.0f;
    int _lastStepFrame = -1;
    Platform::UI::Document::Element* _button = nullptr;
    std::weak_ptr<const bool> _buttonLife;
};

}  // namespace HN::UI::Screens
