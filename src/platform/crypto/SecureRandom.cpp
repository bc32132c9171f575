/*
 * Fills buffers from OpenSSL's random generator, reporting failure as false or as an exception.
 */
#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace Platform::Crypto {

bool SecureRandom::Fill(std::span<std::uint8_t> buffer) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        // RAND_bytes takes its length as an int, so larger buffers are filled in several chunks.
        // An empty buffer skips the loop and succeeds.
        const std::size_t chunk = std::min<std::size_t>(buffer.size() - done, INT_MAX);
        if (RAND_bytes(buffer.data() + done, static_cast<int>(chunk)) != 1) {
            return false;
        }
        done += chunk;
    }
    return true;
}

Bytes SecureRandom::Generate(std::size_t count) {
    Bytes bytes(count);
    if (!Fill(bytes)) {
        throw std::runtime_error("secure random generator failed");
    }
    return bytes;
}

}  // namespace Platform::Crypto
