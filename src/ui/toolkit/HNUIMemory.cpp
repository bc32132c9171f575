#include "ui/toolkit/HNUIMemory.h"

#include <cstdint>

#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNUIAssets.h"
#include "ui/toolkit/HNUISprites.h"

namespace HN::UI {

namespace {

struct MemoryState {
    Platform::Engine::Runtime* runtime = nullptr;
    std::uint64_t unloadedToken = 0;
    // The unused-asset unload runs until the end of the frame that started it.
    int unloadFrame = -1;
    bool unloading = false;
    int unloadsStarted = 0;
};

MemoryState& State() {
    static MemoryState state;
    return state;
}

int CurrentFrame() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    return runtime != nullptr ? runtime->FrameCount() : 0;
}

}  // namespace

void HNUIMemory::Initialize(Platform::Engine::Runtime& runtime) {
    MemoryState& state = State();
    if (state.runtime == &runtime && Platform::Engine::Runtime::Current() == &runtime) {
        runtime.SceneUnloaded.Unsubscribe(state.unloadedToken);
    }
    state.runtime = &runtime;
    state.unloadedToken = runtime.SceneUnloaded.Subscribe([](Platform::Engine::Scene& scene) { OnSceneUnloaded(scene); });
    state.unloading = false;
    ReleaseCacheReferences();
}

void HNUIMemory::ReleaseCacheReferences() {
    HNUIAssets::ReleaseCacheReferences();
    HNNineSlice::ReleaseCacheReferences();
    HNUISprites::ReleaseCacheReferences();
}

void HNUIMemory::OnSceneUnloaded(Platform::Engine::Scene& scene) {
    (void)scene;
    ReleaseCacheReferences();
}

void HNUIMemory::OnLowMemory() {
    MemoryState& state = State();
    if (state.unloading && state.unloadFrame == CurrentFrame()) {
        return;
    }
    ReleaseCacheReferences();
    // Headless, unloading unused assets is dropping the store's kept loads.
    HNUIAssets::Store().ClearCache();
    state.unloading = true;
    state.unloadFrame = CurrentFrame();
    ++state.unloadsStarted;
}

int HNUIMemory::UnloadsStarted() {
    return State().unloadsStarted;
}

}  // namespace HN::UI
