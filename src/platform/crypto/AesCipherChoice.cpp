/*
 * Maps an AES key length to an OpenSSL cipher for CBC or ECB. Each mode owns one static table of
 * three ciphers, filled on the first call and only read afterwards, so later calls cost no more
 * than a switch. The returned pointer belongs to that table, and callers must not free it.
 */
#include "platform/crypto/AesCipherChoice.h"

#include <array>

namespace Platform::Crypto {
namespace {

// A provider that cannot fetch leaves the built-in cipher in place, which works the same, only slower.
struct FetchedCiphers {
    std::array<EVP_CIPHER*, 3> fetched{};
    std::array<const EVP_CIPHER*, 3> byKeySize{};

    FetchedCiphers(const std::array<const char*, 3>& names, const std::array<const EVP_CIPHER*, 3>& builtIn) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            fetched[i] = EVP_CIPHER_fetch(nullptr, names[i], nullptr);
            byKeySize[i] = fetched[i] != nullptr ? fetched[i] : builtIn[i];
        }
    }
    // Frees only what was fetched. EVP_CIPHER_free accepts null, so a slot whose fetch failed
    // needs no check.
    ~FetchedCiphers() {
        for (EVP_CIPHER* cipher : fetched) {
            EVP_CIPHER_free(cipher);
        }
    }
    // A copy would free the same fetched ciphers a second time.
    FetchedCiphers(const FetchedCiphers&) = delete;
    FetchedCiphers& operator=(const FetchedCiphers&) = delete;

    const EVP_CIPHER* For(std::size_t keySize) const {
        switch (keySize) {
            case 16:
                return byKeySize[0];
            case 24:
                return byKeySize[1];
            case 32:
                return byKeySize[2];
            default:
                return nullptr;
        }
    }
};

}  // namespace

const EVP_CIPHER* AesCipherChoice::Cbc(std::size_t keySize) {
    // The order must be 128, 192, 256, because For picks a slot by position.
    static const FetchedCiphers ciphers({"AES-128-CBC", "AES-192-CBC", "AES-256-CBC"},
                                        {EVP_aes_128_cbc(), EVP_aes_192_cbc(), EVP_aes_256_cbc()});
    return ciphers.For(keySize);
}

const EVP_CIPHER* AesCipherChoice::Ecb(std::size_t keySize) {
    static const FetchedCiphers ciphers({"AES-128-ECB", "AES-192-ECB", "AES-256-ECB"},
                                        {EVP_aes_128_ecb(), EVP_aes_192_ecb(), EVP_aes_256_ecb()});
    return ciphers.For(keySize);
}

}  // namespace Platform::Crypto
