#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ObjectTemplate.h"

namespace Hobnook::Config {

// Where a character model comes from: a packaged object template, or a model
// already placed in the scene (under a player's "Model" child).
struct CharacterModelTemplate {
    const Platform::Engine::ObjectTemplate* objectTemplate = nullptr;
    Platform::Engine::Handle<Platform::Engine::GameObject> sceneObject;

    bool IsSet() const { return objectTemplate != nullptr || sceneObject.Get() != nullptr; }
    std::string Name() const {
        if (Platform::Engine::GameObject* placed = sceneObject.Get()) {
            return placed->Name();
        }
        return objectTemplate != nullptr ? objectTemplate->name : std::string();
    }
};

}  // namespace Hobnook::Config
