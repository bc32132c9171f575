/*
 * A working follow camera is found, repaired or installed, and then bound to a character. Ensure
 * first tries the current FollowCamera instance and returns it when it is usable; otherwise it
 * resolves a scene camera, switches on what is off, adds the component if needed and applies the
 * framing. It returns null when the scene has no camera at all, which callers must expect. The
 * numeric rules come from MatchPlayCameraPolicy, and the log lines tell which repair was made.
 */
#include "gameplay/player/MatchPlayCameraEnsure.h"

#include <string>

#include "gameplay/player/FollowCamera.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/MatchPlayCameraPolicy.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace Hobnook::Gameplay::Cameras {

using Platform::Engine::GameObject;
using Platform::Render::Camera;

namespace {

constexpr const char* MainCameraName = "Main Camera";

bool IsLive(const Camera* camera) {
    return camera->Enabled() && camera->GetGameObject().ActiveInHierarchy();
}

bool LooksLikeOverview(const Camera& camera) {
    const Platform::Engine::Vector3 position = camera.GetTransform().Position();
    return MatchPlayCameraPolicy::LooksLikeStaticGymOverview(camera.Orthographic(), position.y, position.z);
}

}  // namespace

void MatchPlayCameraEnsure::ApplyMatchFraming(FollowCamera& followCamera) {
    followCamera.ApplyGodotPolicyFraming();
    followCamera.Bootstrap();
    followCamera.SnapRestPoseIfUntargeted();
}

// Both halves must be on: the follow component and the Camera on the same object. A follow
// component without a Camera is not usable, and null is a permitted argument.
bool MatchPlayCameraEnsure::IsUsable(const FollowCamera* followCamera) {
    if (followCamera == nullptr || !followCamera->IsActiveAndEnabled()) {
        return false;
    }
    const Camera* camera = followCamera->GetComponent<Camera>();
    return camera != nullptr && camera->Enabled() && followCamera->GetGameObject().ActiveInHierarchy();
}

