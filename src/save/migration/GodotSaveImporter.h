#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/Bytes.h"
#include "save/SaveKeySettings.h"
#include "save/migration/GodotMigrationRecords.h"

namespace Hobnook::Save::Migration {

// Reads the earlier edition's save and settings from its folder and writes a
// recovered session into the current save. The earlier files are outside
// input: a file above MaxFileSize is not read, texts must be strict UTF-8,
// and the files are never changed. The password member of the earlier save is
// never read.
class GodotSaveImporter {
public:
    static constexpr const char* SaveFileName = "save_data.cfg";
    static constexpr const char* SettingsFileName = "user_settings.cfg";
    static constexpr const char* SectionUserInfo = "user_info";
    static constexpr const char* SensitivePrefix = "enc:v1:";
    // The earlier files are a few hundred bytes; anything this large is not theirs.
    static constexpr std::uint64_t MaxFileSize = 4ull * 1024 * 1024;

    // Reads both files of the folder; the settings are read even when the
    // save is not.
    static GodotMigrationReport Migrate(const std::string& folder, const GodotDeviceIds& ids,
                                        const SaveKeySettings& keys);

    // Opens the save (in its container, or plain) and reads "user_info".
    // None when no candidate opens the container, the text is not UTF-8, or
    // the section is missing.
    static std::optional<GodotSessionImport> TryImportSession(Platform::Crypto::ByteView bytes,
                                                              const std::vector<std::string>& candidates,
                                                              const SaveKeySettings& keys);

    // The plain form of a stored token or admin key. A value without the
    // prefix is taken as it is; a masked one must unmask with one of the
    // candidates to strict UTF-8 that LooksSane. None for a missing value,
    // bad Base64, or no candidate that fits.
    static std::optional<std::string> TryDecodeSensitive(const std::optional<std::string>& stored,
                                                         const std::vector<std::string>& candidates,
                                                         std::string_view maskPepper);

    static GodotSettingsImport ParseSettings(std::string_view text);

    // One save write per value: the admin key when there is one, the three
    // flags, then with a session the token, the name and the id.
    static void ApplySessionToSaveData(const GodotSessionImport& session);

    // Neither empty nor "null".
    static bool IsMeaningful(std::string_view text);
    // No control character (below 32, or 127).
    static bool LooksSane(std::string_view text);

private:
    static void ReadSaveFile(const std::string& path, const GodotDeviceIds& ids, const SaveKeySettings& keys,
                             GodotMigrationReport& report);
    static void ReadSettingsFile(const std::string& path, GodotMigrationReport& report);
};

}  // namespace Hobnook::Save::Migration
