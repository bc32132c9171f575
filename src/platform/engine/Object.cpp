/*
 * Gives each engine object a numbered life record, marks that record dead when the object is
 * destructed, and passes destroy requests to the current runtime.
 */
#include "platform/engine/Object.h"

#include <atomic>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Platform::Engine {

namespace {

// Ids start at 1, so 0 is left as the value of a record not yet numbered. The atomic increment
// keeps ids distinct when objects are constructed on several threads.
int NextInstanceId() {
    static std::atomic<int> lastId{0};
    return ++lastId;
}

}  // namespace

Object::Object() : _life(std::make_shared<ObjectLife>()) {
    _life->instanceId = NextInstanceId();
}

Object::~Object() {
    _life->alive = false;
}

void Object::Destroy(Object* object) {
    if (object == nullptr) {
        return;
    }
    if (Runtime* runtime = Runtime::Current()) {
        runtime->Destroy(object);
        return;
    }
    // With no runtime the object is left undestroyed; the request is only logged.
    Log::Error("Destroy without a running runtime");
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr) {
        return;
    }
    if (Runtime* runtime = Runtime::Current()) {
        runtime->DestroyImmediate(object);
        return;
    }
    Log::Error("DestroyImmediate without a running runtime");
}

}  // namespace Platform::Engine
