#pragma once

#include "platform/engine/Component.h"

namespace Platform::Audio {

// Where positioned sound is heard from. Headless it only marks its object:
// callers check that one exists and add one when none does.
class AudioListener : public Platform::Engine::Component {
public:
    // The first active and enabled listener of the running runtime; null when none.
    static AudioListener* Active();
};

}  // namespace Platform::Audio
