/*
 * Builds encrypted save containers and masked values for the import tests. MakeContainer hashes
 * the password into a key, encrypts the text and puts the header in front, while Masked produces
 * the separately protected values that go inside that text. ContainerPassword joins a candidate
 * and a pepper into the password, so a test picks which device id opens the file. The options bend
 * single parts of the format, such as the padding or the stored length.
 */
#pragma once

// Builds the earlier edition's files for tests with OpenSSL directly, so the
// readers are checked against the library and not against themselves.

#include <openssl/evp.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace Hobnook::Save::Migration::Testing {

using Platform::Crypto::Bytes;

inline Bytes OpenSslMd5(std::string_view data) {
    // Sized for the largest digest OpenSSL has, then cut to the size reported, which is 16 bytes
    // for MD5.
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("EVP_Digest failed");
    }
    digest.resize(size);
    return digest;
}

inline std::string LowerHex(const Bytes& bytes) {
    std::string text;
    // Two digits and the terminating zero. The "%02x" keeps leading zeros, so byte 10 becomes "0a"
    // and a digest always gives 32 characters.
    char pair[3];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        text += pair;
    }
    return text;
}

// Takes the key and IV as bare pointers, so the caller must pass 32 and 16 bytes; their sizes are
// not checked. CFB works as a stream, so the result is as long as the input.
inline Bytes OpenSslCfb128Encrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    Bytes cipher(plain.size() + 16);
    int written = 0;
    int finalWritten = 0;
    const bool ok = EVP_EncryptInit_ex(context, EVP_aes_256_cfb128(), nullptr, key.data(), iv.data()) == 1 &&
                    EVP_EncryptUpdate(context, cipher.data(), &written, plain.data(),
                                      static_cast<int>(plain.size())) == 1 &&
                    EVP_EncryptFinal_ex(context, cipher.data() + written, &finalWritten) == 1;
    // Freed before the check, so the context is released on the throwing path too.
    EVP_CIPHER_CTX_free(context);
    if (!ok) {
        throw std::runtime_error("AES-256-CFB128 encryption failed");
    }
    cipher.resize(static_cast<std::size_t>(written + finalWritten));
    return cipher;
}

struct ContainerOptions {
    // Fills the data up to a whole number of blocks, as the earlier engine did.
    bool padToBlocks = true;
    // Written instead of the real plaintext length.
    std::optional<std::uint64_t> lengthField;
    std::uint8_t ivSeed = 0x21;
};

inline ContainerOptions Unpadded() {
    ContainerOptions options;
    options.padToBlocks = false;
    return options;
}

inline ContainerOptions WithLengthField(std::uint64_t length) {
    ContainerOptions options;
    options.lengthField = length;
    return options;
}

// "GDEC" | MD5(plain) | u64 LE length | IV | AES-256-CFB128(plain + zero padding),
// keyed with the ASCII lower-hex MD5 of the password.
inline Bytes MakeContainer(std::string_view plain, std::string_view password, ContainerOptions options = {}) {
    const std::string hexKey = LowerHex(OpenSslMd5(password));
    // The hex characters themselves are the key bytes, not the digest they spell: 32 characters
    // give the 32 bytes AES-256 needs.
    const Bytes key(hexKey.begin(), hexKey.end());
    Bytes iv(16);
    for (std::size_t i = 0; i < iv.size(); ++i) {
        // A fixed pattern keeps the files reproducible: with the default seed the bytes run 0x21,
        // 0x2e, 0x3b and so on. Another ivSeed gives another IV.
        iv[i] = static_cast<std::uint8_t>(options.ivSeed + i * 13);
    }
    Bytes data(plain.begin(), plain.end());
    if (options.padToBlocks) {
        // Rounds up to a multiple of 16: 17 bytes become 32, while 16 stay 16 and 0 stay 0.
        data.resize((data.size() + 15) / 16 * 16, 0);
    }
    const Bytes cipher = OpenSslCfb128Encrypt(key, iv, data);

    Bytes file = {'G', 'D', 'E', 'C'};
    // Digest and default length both describe the text before padding, so a reader can cut the
    // zeros off and then verify the rest.
    const Bytes digest = OpenSslMd5(plain);
    file.insert(file.end(), digest.begin(), digest.end());
    const std::uint64_t length = options.lengthField.value_or(plain.size());
    for (int i = 0; i < 8; ++i) {
        // Lowest byte first: a length of 258 is written as 2, 1 and six zeros.
        file.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    }
    file.insert(file.end(), iv.begin(), iv.end());
    file.insert(file.end(), cipher.begin(), cipher.end());
    return file;
}

inline std::string OpenSslBase64(const Bytes& bytes) {
    // Four characters for each started group of three bytes, plus one for the zero EVP_EncodeBlock
    // appends. For 4 bytes that is 9, of which 8 are kept by the resize below.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

// "enc:v1:" + Base64 of the text XORed with candidate + "|" + pepper.
inline std::string Masked(std::string_view plain, std::string_view candidate, std::string_view pepper) {
    // The key repeats over the text and is never empty, since it holds at least the "|"; the
    // modulo below relies on that. Applying the same XOR again restores the text.
    const std::string key = std::string(candidate) + "|" + std::string(pepper);
    Bytes bytes(plain.begin(), plain.end());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] ^= static_cast<std::uint8_t>(key[i % key.size()]);
    }
    return "enc:v1:" + OpenSslBase64(bytes);
}

// Has the same shape as the key in Masked but takes the file pepper, so the two layers use
// different secrets for one candidate.
inline std::string ContainerPassword(std::string_view candidate, std::string_view filePepper) {
    return std::string(candidate) + "|" + std::string(filePepper);
}

inline Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

}  // namespace Hobnook::Save::Migration::Testing
