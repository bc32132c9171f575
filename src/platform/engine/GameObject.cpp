/*
 * Implements scene nodes that own their components and leave creation, lookup and activation to
 * the current Runtime. The static functions forward to it and return null when none is running.
 * Changes to an object are stored in the object first and reported to the Runtime afterwards, so
 * it sees the finished state. Parent and child steps go through the Transform, which holds the
 * hierarchy.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Platform::Engine {

// The transform is stored directly and not through Attach, so the Runtime gets no OnComponentAdded
// for it. _transform points into the element owned by _components and is valid as long as that
// element is.
GameObject::GameObject(std::string name) : _name(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

// Members are destroyed after this body, so every component is already marked dead before the
// first one is freed.
GameObject::~GameObject() {
    MarkDead();
    for (const auto& component : _components) {
        component->MarkDead();
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        Log::Error("GameObject::Create without a running runtime");
        return nullptr;
    }
    return runtime->CreateObject(std::move(name), parent);
}

GameObject* GameObject::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent,
                                    bool worldPositionStays) {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        Log::Error("GameObject::Instantiate without a running runtime");
        return nullptr;
    }
    return runtime->Instantiate(objectTemplate, parent, worldPositionStays);
}

GameObject* GameObject::Find(const std::string& name) {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindObject(name, false) : nullptr;
}

GameObject* GameObject::FindIncludingInactive(const std::string& name) {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindObject(name, true) : nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    const Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindObjectWithTag(tag) : nullptr;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again returns early and does not notify the Runtime.
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    if (Runtime* runtime = Runtime::Current()) {
        runtime->OnActiveChanged(this);
    }
}

Scene* GameObject::GetScene() const {
    const Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    // The scene handle is kept on the root object, so climb there first. A root whose handle
    // matches no loaded scene gives null.
    const GameObject* root = this;
    while (root->ParentObject() != nullptr) {
        root = root->ParentObject();
    }
    for (Scene* scene : runtime->LoadedScenes()) {
        if (scene->Handle() == root->_sceneHandle) {
            return scene;
        }
    }
    return nullptr;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    // Taken before the move empties the unique_ptr. The Runtime is told last, when the component
    // has its object and is owned by it.
    Component* raw = component.get();
    _components.push_back(std::move(component));
    if (Runtime* runtime = Runtime::Current()) {
        runtime->OnComponentAdded(raw);
    }
    return raw;
}

int GameObject::ChildObjectCount() const {
    return _transform->ChildCount();
}

// The child is dereferenced without a check, so index must lie from 0 to ChildObjectCount() - 1.
const GameObject& GameObject::ChildObject(int index) const {
    return _transform->GetChild(index)->GetGameObject();
}

const GameObject* GameObject::ParentObject() const {
    const Transform* parent = _transform->Parent();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

}  // namespace Platform::Engine