// After Camera::Main() the tag outranks the name, and within each a live camera outranks one that
// is off. So a disabled camera with the main tag is chosen before a live one that is only named
// "Main Camera". The last resort is the first camera in the list, and null means the list is
// empty.
Camera* MatchPlayCameraEnsure::ResolveMainCamera(bool includeDisabled) {
    if (Camera* main = Camera::Main()) {
        return main;
    }
    const std::vector<Camera*> cameras = Camera::AllCameras(includeDisabled);
    const auto first = [&cameras](auto&& accepts) -> Camera* {
        for (Camera* camera : cameras) {
            if (accepts(camera)) {
                return camera;
            }
        }
        return nullptr;
    };
    const auto tagged = [](const Camera* camera) { return camera->GetGameObject().CompareTag(Camera::MainCameraTag); };
    const auto named = [](const Camera* camera) { return camera->GetGameObject().Name() == MainCameraName; };
    if (Camera* found = first([&](const Camera* camera) { return tagged(camera) && IsLive(camera); })) {
        return found;
    }
    if (Camera* found = first(tagged)) {
        return found;
    }
    if (Camera* found = first([&](const Camera* camera) { return named(camera) && IsLive(camera); })) {
        return found;
    }
    if (Camera* found = first(named)) {
        return found;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

// The answer matters to Ensure: a true makes it run Bootstrap and log, a false lets it return the
// camera untouched. The camera may be null and is then passed over.
bool MatchPlayCameraEnsure::TryReenableFollowStack(FollowCamera* followCamera, Camera* camera) {
    if (followCamera == nullptr) {
        return false;
    }
    bool switched = false;
    GameObject& object = followCamera->GetGameObject();
    if (!object.ActiveSelf() || !object.ActiveInHierarchy()) {
        object.SetActive(true);
        switched = true;
    }
    if (camera != nullptr && !camera->Enabled()) {
        camera->SetEnabled(true);
        switched = true;
    }
    if (!followCamera->Enabled()) {
        followCamera->SetEnabled(true);
        switched = true;
    }
    return switched;
}

FollowCamera* MatchPlayCameraEnsure::Ensure() {
    if (FollowCamera* live = FollowCamera::Instance(); IsUsable(live)) {
        const Camera* camera = live->GetComponent<Camera>();
        // A usable instance is reframed only while it still stands at an overview pose. In the
        // normal case nothing changes, so calling this at each activation does no harm to a
        // running camera.
        if (camera != nullptr && !camera->Orthographic() && LooksLikeOverview(*camera)) {
            ApplyMatchFraming(*live);
        }
        return live;
    }
    // Disabled cameras are searched too, since the follow stack can be switched back on below.
    Camera* camera = ResolveMainCamera(true);
    if (camera == nullptr) {
        Platform::Engine::Log::Warning("[MatchPlayCameraEnsure] No Camera found \xE2\x80\x94 cannot install FollowCamera.");
        return nullptr;
    }
    // The pose is measured before Bootstrap or the framing gets a chance to move the camera; the
    // later decisions need the scene's original pose.
    const bool overview = LooksLikeOverview(*camera);
    const Platform::Engine::Vector3 position = camera->GetTransform().Position();
    FollowCamera* follow = camera->GetComponent<FollowCamera>();
    bool reenabled = follow != nullptr && TryReenableFollowStack(follow, camera);
    bool installed = false;
    // Usability is asked again here, after the attempt to switch things on, so a camera that was
    // merely disabled does not get a second component.
    if (MatchPlayCameraPolicy::ShouldInstallOrRepair(IsUsable(follow), camera->Orthographic(), position.y,
                                                     position.z)) {
        if (follow == nullptr) {
            follow = camera->GetGameObject().AddComponent<FollowCamera>();
            installed = true;
            // The call stands left of the || so that it runs even when reenabled is already true.
            // A new component may sit on a disabled camera, which must be switched on as well.
            reenabled = TryReenableFollowStack(follow, camera) || reenabled;
        } else if (!IsUsable(follow)) {
            reenabled = TryReenableFollowStack(follow, camera) || reenabled;
        }
    }
    const bool instanceIsOther = !IsUsable(FollowCamera::Instance()) || FollowCamera::Instance() != follow;
    // Nothing was installed or switched on, so the camera keeps its settings; Bootstrap runs only
    // if it is not the current usable instance.
    if (!installed && !reenabled && IsUsable(follow)) {
        if (instanceIsOther) {
            follow->Bootstrap();
        }
        return follow;
    }
    // ApplyMatchFraming runs Bootstrap itself, so each branch calls it just once.
    if (MatchPlayCameraPolicy::ShouldApplyGodotFraming(installed, overview)) {
        ApplyMatchFraming(*follow);
    } else if (reenabled || instanceIsOther) {
        follow->Bootstrap();
    } else {
        return follow;
    }
    const std::string& name = camera->GetGameObject().Name();
    if (installed) {
        Platform::Engine::Log::Info("[MatchPlayCameraEnsure] Installed FollowCamera on '" + name +
                                    "' (scene lacked match follow \xE2\x80\x94 was static overview).");
    } else if (reenabled) {
        Platform::Engine::Log::Info("[MatchPlayCameraEnsure] Re-enabled FollowCamera on '" + name + "'.");
    }
    return follow;
}

FollowCamera* MatchPlayCameraEnsure::EnsureAndBind(Platform::Engine::Transform* target) {
    FollowCamera* follow = Ensure();
    if (follow != nullptr && target != nullptr) {
        follow->SetTarget(target);
    }
    return follow;
}

FollowCamera* MatchPlayCameraEnsure::EnsureAndRebindActive() {
    Player::PlayerController* active = Player::LocalCharacterControl::Main().Active();
    // With no active character the camera is still ensured, and its target is left as it was.
    return active != nullptr ? EnsureAndBind(&active->GetTransform()) : Ensure();
}

}  // namespace Hobnook::Gameplay::Cameras
