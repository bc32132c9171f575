#pragma once

#include "net/transports/reliable_udp/FilterResult.h"
#include "net/transports/reliable_udp/ISignatureProvider.h"
#include "net/transports/reliable_udp/QuorvelConnection.h"
#include "net/transports/reliable_udp/UtcClock.h"

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

namespace QuorvelSocket::Core {

// The admission filter every received datagram passes first, and the blacklist. Safe from
// every receive thread at once.
class SecurityProvider {
public:
    static constexpr std::uint64_t UnsetSignature = 0;

    struct NewPeerVerdict {
        FilterResult Result = FilterResult::Allowed;
        std::uint64_t Signature = UnsetSignature;
    };

    // Throws ArgumentNullError ("signatureProvider") without a provider. Rate limits of 0 are off.
    SecurityProvider(std::shared_ptr<ISignatureProvider> signatureProvider,
                     std::uint32_t maximumPacketsPerSecond, std::uint32_t maximumBytesPerSecond,
                     std::uint32_t maximumPacketSize);

    const std::shared_ptr<ISignatureProvider>& SignatureProvider() const { return _signatureProvider; }

    // The provider's signature, or 0 when it has none.
    std::uint64_t ComputeSignature(const IPEndPoint* endPoint,
                                   std::span<const std::uint8_t> handshakePayload) const;

    bool IsBlacklisted(std::uint64_t signature) const;
    void AddToBlacklist(std::uint64_t signature);
    // Refused until `clock` reaches `expiresTicks` (then forgotten); the permanent list wins.
    void AddToBlacklistUntil(std::uint64_t signature, std::int64_t expiresTicks);
    // The clock the expiring entries are read against; none: they never expire.
    void UseClock(const IUtcClock* clock) { _clock = clock; }
    bool RemoveFromBlacklist(std::uint64_t signature);

    // A datagram from an endpoint without a connection: signature, then blacklist, then size.
    NewPeerVerdict InspectNew(const IPEndPoint& endPoint, std::size_t packetLength) const;

    // A datagram from a connected peer: size, then packet rate, then byte rate. The counters
    // grow before the comparison, so a peer above a limit stays refused until the window
    // restarts. The blacklist is not consulted.
    FilterResult InspectEstablished(Connections::QuorvelConnection& connection,
                                    std::size_t packetLength) const;

private:
    bool IsOversized(std::size_t packetLength) const;

    std::shared_ptr<ISignatureProvider> _signatureProvider;
    mutable std::shared_mutex _blacklistLock;
    std::unordered_set<std::uint64_t> _blacklist;
    std::unordered_map<std::uint64_t, std::int64_t> _expiringBlacklist;
    const IUtcClock* _clock = nullptr;
    std::uint32_t _maximumPacketsPerSecond;
    std::uint32_t _maximumBytesPerSecond;
    std::uint32_t _maximumPacketSize;
};

}  // namespace QuorvelSocket::Core
