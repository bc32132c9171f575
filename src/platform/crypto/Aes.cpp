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

// One context per thread, set up again for every message: making and
// freeing one costs more than a small message's cipher work.
EVP_CIPHER_CTX* ThreadContext() {
    thread_local CipherContext context(EVP_CIPHER_CTX_new());
    return context.get();
}

// Runs a whole message through one cipher direction into output (which must
// hold input.size() + BlockSize bytes); the bytes written, or empty on any
// failure, including a bad final block when decrypting.
std::optional<std::size_t> RunCipher(const EVP_CIPHER* cipher, ByteView key, const std::uint8_t* iv,
                                     ByteView input, bool encrypt, bool padding, std::uint8_t* output) {
    EVP_CIPHER_CTX* context = ThreadContext();
    if (context == nullptr) {
        return std::nullopt;
    }
    if (EVP_CipherInit_ex(context, cipher, nullptr, key.data(), iv, encrypt ? 1 : 0) != 1) {
        EVP_CIPHER_CTX_reset(context);
        return std::nullopt;
    }
    EVP_CIPHER_CTX_set_padding(context, padding ? 1 : 0);
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context, output, &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context, output + written, &finalWritten) != 1) {
        // A failed message leaves nothing behind for the next one.
        EVP_CIPHER_CTX_reset(context);
        return std::nullopt;
    }
    return static_cast<std::size_t>(written + finalWritten);
}

std::optional<Bytes> RunCipher(const EVP_CIPHER* cipher, ByteView key, const std::uint8_t* iv, ByteView input,
                               bool encrypt, bool padding) {
    Bytes output(input.size() + Aes::BlockSize);
    const std::optional<std::size_t> written = RunCipher(cipher, key, iv, input, encrypt, padding, output.data());
    if (!written) {
        return std::nullopt;
    }
    output.resize(*written);
    return output;
}

bool CanDecrypt(const EVP_CIPHER* cipher, ByteView iv, ByteView cipherText) {
    return cipher != nullptr && iv.size() == Aes::BlockSize && !cipherText.empty() &&
           cipherText.size() % Aes::BlockSize == 0;
}

}  // namespace

bool Aes::IsValidKeySize(std::size_t keySize) {
    return AesCipherChoice::Cbc(keySize) != nullptr;
}

std::optional<Bytes> Aes::CbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
    Bytes cipherText;
    if (!CbcEncryptAppend(key, iv, plain, cipherText)) {
        return std::nullopt;
    }
    return cipherText;
}

std::optional<Bytes> Aes::CbcDecrypt(ByteView key, ByteView iv, ByteView cipherText) {
    const EVP_CIPHER* cipher = AesCipherChoice::Cbc(key.size());
    if (!CanDecrypt(cipher, iv, cipherText)) {
        return std::nullopt;
    }
    return RunCipher(cipher, key, iv.data(), cipherText, false, true);
}

bool Aes::CbcEncryptAppend(ByteView key, ByteView iv, ByteView plain, Bytes& out) {
    const EVP_CIPHER* cipher = AesCipherChoice::Cbc(key.size());
    if (cipher == nullptr || iv.size() != BlockSize) {
        return false;
    }
    const std::size_t start = out.size();
    out.resize(start + plain.size() + BlockSize);
    const std::optional<std::size_t> written = RunCipher(cipher, key, iv.data(), plain, true, true, out.data() + start);
    out.resize(written ? start + *written : start);
    return written.has_value();
}

bool Aes::CbcDecryptInto(ByteView key, ByteView iv, ByteView cipherText, std::string& plain) {
    plain.clear();
    const EVP_CIPHER* cipher = AesCipherChoice::Cbc(key.size());
    if (!CanDecrypt(cipher, iv, cipherText)) {
        return false;
    }
    plain.resize(cipherText.size() + BlockSize);
    const std::optional<std::size_t> written = RunCipher(cipher, key, iv.data(), cipherText, false, true,
                                                         reinterpret_cast<std::uint8_t*>(plain.data()));
    plain.resize(written.value_or(0));
    return written.has_value();
}

std::optional<std::size_t> Aes::CbcDecryptInPlace(ByteView key, ByteView iv, std::span<std::uint8_t> data) {
    const EVP_CIPHER* cipher = AesCipherChoice::Cbc(key.size());
    if (!CanDecrypt(cipher, iv, data)) {
        return std::nullopt;
    }
    // The cipher may write where it reads: output never runs ahead of input,
    // and the held-back last block is finished from the context's own copy.
    return RunCipher(cipher, key, iv.data(), data, false, true, data.data());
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
