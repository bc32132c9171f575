#include "platform/eos/PlatformInterface.h"

#include "platform/eos/PlatformCore.h"

namespace Platform::Eos {

PlatformInterface::PlatformInterface(PlatformOptions options, std::unique_ptr<IEosBackend> backend)
    : _core(std::make_unique<PlatformCore>(std::move(options), std::move(backend))),
      _connect(std::make_unique<ConnectInterface>(*_core)),
      _auth(std::make_unique<AuthInterface>(*_core)),
      _lobby(std::make_unique<LobbyInterface>(*_core)),
      _p2p(std::make_unique<P2PInterface>(*_core)),
      _rtc(std::make_unique<RTCInterface>(*_core)) {}

PlatformInterface::~PlatformInterface() = default;

void PlatformInterface::Tick() {
    _core->Tick();
}

IEosBackend& PlatformInterface::Backend() {
    return _core->Backend();
}

const PlatformOptions& PlatformInterface::Options() const {
    return _core->Options();
}

}  // namespace Platform::Eos
