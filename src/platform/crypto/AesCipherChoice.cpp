#include "platform/crypto/AesCipherChoice.h"

namespace Platform::Crypto {

const EVP_CIPHER* AesCipherChoice::Cbc(std::size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

const EVP_CIPHER* AesCipherChoice::Ecb(std::size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            return nullptr;
    }
}

}  // namespace Platform::Crypto
