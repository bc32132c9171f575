/*
 * Decides whether a datagram may go further and keeps the signatures that are refused. InspectNew
 * signs an unknown endpoint and looks it up, while InspectEstablished works on the rate counters
 * held by the connection itself. The permanent and the expiring list share one reader-writer lock,
 * so lookups run side by side and edits run alone.
 */
#include "net/transports/reliable_udp/SecurityProvider.h"

#include "net/transports/reliable_udp/Errors.h"

#include <algorithm>
#include <mutex>

namespace QuorvelSocket::Core {

SecurityProvider::SecurityProvider(std::shared_ptr<ISignatureProvider> signatureProvider,
                                   std::uint32_t maximumPacketsPerSecond,
                                   std::uint32_t maximumBytesPerSecond,
                                   std::uint32_t maximumPacketSize)
    : _signatureProvider(std::move(signatureProvider)),
      _maximumPacketsPerSecond(maximumPacketsPerSecond),
      _maximumBytesPerSecond(maximumBytesPerSecond),
      _maximumPacketSize(maximumPacketSize) {
    if (!_signatureProvider) {
        throw ArgumentNullError("signatureProvider");
    }
}

std::uint64_t SecurityProvider::ComputeSignature(
    const IPEndPoint* endPoint, std::span<const std::uint8_t> handshakePayload) const {
    // No signature and a signature of 0 look the same to the caller; InspectNew refuses both.
    return _signatureProvider->TryCompute(endPoint, handshakePayload).value_or(UnsetSignature);
}

bool SecurityProvider::IsBlacklisted(std::uint64_t signature) const {
    std::shared_lock lock(_blacklistLock);
    if (_blacklist.contains(signature)) {
        return true;
    }
    const auto expiring = _expiringBlacklist.find(signature);
    if (expiring == _expiringBlacklist.end()) {
        return false;
    }
    // An entry that expires at 100 still refuses at 99 and no longer at 100. The shared lock
    // forbids erasing it here, so stale entries wait for AddToBlacklistUntil.
    return _clock == nullptr || _clock->UtcNowTicks() < expiring->second;
}

void SecurityProvider::AddToBlacklistUntil(std::uint64_t signature, std::int64_t expiresTicks) {
    std::unique_lock lock(_blacklistLock);
    if (_clock != nullptr) {
        const std::int64_t now = _clock->UtcNowTicks();
        // Uses the same boundary as IsBlacklisted, so an entry still being refused is not dropped.
        std::erase_if(_expiringBlacklist, [now](const auto& entry) { return entry.second <= now; });
    }
    std::int64_t& expiry = _expiringBlacklist[signature];
    // A later call can extend a ban but not shorten it: 500 followed by 300 stays 500. A new entry
    // starts at 0.
    expiry = std::max(expiry, expiresTicks);
}

void SecurityProvider::AddToBlacklist(std::uint64_t signature) {
    std::unique_lock lock(_blacklistLock);
    _blacklist.insert(signature);
}

bool SecurityProvider::RemoveFromBlacklist(std::uint64_t signature) {
    std::unique_lock lock(_blacklistLock);
    // Erased in a statement of its own, because a single || expression would stop at the permanent
    // list and leave the timed entry in force.
    const bool expiring = _expiringBlacklist.erase(signature) > 0;
    return (_blacklist.erase(signature) > 0) || expiring;
}

bool SecurityProvider::IsOversized(std::size_t packetLength) const {
    // An empty datagram gets the same verdict as one that is too long.
    return packetLength < 1 || packetLength > _maximumPacketSize;
}

SecurityProvider::NewPeerVerdict SecurityProvider::InspectNew(const IPEndPoint& endPoint,
                                                              std::size_t packetLength) const {
    NewPeerVerdict verdict;
    const std::optional<std::uint64_t> signature = _signatureProvider->TryCompute(&endPoint, {});
    if (!signature || *signature == UnsetSignature) {
        verdict.Result = FilterResult::SignatureFailure;
        return verdict;
    }
    verdict.Signature = *signature;
    // The blacklist comes before the size, so a listed peer is reported as such at any length.
    if (IsBlacklisted(*signature)) {
        verdict.Result = FilterResult::Blacklisted;
    } else if (IsOversized(packetLength)) {
        verdict.Result = FilterResult::Oversized;
    }
    return verdict;
}

FilterResult SecurityProvider::InspectEstablished(Connections::QuorvelConnection& connection,
                                                  std::size_t packetLength) const {
    if (IsOversized(packetLength)) {
        return FilterResult::Oversized;
    }
    // A limit of 0 short-circuits the call, so the connection's counter does not grow either.
    if (_maximumPacketsPerSecond != 0 && !connection.AllowReceivePacket(_maximumPacketsPerSecond)) {
        return FilterResult::RateLimited;
    }
    // Packets refused above do not reach the byte counter.
    if (_maximumBytesPerSecond != 0 &&
        !connection.AllowReceiveBytes(static_cast<std::uint32_t>(packetLength), _maximumBytesPerSecond)) {
        return FilterResult::RateLimited;
    }
    return FilterResult::Allowed;
}

}  // namespace QuorvelSocket::Core
