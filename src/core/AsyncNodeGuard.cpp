/*
 * Decides whether a handle still leads to a usable scene object; ObjectOf turns component handles
 * into object handles, so a removed component becomes an empty handle and fails the same null
 * check as a destroyed object.
 */
#include "core/AsyncNodeGuard.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace Hobnook::Core {

namespace {

using Platform::Engine::Component;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;

// The component's object, when both are still there.
Handle<GameObject> ObjectOf(const Handle<Component>& node) {
    const Component* component = node.Get();
    if (component == nullptr) {
        return nullptr;
    }
    return &component->GetGameObject();
}

}  // namespace

bool AsyncNodeGuard::IsLiveNode(const Handle<GameObject>& node) {
    const GameObject* object = node.Get();
    return object != nullptr && object->ActiveInHierarchy();
}

bool AsyncNodeGuard::IsLiveNode(const Handle<Component>& node) {
    return IsLiveNode(ObjectOf(node));
}

bool AsyncNodeGuard::IsLiveSceneNode(const Handle<GameObject>& node) {
    if (!IsLiveNode(node)) {
        return false;
    }
    // Using node directly relies on the check above, which has ruled out an empty handle.
    const Platform::Engine::Scene* scene = node->GetScene();
    return scene != nullptr && scene->IsLoaded();
}

bool AsyncNodeGuard::IsLiveSceneNode(const Handle<Component>& node) {
    return IsLiveSceneNode(ObjectOf(node));
}

}  // namespace Hobnook::Core
