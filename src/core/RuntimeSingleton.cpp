/*
 * Hands an object to the current runtime to keep; without a runtime the object is not kept and no
 * error is reported.
 */
#include "core/RuntimeSingleton.h"

#include "platform/engine/Runtime.h"

namespace Hobnook::Core {

void RuntimeSingleton::Persist(Platform::Engine::GameObject* object) {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (object == nullptr || runtime == nullptr) {
        return;
    }
    runtime->DontDestroyOnLoad(object);
}

}  // namespace Hobnook::Core
