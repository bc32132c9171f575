#include "platform/crypto/Aes.h"

#include "platform/crypto/AesCipherChoice.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace Platform::Crypto {

namespace {

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Runs a whole message through one cipher direction; empty on any failure,
// including a bad final block when decrypting.
std::optional<Bytes> RunCipher(const EVP_CIPHER* cipher, ByteView key, const std::uint8_t* iv, ByteView input,
                               bool encrypt, bool padding) {
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) {
        return std::nullopt;
    }
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    EVP_CIPHER_CTX_set_padding(context.get(), padding ? 1 : 0);

    Bytes output(input.size() + Aes::BlockSize);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

}  // namespace

bool Aes::IsValidKeySize(std::size_t keySize) {
    return AesCipherChoice::Cbc(keySize) != nullptr;
}

std::optional<Bytes> Aes::CbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
    const EVP_CIPHER* cipher = AesCipherChoice::Cbc(key.size());
    if (cipher == nullptr || iv.size() != BlockSize) {
        return std::nullopt;
    }
    return RunCipher(cipher, key, iv.data(), plain, true, true);
}

std::optional<Bytes> Aes::CbcDecrypt(ByteView key, ByteView iv, ByteView cipherText) {
    const EVP_CIPHER* cipher = AesCipherChoice::Cbc(key.size());
    if (cipher == nullptr || iv.size() != BlockSize) {
        return std::nullopt;
    }
    if (cipherText.empty() || cipherText.size() % BlockSize != 0) {
        return std::nullopt;
    }
    return RunCipher(cipher, key, iv.data(), cipherText, false, true);
}

std::optional<Aes::Block> Aes::EncryptBlock(ByteView key, ByteView block) {
    const EVP_CIPHER* cipher = AesCipherChoice::Ecb(key.size());
    if (cipher == nullptr || block.size() != BlockSize) {
        return std::nullopt;
    }
    std::optional<Bytes> output = RunCipher(cipher, key, nullptr, block, true, false);
    if (!output || output->size() != BlockSize) {
        return std::nullopt;
    }
    Block result{};
    std::copy(output->begin(), output->end(), result.begin());
    return result;
}

}  // namespace Platform::Crypto
