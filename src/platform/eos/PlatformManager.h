#pragma once

#include "platform/engine/Component.h"

namespace Platform::Eos {

// The scene component that carries the online-services platform: once
// initialised as the PlatformHost's owner it ticks the platform every frame,
// so every answer and notification arrives during its Update, and code that
// waits on the platform runs its routines on it. Kept on a persistent object.
class PlatformManager : public Engine::Component {
public:
    // Starts the platform if need be and takes it over; false when another
    // manager has it.
    bool InitializePlatform();
    bool OwnsPlatform() const;

    void Update() override;
    void OnDestroy() override;
};

}  // namespace Platform::Eos
