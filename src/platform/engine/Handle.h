#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/engine/Object.h"

namespace Platform::Engine {

// A reference to an engine object that tests as absent once the object is
// destroyed. Two handles are equal when they name the same object, dead or
// alive, so a handle stays a valid key in maps and sets until pruned.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : _object(object) {
        if (object != nullptr) {
            _life = object->Life();
        }
    }
    template <typename U>
    Handle(const Handle<U>& other) : _object(other.Raw()), _life(other.LifeBlock()) {}

    // The object, or nullptr once it is destroyed.
    T* Get() const { return IsAlive() ? _object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool IsAlive() const { return _life != nullptr && _life->alive; }
    explicit operator bool() const { return IsAlive(); }

    // 0 for an empty handle.
    int InstanceId() const { return _life != nullptr ? _life->instanceId : 0; }
    bool operator==(const Handle& other) const { return InstanceId() == other.InstanceId(); }
    bool operator!=(const Handle& other) const { return !(*this == other); }
    bool operator<(const Handle& other) const { return InstanceId() < other.InstanceId(); }

    // For conversions between handle types only; may point at freed memory.
    T* Raw() const { return _object; }
    const std::shared_ptr<ObjectLife>& LifeBlock() const { return _life; }

private:
    T* _object = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace Platform::Engine

template <typename T>
struct std::hash<Platform::Engine::Handle<T>> {
    size_t operator()(const Platform::Engine::Handle<T>& handle) const {
        return std::hash<int>()(handle.InstanceId());
    }
};
