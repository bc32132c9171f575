#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace Hobnook::Save {

struct SaveFileOpenResult {
    bool Ok = false;
    // The JSON text inside the file, as valid UTF-8.
    std::string Text;
    bool WasEncrypted = false;
    // Why the file could not be opened; names no content.
    std::string Error;
};

// The byte layout of the save container: the magic "HNS1", a 16-byte IV and
// the AES-256-CBC cipher text (PKCS#7) of the UTF-8 text. A file without the
// magic is plain UTF-8 text, which earlier saves used.
// The text inside a file opened where it lies: it points into the file's
// buffer and is not checked for UTF-8 yet.
struct SaveFileTextView {
    bool Ok = false;
    std::string_view Text;
    bool WasEncrypted = false;
    std::string Error;
};

class SaveFileCodec {
public:
    static constexpr std::array<std::uint8_t, 4> Magic = {0x48, 0x4E, 0x53, 0x31};
    static constexpr std::size_t IvSize = 16;
    static constexpr std::size_t HeaderSize = Magic.size() + IvSize;

    // Empty when the key or IV has the wrong size.
    static std::optional<Platform::Crypto::Bytes> Seal(std::string_view text, Platform::Crypto::ByteView key,
                                                       Platform::Crypto::ByteView iv);
    static SaveFileOpenResult Open(Platform::Crypto::ByteView file, Platform::Crypto::ByteView key);
    // Open without copies: the plain text replaces the cipher text inside
    // file, and the caller checks its UTF-8. The same errors as Open; file's
    // bytes are undefined after a failed decryption.
    static SaveFileTextView OpenInPlace(Platform::Crypto::Bytes& file, Platform::Crypto::ByteView key);
    static bool HasContainerHeader(Platform::Crypto::ByteView file);
};

}  // namespace Hobnook::Save
