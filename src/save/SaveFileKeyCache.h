#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "platform/crypto/Sha256.h"

namespace Hobnook::Save {

// The save file's key for the device text and pepper last asked for: derived
// once and kept in memory (never written anywhere), so that loads and saves
// do not hash again. Other inputs derive afresh and take the place.
class SaveFileKeyCache {
public:
    SaveFileKeyCache() = default;
    ~SaveFileKeyCache();
    SaveFileKeyCache(const SaveFileKeyCache&) = delete;
    SaveFileKeyCache& operator=(const SaveFileKeyCache&) = delete;

    Platform::Crypto::Sha256::Digest KeyFor(std::string_view deviceText, std::string_view filePepper);
    // How many times a key was derived (for tests).
    int Derivations() const;
    // Forgets the key and its inputs.
    void Clear();

private:
    void ClearLocked();

    mutable std::mutex _gate;
    bool _filled = false;
    std::string _deviceText;
    std::string _filePepper;
    Platform::Crypto::Sha256::Digest _key{};
    int _derivations = 0;
};

}  // namespace Hobnook::Save
