#pragma once

#include <string>

#include "platform/engine/GameObject.h"

namespace Hobnook::Core {

// Run-wide service objects: made once under a bracketed name ("[UIManager]")
// and kept across every scene load.
class RuntimeSingleton {
public:
    // A new object with this name, kept across scene loads, carrying a new T.
    template <typename T>
    static T* Create(const std::string& name) {
        Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create(name);
        Persist(object);
        return object->AddComponent<T>();
    }

    // Keeps the object (its root, when it has a parent) across scene loads.
    // Nothing without an object or a running runtime.
    static void Persist(Platform::Engine::GameObject* object);
};

}  // namespace Hobnook::Core
