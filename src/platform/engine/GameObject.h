#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace Platform::Engine {

class Scene;
class Transform;
struct ObjectTemplate;

// A node of a scene: a name, an active flag, a layer and a tag, a transform,
// and the components that give it behaviour. Owned by the Runtime; create with
// Create or Instantiate, remove with Object::Destroy.
class GameObject : public Object {
public:
    ~GameObject() override;

    // A new empty object in the active scene (under parent when given, keeping
    // the parent-relative identity pose).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // A new object from a template (see ObjectTemplate), under parent when given;
    // worldPositionStays treats the template's own pose as a world pose.
    static GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    // The first active object with exactly this name in any loaded scene.
    static GameObject* Find(const std::string& name);
    // The first object with exactly this name, active or not.
    static GameObject* FindIncludingInactive(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    // Neither saved nor shown in tools; the game only records it.
    bool HideAndDontSave() const { return _hideAndDontSave; }
    void SetHideAndDontSave(bool hidden) { _hideAndDontSave = hidden; }

    Transform& GetTransform() { return *_transform; }
    const Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const;

    // Adds a component made from the arguments. Its Awake (and OnEnable) run
    // at once when the object is active, unless a scene or template is being built.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Self first, then children depth-first in sibling order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    std::string LogContextName() const override { return _name; }

private:
    friend class Runtime;
    friend class Component;
    friend class Transform;

    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component);

    // Hierarchy steps for the templates below, which must not need Transform's definition.
    int ChildObjectCount() const;
    const GameObject& ChildObject(int index) const;
    const GameObject* ParentObject() const;

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    int _layer = 0;
    std::string _tag = "Untagged";
    bool _hideAndDontSave = false;
    int _sceneHandle = 0;  // the scene of the root object
    bool _destroying = false;
    bool _destroyQueued = false;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

// ----- templates -----

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
    std::unique_ptr<T> component(new T(std::forward<Args>(args)...));
    T* raw = component.get();
    raw->_frameCallbacks = Component::FrameCallbacksOf<T>();
    Attach(std::move(component));
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (T* typed = dynamic_cast<T*>(component.get()); typed != nullptr && component->IsAlive()) {
            return typed;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (T* typed = dynamic_cast<T*>(component.get()); typed != nullptr && component->IsAlive()) {
            found.push_back(typed);
        }
    }
    return found;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeInHierarchy) {
        return;
    }
    for (const auto& component : _components) {
        if (T* typed = dynamic_cast<T*>(component.get()); typed != nullptr && component->IsAlive()) {
            found.push_back(typed);
            if (firstOnly) {
                return;
            }
        }
    }
    const int childCount = ChildObjectCount();
    for (int i = 0; i < childCount; ++i) {
        ChildObject(i).CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty()) {
            return;
        }
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object != nullptr; object = object->ParentObject()) {
        if (!includeInactive && !object->ActiveInHierarchy()) {
            continue;
        }
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace Platform::Engine

// Most users of scene objects also want their transforms.
#include "platform/engine/Transform.h"
