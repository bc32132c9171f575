#pragma once

#include <memory>
#include <string>

namespace Platform::Engine {

// The part of an engine object that outlives it: handles keep it to learn that
// the object is gone, while its id stays a usable map key.
struct ObjectLife {
    int instanceId = 0;
    bool alive = true;
};

// The base of everything the runtime owns and destroys: scene objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the process lifetime; never reused.
    int GetInstanceId() const { return _life->instanceId; }
    bool IsAlive() const { return _life->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

    // How log lines about this object name it.
    virtual std::string LogContextName() const { return "#" + std::to_string(GetInstanceId()); }

    // Destroys at the end of the current frame while the game is playing, at once otherwise.
    static void Destroy(Object* object);
    // Destroys at once, even mid-frame.
    static void DestroyImmediate(Object* object);

protected:
    friend class Runtime;
    void MarkDead() { _life->alive = false; }

private:
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace Platform::Engine
