/*
 * Creates the object for a level scene's main camera, tagged and placed before the camera
 * component goes on.
 */
#include "scenes/LevelSceneCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace Hobnook::Core {

Platform::Render::Camera* LevelSceneCamera::Create() {
    Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create(ObjectName);
    object->SetTag(Platform::Render::Camera::MainCameraTag);
    Platform::Engine::Transform& transform = object->GetTransform();
    // With the header's values the camera stands at y 14 and z -10, turned 50 degrees about the x
    // axis.
    transform.SetPosition({0.0f, OverviewHeight, OverviewDistance});
    transform.SetRotation(Platform::Engine::Quaternion::Euler(OverviewPitchDegrees, 0.0f, 0.0f));
    return object->AddComponent<Platform::Render::Camera>();
}

}  // namespace Hobnook::Core
