/*
 * Encrypts single blocks through one OpenSSL context that is keyed in the constructor and reused
 * by each Encrypt call. Encrypt never finalises the context, so it stays ready for the next block.
 */
#include "platform/crypto/AesBlockEncryptor.h"

#include "platform/crypto/AesCipherChoice.h"

#include <openssl/evp.h>

namespace Platform::Crypto {

// A null context marks an encryptor that is not valid; EVP_CIPHER_CTX_free accepts null, so the
// destructor needs no check.
struct AesBlockEncryptor::State {
    EVP_CIPHER_CTX* context = nullptr;
    ~State() { EVP_CIPHER_CTX_free(context); }
};

AesBlockEncryptor::AesBlockEncryptor(ByteView key) : _state(std::make_unique<State>()) {
    const EVP_CIPHER* cipher = AesCipherChoice::Ecb(key.size());
    if (cipher == nullptr) {
        return;
    }
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (context == nullptr) {
        return;
    }
    if (EVP_EncryptInit_ex(context, cipher, nullptr, key.data(), nullptr) != 1) {
        EVP_CIPHER_CTX_free(context);
        return;
    }
    EVP_CIPHER_CTX_set_padding(context, 0);
    // Stored only once the key is set, so a non-null context is always a keyed one.
    _state->context = context;
}

// Defined here because unique_ptr needs the complete State to delete it.
AesBlockEncryptor::~AesBlockEncryptor() = default;

bool AesBlockEncryptor::IsValid() const {
    return _state->context != nullptr;
}

std::optional<Aes::Block> AesBlockEncryptor::Encrypt(ByteView block) {
    if (!IsValid() || block.size() != Aes::BlockSize) {
        return std::nullopt;
    }
    Aes::Block result{};
    int written = 0;
    if (EVP_EncryptUpdate(_state->context, result.data(), &written, block.data(),
                          static_cast<int>(block.size())) != 1 ||
        written != static_cast<int>(Aes::BlockSize)) {
        return std::nullopt;
    }
    return result;
}

}  // namespace Platform::Crypto
