/*
 * Creates and checks the two kinds of credential, both handled as text. A token is random bytes in
 * hex, and checking one means hashing it again and comparing with the stored hash. A password
 * record carries its own scheme, iteration count and salt, so PasswordMatches can split it, repeat
 * the derivation with those values and compare the hex results. No state is kept between calls,
 * and both checks end in ConstantTimeEqual.
 */
#include "BackendCredentials.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <charconv>
#include <stdexcept>
#include <vector>

#include "platform/crypto/Hex.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/crypto/Sha256.h"

namespace Hobnook::DevServer {
namespace {

using Platform::Crypto::Hex;

constexpr std::string_view RecordScheme = "pbkdf2-sha256";
// Upper limit for a count read from a record, so that a damaged one cannot keep a check computing
// for very long. A record made with a higher count would not match any password.
constexpr int MaxIterations = 10000000;
constexpr std::size_t HashBytes = 32;

// Makes a view without copying, so the text has to outlive it.
Platform::Crypto::ByteView BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Gives 32 bytes, the output size of SHA-256, or nothing when OpenSSL reports failure.
// HashPassword and PasswordMatches both go through here, so a change to the derivation makes
// existing records stop matching.
std::optional<std::vector<std::uint8_t>> Derive(std::string_view password, const std::vector<std::uint8_t>& salt,
                                                int iterations) {
    std::vector<std::uint8_t> out(HashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(out.size()),
                          out.data()) != 1) {
        return std::nullopt;
    }
    return out;
}

// Splits "a$b$c$d" into its four parts; none for another shape.
std::optional<std::vector<std::string_view>> SplitRecord(std::string_view record) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = record.find('$', start);
        parts.push_back(record.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    if (parts.size() != 4) {
        return std::nullopt;
    }
    return parts;
}

}  // namespace

std::string BackendCredentials::NewToken() {
    return Hex::Encode(Platform::Crypto::SecureRandom::Generate(TokenBytes));
}

std::string BackendCredentials::HashToken(std::string_view token) {
    const Platform::Crypto::Sha256::Digest digest = Platform::Crypto::Sha256::Hash(BytesOf(token));
    return Hex::Encode({digest.data(), digest.size()});
}

// The token is hashed first, so presenting the stored hash itself does not match.
bool BackendCredentials::TokenMatches(std::string_view token, std::string_view storedHash) {
    return !token.empty() && ConstantTimeEqual(HashToken(token), storedHash);
}

bool BackendCredentials::IsPasswordFormatValid(std::string_view password) {
    std::size_t codePoints = 0;
    for (const char c : password) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. The two bytes C3 A9 of
        // an accented e count once: C3 & C0 is C0, while A9 & C0 is 80.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++codePoints;
        }
    }
    return codePoints >= MinPasswordLength && codePoints <= MaxPasswordLength;
}

std::string BackendCredentials::HashPassword(std::string_view password, int iterations) {
    const Platform::Crypto::Bytes salt = Platform::Crypto::SecureRandom::Generate(SaltBytes);
    const std::vector<std::uint8_t> saltBytes(salt.begin(), salt.end());
    const std::optional<std::vector<std::uint8_t>> hash = Derive(password, saltBytes, iterations);
    if (!hash) {
        throw std::runtime_error("password hashing failed");
    }
    return std::string(RecordScheme) + "$" + std::to_string(iterations) + "$" + Hex::Encode(salt) + "$" +
           Hex::Encode({hash->data(), hash->size()});
}

bool BackendCredentials::PasswordMatches(std::string_view password, std::string_view record) {
    const std::optional<std::vector<std::string_view>> parts = SplitRecord(record);
    if (!parts || (*parts)[0] != RecordScheme) {
        return false;
    }
    int iterations = 0;
    const std::string_view count = (*parts)[1];
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), iterations);
    // The whole field must be a number: "1000x" stops before the end, and 99999999999 does not fit
    // an int and sets the error.
    if (error != std::errc() || end != count.data() + count.size() || iterations < 1 || iterations > MaxIterations) {
        return false;
    }
    const std::optional<Platform::Crypto::Bytes> salt = Hex::Decode((*parts)[2]);
    if (!salt || salt->empty()) {
        return false;
    }
    const std::optional<std::vector<std::uint8_t>> hash =
        Derive(password, std::vector<std::uint8_t>(salt->begin(), salt->end()), iterations);
    // Compared as hex text, so the stored hash has to be in the same letter case that Hex::Encode
    // writes.
    return hash && ConstantTimeEqual(Hex::Encode({hash->data(), hash->size()}), (*parts)[3]);
}

bool BackendCredentials::ConstantTimeEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Hobnook::DevServer
