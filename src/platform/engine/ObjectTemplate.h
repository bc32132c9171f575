#pragma once

#include <functional>
#include <string>

namespace Platform::Engine {

class GameObject;

// A template of scene objects registered in code: Instantiate makes an object
// named name and lets build add its components and children. The components'
// Awake and OnEnable run after build returns, so build can configure them first.
struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject& root)> build;
};

}  // namespace Platform::Engine
