/*
 * Looks for the listener through the current runtime afresh on each call and caches nothing, so
 * switching a listener on or off shows at the next call.
 */
#include "platform/audio/AudioListener.h"

#include "platform/engine/Runtime.h"

namespace Platform::Audio {

AudioListener* AudioListener::Active() {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    for (AudioListener* listener : runtime->FindObjectsOfType<AudioListener>()) {
        if (listener->IsActiveAndEnabled()) {
            return listener;
        }
    }
    return nullptr;
}

}  // namespace Platform::Audio
