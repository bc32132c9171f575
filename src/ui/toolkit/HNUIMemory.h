#pragma once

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
    static void ReleaseCacheReferences();
    static void OnSceneUnloaded(Platform::Engine::Scene& scene);
    // Releases the caches and starts unloading unused assets, unless an unload
    // started this frame is still running.
    static void OnLowMemory();
    // How many unload operations have started (for tests and diagnostics).
    static int UnloadsStarted();
};

}  // namespace HN::UI
