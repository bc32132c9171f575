#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Component.h"

namespace Platform::Eos {
class PlatformInterface;
}

namespace Hobnook::Net::Transports {

// The scene object that owns the online-services platform: it makes the
// platform when it wakes (through the factory the app installed), ticks it
// once a frame so that answers and notifications arrive on the main
// thread, and hosts the login routines, which therefore outlive the scene
// that started them when the object is kept across loads.
class EosPlatformManager : public Platform::Engine::Component {
public:
    using PlatformFactory = std::function<std::unique_ptr<Platform::Eos::PlatformInterface>()>;

    ~EosPlatformManager() override;

    // How managers made from now on get their platform; none leaves them without one.
    static void SetPlatformFactory(PlatformFactory factory);
    static bool HasPlatformFactory();

    // A platform given directly (the app's own, or a test's).
    void UsePlatform(std::unique_ptr<Platform::Eos::PlatformInterface> platform);
    Platform::Eos::PlatformInterface* Platform() const { return _platform.get(); }

    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<Platform::Eos::PlatformInterface> _platform;
};

}  // namespace Hobnook::Net::Transports
