/*
 * Keeps one derived key with the two inputs it came from, all guarded by _gate. KeyFor returns the
 * kept key while both inputs match, and otherwise wipes the entry and fills it again.
 */
#include "save/SaveFileKeyCache.h"

#include <openssl/crypto.h>

#include "save/SaveKeys.h"

namespace Hobnook::Save {

SaveFileKeyCache::~SaveFileKeyCache() {
    // No lock is taken, as no other thread may still use an object being destroyed.
    ClearLocked();
}

Platform::Crypto::Sha256::Digest SaveFileKeyCache::KeyFor(std::string_view deviceText,
                                                          std::string_view filePepper) {
    std::lock_guard lock(_gate);
    if (!_filled || deviceText != _deviceText || filePepper != _filePepper) {
        // Emptying first leaves the cache unfilled should the derivation throw.
        ClearLocked();
        _key = SaveKeys::FileKey(deviceText, filePepper);
        _deviceText.assign(deviceText);
        _filePepper.assign(filePepper);
        _filled = true;
        ++_derivations;
    }
    return _key;
}

int SaveFileKeyCache::Derivations() const {
    std::lock_guard lock(_gate);
    return _derivations;
}

void SaveFileKeyCache::Clear() {
    std::lock_guard lock(_gate);
    ClearLocked();
}

// The caller holds _gate, which cannot be locked twice by one thread. _derivations is left to run
// on.
void SaveFileKeyCache::ClearLocked() {
    // The key and the pepper are secrets: wipe them rather than just letting go.
    OPENSSL_cleanse(_key.data(), _key.size());
    if (!_filePepper.empty()) {
        OPENSSL_cleanse(_filePepper.data(), _filePepper.size());
    }
    _filePepper.clear();
    _deviceText.clear();
    _filled = false;
}

}  // namespace Hobnook::Save
