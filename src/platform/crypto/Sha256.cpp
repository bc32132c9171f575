/*
 * Wraps an OpenSSL digest context that is ready for input from construction on. Update feeds it,
 * and Finish takes the digest and starts the context again, so one object can hash several
 * messages in turn. Hash does all of this with a temporary object.
 */
#include "platform/crypto/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Platform::Crypto {

// Defined here so that the header needs no OpenSSL include.
struct Sha256::State {
    EVP_MD_CTX* context = nullptr;
};

namespace {

void StartDigest(EVP_MD_CTX* context) {
    if (EVP_DigestInit_ex(context, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 could not start");
    }
}

}  // namespace

Sha256::Digest Sha256::Hash(ByteView data) {
    Sha256 hasher;
    hasher.Update(data);
    return hasher.Finish();
}

Sha256::Sha256() : _state(std::make_unique<State>()) {
    _state->context = EVP_MD_CTX_new();
    if (_state->context == nullptr) {
        throw std::runtime_error("SHA-256 could not start");
    }
    StartDigest(_state->context);
}

Sha256::~Sha256() {
    EVP_MD_CTX_free(_state->context);
}

void Sha256::Update(ByteView data) {
    // Empty input does not change the digest, and its pointer may be null.
    if (data.empty()) {
        return;
    }
    if (EVP_DigestUpdate(_state->context, data.data(), data.size()) != 1) {
        throw std::runtime_error("SHA-256 update failed");
    }
}

Sha256::Digest Sha256::Finish() {
    Digest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(_state->context, digest.data(), &length) != 1 || length != DigestSize) {
        throw std::runtime_error("SHA-256 finish failed");
    }
    // A finalised context takes no more data until it is initialised again.
    StartDigest(_state->context);
    return digest;
}

}  // namespace Platform::Crypto
