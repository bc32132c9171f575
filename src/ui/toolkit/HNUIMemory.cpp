/*
 * Empties the UI's caches at the two moments when art may become unused: a scene unload and a
 * low-memory call. Both paths lead to ReleaseCacheReferences, and low memory goes on to clear the
 * resource store. One static record holds the watched runtime, the registered releases and the
 * state of the unload; Initialize must have run before scene unloads are heard.
 */
#include "ui/toolkit/HNUIMemory.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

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
    // Stays true once the unload's frame is over; the comparison with unloadFrame tells whether it
    // still counts.
    bool unloading = false;
    int unloadsStarted = 0;
    // A vector rather than a map, since releases run in the order they were registered.
    std::vector<std::pair<std::string, std::function<void()>>> releases;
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
    // Calling again for the same live runtime first drops the old subscription, or each scene
    // unload would empty the caches twice. The remembered pointer is only compared, as that
    // runtime may be gone by now.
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
    // A copy: a release may register or remove one.
    const auto releases = State().releases;
    for (const auto& [name, release] : releases) {
        release();
    }
}

void HNUIMemory::RegisterCacheRelease(const std::string& name, std::function<void()> release) {
    if (!release) {
        UnregisterCacheRelease(name);
        return;
    }
    auto& releases = State().releases;
    const auto found = std::find_if(releases.begin(), releases.end(),
                                    [&name](const auto& entry) { return entry.first == name; });
    if (found != releases.end()) {
        // Replaced in place, so the name keeps its turn in the order.
        found->second = std::move(release);
    } else {
        releases.emplace_back(name, std::move(release));
    }
}

void HNUIMemory::UnregisterCacheRelease(const std::string& name) {
    auto& releases = State().releases;
    releases.erase(std::remove_if(releases.begin(), releases.end(),
                                  [&name](const auto& entry) { return entry.first == name; }),
                   releases.end());
}

bool HNUIMemory::HasCacheRelease(const std::string& name) {
    const auto& releases = State().releases;
    return std::any_of(releases.begin(), releases.end(), [&name](const auto& entry) { return entry.first == name; });
}

void HNUIMemory::OnSceneUnloaded(Platform::Engine::Scene& scene) {
    (void)scene;
    ReleaseCacheReferences();
}

void HNUIMemory::OnLowMemory() {
    MemoryState& state = State();
    // A second call in frame 7 does nothing, while one in frame 8 starts a new unload.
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
