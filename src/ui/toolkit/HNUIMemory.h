#pragma once

#include <functional>
#include <string>

namespace Platform::Engine {
class Runtime;
class Scene;
}  // namespace Platform::Engine

namespace HN::UI {

// Drops the UI caches' references when a scene unloads and on low memory, so
// that unused art can go; live images keep their sprites. Main thread only.
class HNUIMemory {
public:
    // The start-up hook (before the first scene): listens to the runtime's scene
    // unloads (once, however often it is called) and empties the caches.
    static void Initialize(Platform::Engine::Runtime& runtime);
    // The kit's caches, then every registered release in registration order.
    static void ReleaseCacheReferences();
    // Caches kept outside the kit (a screen's own icon cache) join the
    // release here; the kit cannot see the screens. A name registered again
    // replaces its release; an empty release removes it.
    static void RegisterCacheRelease(const std::string& name, std::function<void()> release);
    static void UnregisterCacheRelease(const std::string& name);
    static bool HasCacheRelease(const std::string& name);
    static void OnSceneUnloaded(Platform::Engine::Scene& scene);
    // Releases the caches and starts unloading unused assets, unless an unload
    // started this frame is still running.
    static void OnLowMemory();
    // How many unload operations have started (for tests and diagnostics).
    static int UnloadsStarted();
};

}  // namespace HN::UI
