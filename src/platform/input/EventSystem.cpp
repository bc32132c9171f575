/*
 * Keeps a process-wide list of UI raycasters and merges their hits into one list, topmost first.
 * The list is static rather than part of an EventSystem, so registrations outlast a single
 * instance until they are removed or cleared.
 */
#include "platform/input/EventSystem.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Platform::Input {
namespace {

struct RegisteredRaycaster {
    std::uint64_t id;
    EventSystem::Raycaster raycaster;
};

std::vector<RegisteredRaycaster>& Raycasters() {
    static std::vector<RegisteredRaycaster> raycasters;
    return raycasters;
}

std::uint64_t s_lastRaycasterId = 0;

}  // namespace

EventSystem* EventSystem::Current() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    return runtime != nullptr ? runtime->FindFirstObjectOfType<EventSystem>(true) : nullptr;
}

EventSystem* EventSystem::EnsureExists() {
    if (EventSystem* existing = Current()) {
        return existing;
    }
    return Platform::Engine::GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

std::uint64_t EventSystem::AddRaycaster(Raycaster raycaster) {
    // Ids start at 1 and are not reused, even after ClearRaycasters, so an old id cannot remove a
    // newer entry.
    const std::uint64_t id = ++s_lastRaycasterId;
    Raycasters().push_back({id, std::move(raycaster)});
    return id;
}

void EventSystem::RemoveRaycaster(std::uint64_t id) {
    std::erase_if(Raycasters(), [id](const RegisteredRaycaster& entry) { return entry.id == id; });
}

void EventSystem::ClearRaycasters() {
    Raycasters().clear();
}

std::vector<UiRaycastHit> EventSystem::RaycastAll(Platform::Engine::Vector2 screenPoint) const {
    std::vector<UiRaycastHit> hits;
    // Iterating over a copy lets a raycaster add or remove entries during its own call.
    const std::vector<RegisteredRaycaster> snapshot = Raycasters();
    for (const RegisteredRaycaster& entry : snapshot) {
        // A raycaster that throws is logged and loses only its own hits; the others still run.
        try {
            for (const UiRaycastHit& hit : entry.raycaster(screenPoint)) {
                if (hit.gameObject != nullptr) {
                    hits.push_back(hit);
                }
            }
        } catch (const std::exception& error) {
            Platform::Engine::Log::Error(std::string("UI raycaster failed: ") + error.what(), this);
        }
    }
    // Higher sortingOrder comes first, then higher depth: (2, 0) precedes (1, 9). The stable sort
    // keeps full ties in registration order.
    std::stable_sort(hits.begin(), hits.end(), [](const UiRaycastHit& a, const UiRaycastHit& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder > b.sortingOrder;
        }
        return a.depth > b.depth;
    });
    return hits;
}

}  // namespace Platform::Input
