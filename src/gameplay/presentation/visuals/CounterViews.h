#pragma once

#include <string>

#include "platform/engine/GameObject.h"

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Counters {

// What the counter visuals read of the kitchen's counters: their replicated
// state and where an item rests on them. The counters implement these; the
// visuals find them on their own object.

class ICuttingCounterView {
public:
    virtual ~ICuttingCounterView() = default;
    virtual bool IsChopping() const = 0;
    virtual int ChopProgress() const = 0;
    virtual int RequiredChops() const = 0;
    virtual Platform::Engine::Transform& HolderPoint() const = 0;
};

class ISinkCounterView {
public:
    virtual ~ISinkCounterView() = default;
    virtual bool IsWashing() const = 0;
    virtual float WashProgress01() const = 0;
    virtual int DirtyPlates() const = 0;
    virtual int CleanPlates() const = 0;
    virtual Platform::Engine::Transform& HolderPoint() const = 0;
};

class IStoveCounterView {
public:
    virtual ~IStoveCounterView() = default;
    virtual bool IsCooking() const = 0;
    virtual bool IsBurning() const = 0;
    virtual float CookProgress01() const = 0;
    // False for ovens, which never burn.
    virtual bool HasBurnPhase() const = 0;
    virtual Platform::Engine::Transform& HolderPoint() const = 0;
    // A server with no client of its own shows nothing.
    virtual bool IsDedicatedServer() const = 0;
};

// The first component on the object that offers the view, or null.
template <typename View>
View* FindCounterView(const Platform::Engine::GameObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* view = dynamic_cast<View*>(component.get())) {
            return view;
        }
    }
    return nullptr;
}

}  // namespace Hobnook::Gameplay::Counters
