#pragma once

#include <concepts>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class GameObject;
}

namespace Hobnook::Core {

// What code resuming after an await checks before it touches a scene object
// that may have been destroyed, deactivated or unloaded meanwhile. Takes
// handles, because a raw pointer to a destroyed object cannot be asked.
class AsyncNodeGuard {
public:
    // Not destroyed, and active together with all its parents.
    static bool IsLiveNode(const Platform::Engine::Handle<Platform::Engine::GameObject>& node);
    static bool IsLiveNode(const Platform::Engine::Handle<Platform::Engine::Component>& node);
    template <typename T>
    requires std::derived_from<T, Platform::Engine::Component>
    static bool IsLiveNode(const Platform::Engine::Handle<T>& node) {
        return IsLiveNode(Platform::Engine::Handle<Platform::Engine::Component>(node));
    }

    // Live, and in a scene that is still loaded.
    static bool IsLiveSceneNode(const Platform::Engine::Handle<Platform::Engine::GameObject>& node);
    static bool IsLiveSceneNode(const Platform::Engine::Handle<Platform::Engine::Component>& node);
    template <typename T>
    requires std::derived_from<T, Platform::Engine::Component>
    static bool IsLiveSceneNode(const Platform::Engine::Handle<T>& node) {
        return IsLiveSceneNode(Platform::Engine::Handle<Platform::Engine::Component>(node));
    }
};

}  // namespace Hobnook::Core
