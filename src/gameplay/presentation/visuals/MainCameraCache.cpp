/*
 * Keeps one camera handle and its reading time for all callers, and looks the main camera up again
 * when the handle is empty or the reading is older than CamCacheSeconds.
 */
#include "gameplay/presentation/visuals/MainCameraCache.h"

#include "platform/engine/Handle.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

namespace Hobnook::Gameplay::Counters {

namespace {
struct CacheState {
    Platform::Engine::Handle<Platform::Render::Camera> camera;
    float readAt = -999.0f;
};
CacheState& State() {
    static CacheState state;
    return state;
}
}  // namespace

Platform::Render::Camera* MainCameraCache::Get() {
    CacheState& state = State();
    // Unscaled time keeps the cache expiring while game time is slowed or stopped.
    const float now = Platform::Engine::Time::UnscaledTime();
    if (!state.camera || now - state.readAt > CamCacheSeconds) {
        state.camera = Platform::Engine::Handle<Platform::Render::Camera>(Platform::Render::Camera::Main());
        state.readAt = now;
    }
    return state.camera.Get();
}

void MainCameraCache::Reset() {
    State().camera = {};
    State().readAt = -999.0f;
}

}  // namespace Hobnook::Gameplay::Counters
