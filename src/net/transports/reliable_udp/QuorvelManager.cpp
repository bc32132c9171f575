/*
 * Builds the shared engine core and exposes its event slots by reference, so handlers added
 * through this handle land in the core itself.
 */
#include "net/transports/reliable_udp/QuorvelManager.h"

namespace QuorvelSocket::Core {

QuorvelManager::QuorvelManager(std::shared_ptr<QuorvelConfig> config, const IUtcClock* clock)
    : _core(std::make_shared<QuorvelManagerCore>(std::move(config), clock)),
      PacketReceived(_core->PacketReceived),
      PacketSent(_core->PacketSent),
      ConnectionEstablished(_core->ConnectionEstablished),
      ConnectionClosed(_core->ConnectionClosed),
      ConnectionFailed(_core->ConnectionFailed),
      ViolationDetected(_core->ViolationDetected),
      UnhandledException(_core->UnhandledException),
      UnknownPacketReceived(_core->UnknownPacketReceived) {}

QuorvelManager::~QuorvelManager() {
    // The stop comes first; loops let go at its bound may still raise events, and find empty
    // slots.
    _core->Dispose();
    _core->ClearHandlers();
}

}  // namespace QuorvelSocket::Core
