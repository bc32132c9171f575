#include "telemetry/AnalyticsIds.h"

#include <array>
#include <cstdint>
#include <random>

#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"

namespace Hobnook::Telemetry {

std::string AnalyticsIds::NewHex32() {
    std::array<std::uint8_t, 16> bytes{};
    if (!Platform::Crypto::SecureRandom::Fill(bytes)) {
        // Analytics ids need only be unlikely to repeat; an id must never fail.
        std::random_device device;
        for (std::uint8_t& byte : bytes) {
            byte = static_cast<std::uint8_t>(device() & 0xFFu);
        }
    }
    return Platform::Crypto::Hex::Encode(bytes);
}

std::string AnalyticsIds::NewPrefixedId(std::string_view prefix) {
    return std::string(prefix) + NewHex32().substr(0, 12);
}

}  // namespace Hobnook::Telemetry
