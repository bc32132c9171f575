#pragma once

#include <memory>

#include "platform/eos/AuthInterface.h"
#include "platform/eos/ConnectInterface.h"
#include "platform/eos/IEosBackend.h"
#include "platform/eos/LobbyInterface.h"
#include "platform/eos/P2PInterface.h"
#include "platform/eos/PlatformOptions.h"
#include "platform/eos/RTCInterface.h"

namespace Platform::Eos {

class PlatformCore;

// One started platform: the interfaces of the online services over one
// back end. Tick runs on the main thread once per frame; every answer
// and notification is delivered inside it.
class PlatformInterface {
public:
    PlatformInterface(PlatformOptions options, std::unique_ptr<IEosBackend> backend);
    ~PlatformInterface();
    PlatformInterface(const PlatformInterface&) = delete;
    PlatformInterface& operator=(const PlatformInterface&) = delete;

    void Tick();

    ConnectInterface& GetConnectInterface() { return *_connect; }
    AuthInterface& GetAuthInterface() { return *_auth; }
    LobbyInterface& GetLobbyInterface() { return *_lobby; }
    P2PInterface& GetP2PInterface() { return *_p2p; }
    RTCInterface& GetRTCInterface() { return *_rtc; }
    IEosBackend& Backend();
    const PlatformOptions& Options() const;

private:
    std::unique_ptr<PlatformCore> _core;
    std::unique_ptr<ConnectInterface> _connect;
    std::unique_ptr<AuthInterface> _auth;
    std::unique_ptr<LobbyInterface> _lobby;
    std::unique_ptr<P2PInterface> _p2p;
    std::unique_ptr<RTCInterface> _rtc;
};

}  // namespace Platform::Eos
