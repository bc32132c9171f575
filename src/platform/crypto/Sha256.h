#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/crypto/Bytes.h"

namespace Platform::Crypto {

// SHA-256, in one call or fed in pieces (large files, content hashes built
// from several fields).
class Sha256 {
public:
    static constexpr std::size_t DigestSize = 32;
    using Digest = std::array<std::uint8_t, DigestSize>;

    static Digest Hash(ByteView data);

    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(ByteView data);
    // Gives the digest of everything fed so far and starts over.
    Digest Finish();

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Platform::Crypto
