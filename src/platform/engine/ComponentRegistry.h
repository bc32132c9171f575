#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/Component.h"

namespace Platform::Engine {

// Every live component of one type, in engine order, kept up to date by the
// runtime as components are added and destroyed, so that code running every
// frame finds them without walking the scene.
class ComponentRegistryBase {
public:
    virtual ~ComponentRegistryBase() = default;

    // Takes the component when it is of the registry's type.
    virtual void Offer(Component* component) = 0;
    // Lets go of the component (nothing happens when it was never taken).
    virtual void Withdraw(Component* component) = 0;

protected:
    // A new small number for each registry type, the registry's place in the runtime.
    static int NextTypeSlot();
};

template <typename T>
class ComponentRegistry final : public ComponentRegistryBase {
public:
    static int TypeSlot() {
        static const int slot = NextTypeSlot();
        return slot;
    }

    const std::vector<T*>& Items() const { return _items; }
    // The same components as Items, seen as components (T may be an interface).
    const std::vector<Component*>& AsComponents() const { return _components; }

    void Offer(Component* component) override {
        if (T* typed = dynamic_cast<T*>(component)) {
            _items.push_back(typed);
            _components.push_back(component);
        }
    }

    void Withdraw(Component* component) override {
        // Searched from the back: what was made last tends to go first.
        const auto found = std::find(_components.rbegin(), _components.rend(), component);
        if (found == _components.rend()) {
            return;
        }
        const auto index = static_cast<std::ptrdiff_t>(std::distance(found, _components.rend()) - 1);
        _components.erase(_components.begin() + index);
        _items.erase(_items.begin() + index);
    }

private:
    std::vector<T*> _items;
    std::vector<Component*> _components;
};

}  // namespace Platform::Engine
