#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace Hobnook::DevServer {

// Signs and checks the storage addresses the backend hands out:
// "?exp=<unix seconds>&sig=<hex>", the signature an HMAC-SHA256 over the
// method, the path and the expiry with a key that lives only as long as
// the server runs. An address signed for PUT is no good for GET, and the
// other way round.
class PresignedUrlSigner {
public:
    enum class Verdict : int { Valid = 0, Forbidden = 1 };

    // A fresh random key.
    PresignedUrlSigner();
    explicit PresignedUrlSigner(Platform::Crypto::Bytes key);

    std::string Signature(std::string_view method, std::string_view path, std::int64_t expiresAt) const;
    // "exp=..&sig=.." for the path.
    std::string Query(std::string_view method, std::string_view path, std::int64_t expiresAt) const;
    // Forbidden when the query lacks either member, the expiry is not a
    // plain number or has passed, or the signature does not match.
    Verdict Check(std::string_view method, std::string_view path, std::string_view query, std::int64_t now) const;

private:
    Platform::Crypto::Bytes _key;
};

}  // namespace Hobnook::DevServer
