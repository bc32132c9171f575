#include "platform/crypto/Aes.h"

#include "platform/crypto/AesCipherChoice.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>

namespace Platform::Crypto {

namespace {

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// One context per thread and direction, kept set up with the cipher, key
// and padding of its last message: making and freeing a context, or even
// setting one up from scratch (a new provider context and the key
// expansion), costs more than a small message's cipher work, and messages
// in a row nearly always share their key. A message under the same setup
// only sets its IV again.
class ThreadCipher {
public:
    static constexpr std::size_t MaxKeySize = 32;

    ThreadCipher() : _context(EVP_CIPHER_CTX_new()) {}
    ~ThreadCipher() { Forget(); }
    ThreadCipher(const ThreadCipher&) = delete;
    ThreadCipher& operator=(const ThreadCipher&) = delete;

    static ThreadCipher& For(bool encrypt) {
        thread_local ThreadCipher encryptor;
        thread_local ThreadCipher decryptor;
        return encrypt ? encryptor : decryptor;
    }

    // The context ready for a message; null when it could not be set up.
    EVP_CIPHER_CTX* Prepare(const EVP_CIPHER* cipher, ByteView key, const std::uint8_t* iv, bool encrypt,
                            bool padding) {
        if (_context == nullptr || key.size() > MaxKeySize) {
            return nullptr;
        }
        const int direction = encrypt ? 1 : 0;
        if (HasSetup(cipher, key, padding)) {
            if (EVP_CipherInit_ex(_context.get(), nullptr, nullptr, nullptr, iv, direction) == 1) {
                return _context.get();
            }
            Forget();
            return nullptr;
        }
        Forget();
        if (EVP_CipherInit_ex(_context.get(), cipher, nullptr, key.data(), iv, direction) != 1 ||
            EVP_CIPHER_CTX_set_padding(_context.get(), padding ? 1 : 0) != 1) {
            Forget();
            return nullptr;
        }
        _cipher = cipher;
        _padding = padding;
        std::copy(key.begin(), key.end(), _key.begin());
        _keySize = key.size();
        return _context.get();
    }

    // After a failed message: nothing of it is left for the next one, and
    // the key is wiped.
    void Forget() {
        if (_context != nullptr) {
            EVP_CIPHER_CTX_reset(_context.get());
        }
        OPENSSL_cleanse(_key.data(), _key.size());
        _keySize = 0;
        _cipher = nullptr;
    }

private:
    bool HasSetup(const EVP_CIPHER* cipher, ByteView key, bool padding) const {
        return _cipher == cipher && _padding == padding && _keySize == key.size() &&
               CRYPTO_memcmp(_key.data(), key.data(), key.size()) == 0;
    }

    CipherContext _context;
    const EVP_CIPHER* _cipher = nullptr;
    bool _padding = true;
    std::array<std::uint8_t, MaxKeySize> _key{};
    std::size_t _keySize = 0;
};

// Runs a whole message through one cipher direction into output (which must
// hold input.size() + BlockSize bytes); the bytes written, or empty on any
// failure, including a bad final block when decrypting.
std::optional<std::size_t> RunCipher(const EVP_CIPHER* cipher, ByteView key, const std::uint8_t* iv,
                                     ByteView input, bool encrypt, bool padding, std::uint8_t* output) {
    ThreadCipher& threadCipher = ThreadCipher::For(encrypt);
    EVP_CIPHER_CTX* context = threadCipher.Prepare(cipher, key, iv, encrypt, padding);
    if (context == nullptr) {
        return std::nullopt;
    }
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context, output, &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context, output + written, &finalWritten) != 1) {
        threadCipher.Forget();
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
