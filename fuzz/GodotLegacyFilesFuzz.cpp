// The earlier edition's files come from an old install, where anything may have happened to them.
// The first input byte picks the road:
//   0: the rest is a config text for the parser;
//   1: the rest is a whole container file for the decryptor (and the session reader);
//   2: the rest is sealed in a container with OpenSSL first, which reaches the UTF-8 check and
//      the parser behind the decryption.
// Whatever the bytes: nothing crashes or throws, every text that comes out is valid UTF-8, and a
// sealed text opens to itself exactly when it is valid UTF-8.

#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FuzzCheck.h"
#include "save/SaveKeySettings.h"
#include "save/Utf8Text.h"
#include "save/migration/GodotConfigFile.h"
#include "save/migration/GodotEncryptedFile.h"
#include "save/migration/GodotSaveImporter.h"

namespace {

using Hobnook::Fuzz::Check;
using Hobnook::Save::SaveKeySettings;
using Hobnook::Save::Utf8Text;
using Hobnook::Save::Migration::GodotConfigFile;
using Hobnook::Save::Migration::GodotConfigSections;
using Hobnook::Save::Migration::GodotDecryptResult;
using Hobnook::Save::Migration::GodotEncryptedFile;
using Hobnook::Save::Migration::GodotSaveImporter;
using Bytes = std::vector<std::uint8_t>;

const SaveKeySettings Keys{"fuzz-file-pepper-000000000001", "fuzz-mask-pepper-000000000002"};
// The order matters: the container road opens with the first candidate, and the sealing road seals
// with the second and then tries the first as the wrong password, so the two must differ.
const std::vector<std::string> Candidates = {"fuzz-android-id", "/data/user/0/com.hobnook/files/"};

std::string PasswordFor(const std::string& candidate) {
    return candidate + "|" + Keys.FilePepper;
}

// Repair must hand valid text back unchanged and alter broken text, so equality with the input is
// the test.
bool IsValidUtf8(std::string_view text) {
    return Utf8Text::Repair(text) == text;
}

// For input that was not UTF-8 to begin with, the values are not judged; there it is enough that
// the parser returned. Section names and keys are not checked.
void CheckParsed(const GodotConfigSections& sections, bool inputWasUtf8) {
    if (!inputWasUtf8) {
        return;
    }
    for (const auto& [sectionName, section] : sections) {
        for (const auto& [key, value] : section) {
            if (const std::string* text = std::get_if<std::string>(&value)) {
                Check(IsValidUtf8(*text), "a text value of a UTF-8 file is valid UTF-8");
            }
        }
    }
}

// No session is a fine outcome for arbitrary bytes. Both candidates are passed, so a container
// sealed with either password comes with the right one.
void ReadAsSave(const Bytes& file) {
    const auto session = GodotSaveImporter::TryImportSession(file, Candidates, Keys);
    if (!session) {
        return;
    }
    Check(IsValidUtf8(session->UserId) && IsValidUtf8(session->UserName), "imported names are UTF-8");
    Check(IsValidUtf8(session->UserToken) && IsValidUtf8(session->AdminKey), "imported keys are UTF-8");
    // A session without the flag may lack its id or token; with the flag set, both must be
    // meaningful.
    Check(!session->HasSession || (GodotSaveImporter::IsMeaningful(session->UserId) &&
                                   GodotSaveImporter::IsMeaningful(session->UserToken)),
          "a session has an id and a token");
}

// Builds a container in memory: 4 bytes of magic, 16 of MD5, 8 of text length and 16 of IV, 44 in
// all, then the ciphertext. The digest and the length describe the text before padding.
Bytes Seal(std::string_view plain, const std::string& password) {
    const Bytes digest = [&] {
        Bytes out(EVP_MAX_MD_SIZE);
        unsigned int size = 0;
        EVP_Digest(plain.data(), plain.size(), out.data(), &size, EVP_md5(), nullptr);
        out.resize(size);
        return out;
    }();
    const GodotEncryptedFile::Key key = GodotEncryptedFile::DeriveKey(password);
    // A fixed IV makes the same input give the same container, so a kept crash replays exactly.
    Bytes iv(16, 0x3c);
    Bytes data(plain.begin(), plain.end());
    // Zeros fill the last block: 5 bytes become 16, 16 stay 16, 17 become 32, and an empty text
    // stays empty.
    data.resize((data.size() + 15) / 16 * 16, 0);
    Bytes cipher(data.size() + 16);
    int written = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    Check(context != nullptr, "a cipher context");
    // CFB holds no bytes back, so no final call is needed and the written count is the whole
    // ciphertext.
    Check(EVP_EncryptInit_ex(context, EVP_aes_256_cfb128(), nullptr, key.data(), iv.data()) == 1 &&
              EVP_EncryptUpdate(context, cipher.data(), &written, data.data(),
                                static_cast<int>(data.size())) == 1,
          "OpenSSL seals the text");
    EVP_CIPHER_CTX_free(context);
    cipher.resize(static_cast<std::size_t>(written));

    Bytes file;
    file.reserve(GodotEncryptedFile::HeaderSize + cipher.size());
    for (const char c : std::string_view("GDEC")) {
        file.push_back(static_cast<std::uint8_t>(c));
    }
    file.insert(file.end(), digest.begin(), digest.end());
    for (int i = 0; i < 8; ++i) {
        // Lowest byte first: a length of 300 is stored as 0x2C, 0x01 and six zeros. The 64-bit
        // cast keeps shifts up to 56 defined where size_t is narrower.
        file.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(plain.size()) >> (8 * i)));
    }
    file.insert(file.end(), iv.begin(), iv.end());
    file.insert(file.end(), cipher.begin(), cipher.end());
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The remainder lets every first byte pick a road: 5 gives 2, and the characters '0', '1' and
    // '2' give 0, 1 and 2.
    const std::uint8_t road = data[0] % 3;
    const Bytes body(data + 1, data + size);
    // This view points into body, which must stay unchanged while it is used.
    const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());

    if (road == 0) {
        CheckParsed(GodotConfigFile::Parse(text), IsValidUtf8(text));
        // The settings reader gets repaired text, and its result is dropped: it only has to
        // return.
        GodotSaveImporter::ParseSettings(Utf8Text::Repair(text));
        ReadAsSave(body);
        return 0;
    }
    if (road == 1) {
        const GodotDecryptResult opened = GodotEncryptedFile::TryDecrypt(body, PasswordFor(Candidates[0]));
        Check(opened.Ok || opened.Text.empty(), "a failed decryption gives no text");
        Check(!opened.Ok || (GodotEncryptedFile::HasMagic(body) && IsValidUtf8(opened.Text) &&
                             opened.Text.size() + GodotEncryptedFile::HeaderSize <= body.size()),
              "an opened container gives UTF-8 no longer than its data");
        ReadAsSave(body);
        return 0;
    }
    const Bytes sealed = Seal(text, PasswordFor(Candidates[1]));
    const GodotDecryptResult opened = GodotEncryptedFile::TryDecrypt(sealed, PasswordFor(Candidates[1]));
    const bool utf8 = GodotEncryptedFile::IsStrictUtf8(text);
    Check(opened.Ok == utf8, "a sealed text opens exactly when it is valid UTF-8");
    Check(!opened.Ok || opened.Text == text, "a sealed text opens to itself");
    // Success is not forbidden here, because an empty text leaves no ciphertext for the password
    // to affect.
    const GodotDecryptResult wrong = GodotEncryptedFile::TryDecrypt(sealed, PasswordFor(Candidates[0]));
    Check(!wrong.Ok || wrong.Text == text, "another password never opens to a different text");
    ReadAsSave(sealed);
    return 0;
}
