/*
 * Plays the build animation of a read-only map preview and keeps its button and notices in step
 * with the load. A press records the rest pose of each live placed object, moves them all to their
 * start poses and takes the first step; later steps come from the per-frame update until the total
 * time is used up. The rest poses and up axes are parallel lists, filled and cleared together.
 * However the animation ends, by finishing, interruption or destruction, the recorded poses are
 * written back.
 */
#include "ui/screens/maps/editor/MapEditorPreviewRun.h"

#include "gameplay/maps/editor/MapEditorController.h"
#include "gameplay/maps/editor/MapEditorHost.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/document/Element.h"
#include "ui/screens/maps/editor/PreviewBuildAnimationMath.h"

namespace HN::UI::Screens {

using Hobnook::Gameplay::MapEditor::MapEditorController;
using Hobnook::Gameplay::MapEditor::MapEditorHost;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

MapEditorPreviewRun::MapEditorPreviewRun(HostSource host, Notify notify)
    : _host(std::move(host)), _notify(std::move(notify)) {}

// The host is asked for anew on each call and not kept, since it can go away before this run does.
// A null host makes the press do nothing.
void MapEditorPreviewRun::OnAnimationPressed() {
    OnPreviewAnimationPressed(_host ? _host() : nullptr, Platform::Engine::Time::UnscaledDeltaTime());
}

// With a null host the button and notices are left alone, but a running animation still advances.
void MapEditorPreviewRun::Tick() {
    FrameUpdate(_host ? _host() : nullptr, Platform::Engine::Time::UnscaledDeltaTime());
}

// Destruction in the middle of an animation must not leave objects raised or shrunk.
MapEditorPreviewRun::~MapEditorPreviewRun() {
    Interrupt();
}

// The life token is stored beside the raw pointer, because the element may be destroyed first. A
// null button gets an empty token, which counts as expired.
void MapEditorPreviewRun::SetAnimationButton(Platform::UI::Document::Element* button) {
    _button = button;
    _buttonLife = button != nullptr ? button->LifeToken() : std::weak_ptr<const bool>();
}

Platform::UI::Document::Element* MapEditorPreviewRun::Button() const {
    return _buttonLife.expired() ? nullptr : _button;
}

void MapEditorPreviewRun::SetButtonEnabled(bool enabled) const {
    if (Platform::UI::Document::Element* button = Button()) {
        button->SetEnabled(enabled);
    }
}

// RecordPoses dereferences the controller without a check and relies on this test having passed.
bool MapEditorPreviewRun::IsReady(const MapEditorHost* host) {
    return host != nullptr && host->Controller() != nullptr && !host->IsPreviewLoading() &&
           !host->PreviewLoadError().has_value();
}

void MapEditorPreviewRun::FrameUpdate(const MapEditorHost* host, float unscaledDelta) {
    if (host != nullptr) {
        // Set before the animation step below, so that on the last frame FinishAnimation has the
        // final word and the button ends up enabled.
        SetButtonEnabled(!host->IsPreviewLoading() && !host->PreviewLoadError().has_value() && !_animating);
        // Shown again every frame, so the notice lasts as long as the state.
        if (_notify) {
            if (host->IsPreviewLoading()) {
                _notify(LoadingNotice);
            } else if (host->PreviewLoadError().has_value()) {
                _notify(*host->PreviewLoadError());
            }
        }
    }
    if (_animating) {
        StepAnimation(unscaledDelta);
    }
}

void MapEditorPreviewRun::OnPreviewAnimationPressed(const MapEditorHost* host, float unscaledDelta) {
    if (_animating || !IsReady(host)) {
        return;
    }
    // Poses still held are put back before new ones are read; otherwise a raised position could be
    // recorded as the rest pose.
    RestorePreviewPoses();
    _previewPoses.clear();
    _upAxes.clear();
    RecordPoses(*host);
    if (_previewPoses.empty()) {
        if (_notify) {
            _notify(NothingToAnimateNotice);
        }
        return;
    }
    SetButtonEnabled(false);
    // The start poses are written here and not left to StepAnimation, which returns early if a
    // step has already run in this frame.
    for (std::size_t i = 0; i < _previewPoses.size(); ++i) {
        const PreviewPose& pose = _previewPoses[i];
        const PreviewBuildAnimationMath::Pose start =
            PreviewBuildAnimationMath::StartPose(pose.Position, pose.Scale, _upAxes[i]);
        pose.Transform->SetLocalPosition(start.position);
        pose.Transform->SetLocalScale(start.scale);
    }
    _animating = true;
    _elapsed = 0.0f;
    // The duration grows with the number of objects recorded, not with the number placed; 20
    // objects take 1.085 seconds.
    _total = PreviewBuildAnimationMath::TotalSeconds(static_cast<int>(_previewPoses.size()));
    StepAnimation(unscaledDelta);
}

// Objects whose node is gone are skipped in both lists, so index i means the same object in each.
void MapEditorPreviewRun::RecordPoses(const MapEditorHost& host) {
    const MapEditorController* controller = host.Controller();
    for (const MapEditorController::PlacedInstance& placed : controller->Placed()) {
        Platform::Engine::GameObject* node = placed.Node.Get();
        if (node == nullptr) {
            continue;
        }
        Transform& transform = node->GetTransform();
        _previewPoses.push_back({Platform::Engine::Handle<Transform>(&transform), transform.LocalPosition(),
                                 transform.LocalScale()});
        // The drop follows the world's up as the object's parent sees it.
        const Transform* parent = transform.Parent();
        // Local positions are measured in the parent's space, so the world's up is turned into
        // that space too. Without a parent the two are the same.
        _upAxes.push_back(parent != nullptr ? parent->InverseTransformDirection(Vector3{0.0f, 1.0f, 0.0f})
                                            : Vector3{0.0f, 1.0f, 0.0f});
    }
}

void MapEditorPreviewRun::StepAnimation(float unscaledDelta) {
    // A press steps the animation at once; the same frame's update must not step it again.
    const int frame = Platform::Engine::Time::FrameCount();
    if (frame == _lastStepFrame) {
        return;
    }
    _lastStepFrame = frame;
    // The end is tested before time advances, so the step that passes the total is still drawn and
    // the next one finishes. With 1.085 seconds at 60 frames a second, 65 steps reach about 1.083,
    // the 66th reaches 1.1 and the 67th finishes.
    if (_elapsed >= _total) {
        FinishAnimation();
        return;
    }
    _elapsed += unscaledDelta;
    for (std::size_t i = 0; i < _previewPoses.size(); ++i) {
        const PreviewPose& pose = _previewPoses[i];
        Transform* transform = pose.Transform.Get();
        // An object removed during the animation is passed over; the others keep their index and
        // with it their timing.
        if (transform == nullptr) {
            continue;
        }
        // Each pose is computed from the rest pose and the elapsed time, not from the previous
        // frame, so rounding errors don't add up.
        const PreviewBuildAnimationMath::Pose now = PreviewBuildAnimationMath::PoseAt(
            pose.Position, pose.Scale, _upAxes[i], static_cast<int>(i), _elapsed);
        transform->SetLocalPosition(now.position);
        transform->SetLocalScale(now.scale);
    }
}

// Writes the recorded poses back so that objects end exactly at rest, whatever the last computed
// pose was. The state is cleared before the notice goes out, so a callback sees a run that is no
// longer animating.
void MapEditorPreviewRun::FinishAnimation() {
    RestorePreviewPoses();
    _previewPoses.clear();
    _upAxes.clear();
    _animating = false;
    SetButtonEnabled(true);
    if (_notify) {
        _notify(AnimationCompleteNotice);
    }
}

// Can be called at any time and repeatedly: with no poses held nothing moves. No completion notice
// is shown.
void MapEditorPreviewRun::Interrupt() {
    const bool wasAnimating = _animating;
    _animating = false;
    RestorePreviewPoses();
    _previewPoses.clear();
    _upAxes.clear();
    // The button is enabled only if an animation had disabled it; a stop during loading must not
    // make it usable.
    if (wasAnimating) {
        SetButtonEnabled(true);
    }
}

// Leaves the recorded list as it is; callers that are done with the poses clear it themselves.
void MapEditorPreviewRun::RestorePreviewPoses() {
    for (const PreviewPose& pose : _previewPoses) {
        if (Transform* transform = pose.Transform.Get()) {
            transform->SetLocalPosition(pose.Position);
            transform->SetLocalScale(pose.Scale);
        }
    }
}

}  // namespace HN::UI::Screens
